/*
 * Each overridden call first asks TakeFault whether a registered fault matches its operation and
 * path. If one does, the call returns that fault's error without reaching target(); otherwise it
 * passes through. Changing calls append a journal_ line before that check, so a call that fails
 * still appears. Files from NewWritableFile and NewAppendableFile are wrapped so that their
 * Append, Sync and TruncateTo consult the same fault list under their own path. faults_ and calls_
 * are shared and guarded by faultsLock_.
 */
#include "support/fault_injecting_file_system.h"

namespace corvane {

namespace {

// Holds a reference to the file system that made it, so it must not outlive that object.
class FaultInjectingFile : public WritableFile {
 public:
  FaultInjectingFile(std::unique_ptr<WritableFile> base, FaultInjectingFileSystem& owner,
                     QString path)
      : base_(std::move(base)), owner_(owner), path_(std::move(path)) {}

  Status Append(QByteArrayView data) override {
    // The path checked is the one the file was opened with, stored at wrapping time.
    if (auto error = owner_.TakeFault(FileOp::kAppend, path_)) return *error;
    return base_->Append(data);
  }
  Status Sync() override {
    if (auto error = owner_.TakeFault(FileOp::kSync, path_)) return *error;
    return base_->Sync();
  }
  Status TruncateTo(qint64 size) override {
    if (auto error = owner_.TakeFault(FileOp::kTruncate, path_)) return *error;
    return base_->TruncateTo(size);
  }
  // Close has no FileOp, so it never fails by injection.
  Status Close() override { return base_->Close(); }

 private:
  std::unique_ptr<WritableFile> base_;
  FaultInjectingFileSystem& owner_;
  QString path_;
};

}  // namespace

// Faults are appended, and TakeFault scans from the front, so an earlier fault is matched before a
// later one for the same call. For example, with times 2, the first two matching calls fail and
// the third goes through.
void FaultInjectingFileSystem::AddFault(FileOp op, const QString& pathPart, Error error,
                                        int times) {
  const std::lock_guard<std::mutex> hold(faultsLock_);
  faults_.append(Fault{op, pathPart, std::move(error), times});
}

std::optional<Error> FaultInjectingFileSystem::TakeFault(FileOp op, const QString& path,
                                                         const QString& other) {
  const std::lock_guard<std::mutex> hold(faultsLock_);
  // Counted before matching, so calls_ includes failed calls and calls with no fault.
  ++calls_[int(op)];
  for (qsizetype i = 0; i < faults_.size(); ++i) {
    Fault& f = faults_[i];
    // A fault with times 0 stays in the list but never matches again. A negative count is never
    // decremented, so it matches every time.
    if (f.op != op || f.times == 0) continue;
    // The second path, when given, also matches: a fault on "/b" fails MoveFile("/a/x", "/b/y").
    if (!path.contains(f.pathPart) && !(other.size() && other.contains(f.pathPart))) continue;
    // The error is copied, so the fault keeps it for later matches. Only the first matching fault
    // is used; later ones stay untouched.
    Error error = f.error;
    if (f.times > 0) --f.times;
    return error;
  }
  return std::nullopt;
}

Result<std::unique_ptr<WritableFile>> FaultInjectingFileSystem::Wrap(
    Result<std::unique_ptr<WritableFile>> file, const QString& path) {
  // A failed open is passed on as its error, without wrapping.
  if (!file.ok()) return file.error();
  return std::unique_ptr<WritableFile>(
      std::make_unique<FaultInjectingFile>(std::move(file).value(), *this, path));
}

EntryKind FaultInjectingFileSystem::LookUp(const QString& path) {
  (void)TakeFault(FileOp::kLookUp, path);
  return target().LookUp(path);
}

bool FaultInjectingFileSystem::ListNames(const QString& folder, const TakeListedName& take) {
  // Returns before target() is called, so take receives no name.
  if (TakeFault(FileOp::kListNames, folder)) return false;
  return target().ListNames(folder, take);
}

std::optional<QList<FolderEntry>> FaultInjectingFileSystem::ListEntries(const QString& folder) {
  if (TakeFault(FileOp::kListEntries, folder)) return std::nullopt;
  return target().ListEntries(folder);
}

Result<std::optional<FileMetadata>> FaultInjectingFileSystem::ReadMetadata(const QString& path) {
  if (auto error = TakeFault(FileOp::kReadMetadata, path)) return *error;
  return target().ReadMetadata(path);
}

bool FaultInjectingFileSystem::CreateFolder(const QString& path) {
  journal_ << QStringLiteral("CreateFolder ") + path;
  if (TakeFault(FileOp::kCreateFolder, path)) return false;
  return target().CreateFolder(path);
}

Status FaultInjectingFileSystem::DeleteFile(const QString& path) {
  journal_ << QStringLiteral("DeleteFile ") + path;
  if (auto error = TakeFault(FileOp::kDeleteFile, path)) return *error;
  return target().DeleteFile(path);
}

Status FaultInjectingFileSystem::MoveFile(const QString& from, const QString& to) {
  journal_ << QStringLiteral("MoveFile %1 -> %2").arg(from, to);
  // Both paths go to TakeFault, so the fault may name either the source or the destination.
  if (auto error = TakeFault(FileOp::kMoveFile, from, to)) return *error;
  return target().MoveFile(from, to);
}

Status FaultInjectingFileSystem::RenameSameFile(const QString& from, const QString& to) {
  journal_ << QStringLiteral("RenameSameFile %1 -> %2").arg(from, to);
  if (auto error = TakeFault(FileOp::kRenameSameFile, from, to)) return *error;
  return target().RenameSameFile(from, to);
}

Status FaultInjectingFileSystem::CopyFile(const QString& from, const QString& to, Replace replace) {
  journal_ << QStringLiteral("CopyFile %1 -> %2").arg(from, to);
  if (auto error = TakeFault(FileOp::kCopyFile, from, to)) return *error;
  return target().CopyFile(from, to, replace);
}

Result<QString> FaultInjectingFileSystem::TrashPlaceFor(const QString& path) {
  // Shares kMoveToTrash with MoveToTrash, so a fault with times 1 whose path both calls see is
  // used up by TrashPlaceFor, and the following MoveToTrash succeeds. It is a query, so nothing is
  // added to the journal.
  if (auto error = TakeFault(FileOp::kMoveToTrash, path)) return *error;
  return target().TrashPlaceFor(path);
}

Status FaultInjectingFileSystem::MoveToTrash(const QString& path, const QString& place) {
  journal_ << QStringLiteral("MoveToTrash %1 -> %2").arg(path, place);
  if (auto error = TakeFault(FileOp::kMoveToTrash, path, place)) return *error;
  return target().MoveToTrash(path, place);
}

Result<bool> FaultInjectingFileSystem::DiscardReplaced(const QString& path) {
  journal_ << QStringLiteral("DiscardReplaced ") + path;
  if (auto error = TakeFault(FileOp::kDiscardReplaced, path)) return *error;
  return target().DiscardReplaced(path);
}

Status FaultInjectingFileSystem::SyncFolder(const QString& folder) {
  if (auto error = TakeFault(FileOp::kSyncFolder, folder)) return *error;
  return target().SyncFolder(folder);
}

Result<std::unique_ptr<FileLock>> FaultInjectingFileSystem::LockExclusively(const QString& path) {
  if (auto error = TakeFault(FileOp::kLock, path)) return *error;
  return target().LockExclusively(path);
}

Status FaultInjectingFileSystem::SetLastWriteTime(const QString& path, const QDateTime& utc) {
  journal_ << QStringLiteral("SetLastWriteTime ") + path;
  if (auto error = TakeFault(FileOp::kSetLastWriteTime, path)) return *error;
  return target().SetLastWriteTime(path, utc);
}

Result<QByteArray> FaultInjectingFileSystem::ReadFile(const QString& path) {
  if (auto error = TakeFault(FileOp::kReadFile, path)) return *error;
  return target().ReadFile(path);
}

Result<std::unique_ptr<WritableFile>> FaultInjectingFileSystem::NewWritableFile(
    const QString& path) {
  journal_ << QStringLiteral("NewWritableFile ") + path;
  if (auto error = TakeFault(FileOp::kNewWritableFile, path)) return *error;
  // The fault is checked before opening, so a failed open creates nothing on disk.
  return Wrap(target().NewWritableFile(path), path);
}

Result<std::unique_ptr<WritableFile>> FaultInjectingFileSystem::NewAppendableFile(
    const QString& path) {
  journal_ << QStringLiteral("NewAppendableFile ") + path;
  if (auto error = TakeFault(FileOp::kNewAppendableFile, path)) return *error;
  return Wrap(target().NewAppendableFile(path), path);
}

Status FaultInjectingFileSystem::WriteFileAtomically(const QString& path, QByteArrayView data) {
  journal_ << QStringLiteral("WriteFileAtomically ") + path;
  if (auto error = TakeFault(FileOp::kWriteFileAtomically, path)) return *error;
  return target().WriteFileAtomically(path, data);
}

Status FaultInjectingFileSystem::ReplaceFile(const QString& from, const QString& to) {
  journal_ << QStringLiteral("ReplaceFile %1 -> %2").arg(from, to);
  if (auto error = TakeFault(FileOp::kReplaceFile, from, to)) return *error;
  return target().ReplaceFile(from, to);
}

}  // namespace corvane
