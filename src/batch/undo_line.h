// UndoLine: takes back one line of the undo log, by the rules of
// batch/undo.h, in as few system calls as the line allows.
//
// The common line, whose new entry stands where the log says and whose old
// path is free, costs one move: it is made first, and the lookups that the
// rules need are made only to explain a failure. The move never replaces, so
// a file put at the old path meanwhile is never lost, however late it came.
#pragma once

#include "base/error.h"
#include "batch/undo_identities.h"
#include "batch/undo_log.h"
#include "platform/file_system.h"

namespace corvane {

// What is known of the line's new entry before it is undone.
enum class NewEntry {
  kUnknown,         // to be looked up
  kListedNoFolder,  // a listing showed it, and as no folder (batch/undo_listing.h)
};

// What an undo could not take back: files that stand at a line's new path
// but are not the batch's (moved there since), left where they are; and
// files the batch moved away that are gone (a trash emptied since, a file
// no trash could take), named by their old paths.
struct UndoLeftovers {
  QStringList notTheBatchs;
  QStringList gone;
  bool empty() const { return notTheBatchs.isEmpty() && gone.isEmpty(); }
};

// `note`, where the batch noted it, tells which file the line's operation
// left at the new path (batch/undo_identities.h); without it the line is
// taken at its word.
Status UndoLine(FileSystem& fs, const UndoLogEntry& entry, NewEntry known, const DoneNote* note,
                UndoLeftovers& leftovers);

}  // namespace corvane
