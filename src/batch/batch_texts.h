// The English texts of batch and undo outcomes, as the caller passes them to
// Translate. Error texts of file operations live with the file system.
#pragma once

#include "base/english_text.h"

namespace corvane::batch_texts {

// Copy/Move mode with no destination gets this warning before anything is judged, and the verdicts
// stay empty then.
inline constexpr char16_t kSelectDestination[] =
    EN_TEXT("Please select a destination folder for Copy/Move mode.");
inline constexpr char16_t kBuildPreviewFirst[] =
    EN_TEXT("Please build preview first (click \"Preview Result\" button).");
// Windows form, which names the folder as AppData and has no placeholder; other systems use
// kBatchCompletedIn, whose %s is the log's folder as FolderShownFromHome shows it.
inline constexpr char16_t kBatchCompleted[] =
    EN_TEXT("Batch completed. A CSV log has been saved in AppData.");
inline constexpr char16_t kBatchCompletedIn[] =
    EN_TEXT("Batch completed. A CSV log has been saved in %s.");
// Windows form when replaced files were deleted for good; %d takes that count, passed in as a
// number string.
inline constexpr char16_t kBatchCompletedDeleted[] = EN_TEXT(
    "Batch completed. A CSV log has been saved in AppData. Replaced files that no trash "
    "could take, deleted for good: %d.");
// %s takes the folder and %d the count, in that order, as BatchCompletedNotice passes them.
inline constexpr char16_t kBatchCompletedDeletedIn[] = EN_TEXT(
    "Batch completed. A CSV log has been saved in %s. Replaced files that no trash "
    "could take, deleted for good: %d.");
inline constexpr char16_t kSelectBatchMode[] = EN_TEXT("Please select a batch mode.");
inline constexpr char16_t kNoUndoLog[] = EN_TEXT("No undo log found in AppData.");
inline constexpr char16_t kUndoCompleted[] =
    EN_TEXT("Undo completed for the last rename operation.");
// One form without the path; kUnableToCreateFolder names it in %s.
inline constexpr char16_t kUnableToCreateDirectory[] = EN_TEXT("Unable to create directory");
inline constexpr char16_t kUnableToCreateFolder[] = EN_TEXT("Unable to create directory: %s");
// The first %d is the files done and the second is the files of the batch; what was done stays in
// the log.
inline constexpr char16_t kBatchStopped[] =
    EN_TEXT("Batch stopped after %d of %d files. The undo log holds what was done.");
inline constexpr char16_t kUndoStopped[] =
    EN_TEXT("Undo stopped after %d of %d files. Undo again to take back the others.");
inline constexpr char16_t kNotAFile[] = EN_TEXT("Not a file any more: %s");
inline constexpr char16_t kNotAValidName[] = EN_TEXT("Not a valid file name: %s");
inline constexpr char16_t kNameTooLong[] = EN_TEXT("File name too long: %s");
// The refusal LockUndoLog gives with code kBusy while another run holds the log's lock; nothing
// has been touched then.
inline constexpr char16_t kAnotherBatchRuns[] =
    EN_TEXT("Another batch or undo is running. Try again when it has ended.");
// %d counts the files the undo left as they are, and %s names them.
inline constexpr char16_t kUndoCompletedExcept[] = EN_TEXT(
    "Undo completed for the last rename operation, except for %d files: %s. A file that "
    "is not the batch's any more stays where it is; a replaced file that is no longer in "
    "the trash cannot come back.");
// Refuses a batch while the last log still names hidden files waiting for its undo: %d counts them
// and %s names one, and the log is kept.
inline constexpr char16_t kHiddenFilesWait[] = EN_TEXT(
    "The last batch left %d files under hidden names that only its undo log knows, "
    "such as %s. Undo the last rename first; nothing was renamed.");
// %s is the folder's path; the items before it stay done.
inline constexpr char16_t kFolderAtTarget[] =
    EN_TEXT("A folder stands at %s, where the file was to go: the batch stopped there.");
inline constexpr char16_t kFileInTheWay[] =
    EN_TEXT("Another file now stands at %s. Move it away, then undo again.");

}  // namespace corvane::batch_texts
