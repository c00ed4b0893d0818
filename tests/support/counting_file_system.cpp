/*
 * Each override adds one to a tally kept under its own method name, then hands the same arguments
 * to FileSystemWrapper's version and returns its result unchanged. The tally grows before the
 * call, so a call that fails is counted too. Tests read the tallies through count() and total().
 * The class offers no reset, so a test either compares counts taken before and after some work, or
 * starts from a fresh object.
 */
#include "support/counting_file_system.h"

#include <numeric>

namespace corvane {

// Iterating a QHash yields its values, so std::accumulate adds the counts, not the keys. For
// example, one LookUp and two MoveFile calls give 3. With no call made yet the hash is empty and
// the sum is 0.
int CountingFileSystem::total() const {
  return std::accumulate(counts_.cbegin(), counts_.cend(), 0);
}

bool CountingFileSystem::FileExists(const QString& path) {
  // QHash::operator[] inserts 0 for a name seen the first time, so the first call leaves 1. The
  // key must match the name a test later passes to count() exactly, because a misspelt name reads
  // back as 0.
  ++counts_[QStringLiteral("FileExists")];
  return FileSystemWrapper::FileExists(path);
}

bool CountingFileSystem::FolderExists(const QString& path) {
  ++counts_[QStringLiteral("FolderExists")];
  return FileSystemWrapper::FolderExists(path);
}

EntryKind CountingFileSystem::LookUp(const QString& path) {
  ++counts_[QStringLiteral("LookUp")];
  return FileSystemWrapper::LookUp(path);
}

// Counted once per listing, not once per name handed to take, so a folder of three entries adds 1.
// A listing answered without reaching this object, as when a memo answers from memory, leaves the
// tally unchanged.
bool CountingFileSystem::ListNames(const QString& folder, const TakeListedName& take) {
  ++counts_[QStringLiteral("ListNames")];
  return FileSystemWrapper::ListNames(folder, take);
}

// StampOf and ListEntries keep tallies apart from ListNames, so a test that asks only about
// ListNames does not see these calls.
std::optional<FolderStamp> CountingFileSystem::StampOf(const QString& folder) {
  ++counts_[QStringLiteral("StampOf")];
  return FileSystemWrapper::StampOf(folder);
}

std::optional<QList<FolderEntry>> CountingFileSystem::ListEntries(const QString& folder) {
  ++counts_[QStringLiteral("ListEntries")];
  return FileSystemWrapper::ListEntries(folder);
}

std::optional<FileIdentity> CountingFileSystem::IdentityOf(const QString& path) {
  ++counts_[QStringLiteral("IdentityOf")];
  return FileSystemWrapper::IdentityOf(path);
}

Result<std::optional<FileMetadata>> CountingFileSystem::ReadMetadata(const QString& path) {
  ++counts_[QStringLiteral("ReadMetadata")];
  return FileSystemWrapper::ReadMetadata(path);
}

bool CountingFileSystem::CreateFolder(const QString& path) {
  ++counts_[QStringLiteral("CreateFolder")];
  return FileSystemWrapper::CreateFolder(path);
}

Status CountingFileSystem::DeleteFile(const QString& path) {
  ++counts_[QStringLiteral("DeleteFile")];
  return FileSystemWrapper::DeleteFile(path);
}

Status CountingFileSystem::MoveFile(const QString& from, const QString& to) {
  ++counts_[QStringLiteral("MoveFile")];
  return FileSystemWrapper::MoveFile(from, to);
}

bool CountingFileSystem::IsSameFile(const QString& a, const QString& b) {
  ++counts_[QStringLiteral("IsSameFile")];
  return FileSystemWrapper::IsSameFile(a, b);
}

Status CountingFileSystem::RenameSameFile(const QString& from, const QString& to) {
  ++counts_[QStringLiteral("RenameSameFile")];
  return FileSystemWrapper::RenameSameFile(from, to);
}

// The Replace choice is passed on unchanged and does not split the tally: every copy counts under
// CopyFile.
Status CountingFileSystem::CopyFile(const QString& from, const QString& to, Replace replace) {
  ++counts_[QStringLiteral("CopyFile")];
  return FileSystemWrapper::CopyFile(from, to, replace);
}

bool CountingFileSystem::FoldsLetterCase(const QString& folder) {
  ++counts_[QStringLiteral("FoldsLetterCase")];
  return FileSystemWrapper::FoldsLetterCase(folder);
}

// Choosing a place in the trash and moving a file there have separate tallies, so a test can tell
// them apart.
Result<QString> CountingFileSystem::TrashPlaceFor(const QString& path) {
  ++counts_[QStringLiteral("TrashPlaceFor")];
  return FileSystemWrapper::TrashPlaceFor(path);
}

Status CountingFileSystem::MoveToTrash(const QString& path, const QString& place) {
  ++counts_[QStringLiteral("MoveToTrash")];
  return FileSystemWrapper::MoveToTrash(path, place);
}

Result<bool> CountingFileSystem::DiscardReplaced(const QString& path) {
  ++counts_[QStringLiteral("DiscardReplaced")];
  return FileSystemWrapper::DiscardReplaced(path);
}

Result<bool> CountingFileSystem::HoldSameBytes(const QString& a, const QString& b) {
  ++counts_[QStringLiteral("HoldSameBytes")];
  return FileSystemWrapper::HoldSameBytes(a, b);
}

Status CountingFileSystem::SetLastWriteTime(const QString& path, const QDateTime& utc) {
  ++counts_[QStringLiteral("SetLastWriteTime")];
  return FileSystemWrapper::SetLastWriteTime(path, utc);
}

Result<QByteArray> CountingFileSystem::ReadFile(const QString& path) {
  ++counts_[QStringLiteral("ReadFile")];
  return FileSystemWrapper::ReadFile(path);
}

// Only the opening is counted. The file is returned as the wrapped call made it, so its later
// Append or Sync calls add nothing here.
Result<std::unique_ptr<WritableFile>> CountingFileSystem::NewWritableFile(const QString& path) {
  ++counts_[QStringLiteral("NewWritableFile")];
  return FileSystemWrapper::NewWritableFile(path);
}

Result<std::unique_ptr<WritableFile>> CountingFileSystem::NewAppendableFile(const QString& path) {
  ++counts_[QStringLiteral("NewAppendableFile")];
  return FileSystemWrapper::NewAppendableFile(path);
}

Status CountingFileSystem::WriteFileAtomically(const QString& path, QByteArrayView data) {
  ++counts_[QStringLiteral("WriteFileAtomically")];
  return FileSystemWrapper::WriteFileAtomically(path, data);
}

Status CountingFileSystem::ReplaceFile(const QString& from, const QString& to) {
  ++counts_[QStringLiteral("ReplaceFile")];
  return FileSystemWrapper::ReplaceFile(from, to);
}

Status CountingFileSystem::SyncFolder(const QString& folder) {
  ++counts_[QStringLiteral("SyncFolder")];
  return FileSystemWrapper::SyncFolder(folder);
}

Result<std::unique_ptr<FileLock>> CountingFileSystem::LockExclusively(const QString& path) {
  ++counts_[QStringLiteral("LockExclusively")];
  return FileSystemWrapper::LockExclusively(path);
}

}  // namespace corvane
