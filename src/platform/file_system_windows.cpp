// The file system of Windows: QString adapters over the Win32 layer
// (platform/win32), which holds every call that changes the disk.
#include <QtGlobal>
#ifdef Q_OS_WIN

#include "platform/file_system_internal.h"
#include "platform/folder_entries.h"
#include "platform/paths.h"
#include "platform/win32/win32_files.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <string>

namespace corvane::file_system_internal {
namespace {

// Win32 error codes the interface gives texts of its own.
constexpr win32::ErrorCode kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
constexpr win32::ErrorCode kPathNotFound = 3;       // ERROR_PATH_NOT_FOUND
constexpr win32::ErrorCode kSharingViolation = 32;  // ERROR_SHARING_VIOLATION
constexpr win32::ErrorCode kFileExists = 80;        // ERROR_FILE_EXISTS
constexpr win32::ErrorCode kAlreadyExists = 183;    // ERROR_ALREADY_EXISTS

// QDir::toNativeSeparators turns each "/" into "\" before the wide string is built, so
// "C:/out/a.txt" reaches the Win32 layer as L"C:\out\a.txt".
std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Wraps Qt's system text for the Win32 code; Check falls back to it for every code it has no text
// of its own for.
Error OsError(win32::ErrorCode code) { return Error(qt_error_string(int(code))); }

// Two-path operations test this before any Win32 call and answer InvalidPathError, or false in
// IsSameFile.
bool InvalidPair(const QString& a, const QString& b) {
  return HoldsInvalidPathCharacter(a) || HoldsInvalidPathCharacter(b);
}

// FILETIME counts 100 ns steps from 1601-01-01.
int64_t Ticks(const QDateTime& utc) { return (utc.toMSecsSinceEpoch() + 11644473600000LL) * 10000; }

// Owns one Win32 writable handle, which is destroyed with this object, and turns each result code
// of the handle into a Status.
class WindowsWritableFile : public WritableFile {
 public:
  explicit WindowsWritableFile(std::unique_ptr<win32::WritableHandle> file)
      : file_(std::move(file)) {}
  Status Append(QByteArrayView data) override {
    return Check(file_->Append(data.data(), size_t(data.size())));
  }
  Status Sync() override { return Check(file_->Sync()); }
  Status TruncateTo(qint64 size) override { return Check(file_->TruncateTo(size)); }
  Status Close() override { return Check(file_->Close()); }

 private:
  // Unlike WindowsFileSystem::Check, every failing code keeps the system text here and no path is
  // examined.
  static Status Check(win32::ErrorCode code) {
    return code == win32::kOk ? Status::Ok() : Status(OsError(code));
  }
  std::unique_ptr<win32::WritableHandle> file_;
};

// The lock has no members of its own: the exclusive hold lasts as long as this object, so
// destroying the object is what releases the lock.
class WindowsFileLock : public FileLock {
 public:
  explicit WindowsFileLock(std::unique_ptr<win32::ExclusiveHold> hold) : hold_(std::move(hold)) {}

 private:
  std::unique_ptr<win32::ExclusiveHold> hold_;
};

// Each method checks its paths for invalid characters, converts them with Native and hands them to
// ops_, whose codes Check turns into the interface's errors; CreateFolder, ReadFile and
// DiscardReplaced go through Qt, and the listing, metadata and whole-file calls go to shared
// helpers instead.
class WindowsFileSystem : public FileSystem {
 public:
  // NewNativeFileSystem passes default hooks; the FileOps is built from the hooks moved in here.
  explicit WindowsFileSystem(win32::Hooks hooks) : ops_(std::move(hooks)) {}

  // An invalid path answers false without reaching ops_.
  bool FileExists(const QString& path) override {
    return !HoldsInvalidPathCharacter(path) && ops_.FileExists(Native(path));
  }

  bool FolderExists(const QString& path) override {
    return !HoldsInvalidPathCharacter(path) && ops_.FolderExists(Native(path));
  }

  // QDir::mkpath creates every missing parent as well and returns true when the folder is already
  // there; an empty path is refused first.
  bool CreateFolder(const QString& path) override {
    return !path.isEmpty() && !HoldsInvalidPathCharacter(path) && QDir().mkpath(path);
  }

  EntryKind LookUp(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return EntryKind::kNone;
    // Each Win32 kind maps to the interface kind of the same name; the return after the switch
    // covers a value outside the four enumerators.
    switch (ops_.LookUp(Native(path))) {
      case win32::Kind::kNone:
        return EntryKind::kNone;
      case win32::Kind::kFile:
        return EntryKind::kFile;
      case win32::Kind::kLink:
        return EntryKind::kLink;
      case win32::Kind::kFolder:
        return EntryKind::kFolder;
    }
    return EntryKind::kNone;
  }

  bool ListNames(const QString& folder, const TakeListedName& take) override {
    return !HoldsInvalidPathCharacter(folder) && ListFolderNames(folder, take);
  }

  // No stamp for an invalid folder, which makes ListingMemo remember nothing for it.
  std::optional<FolderStamp> StampOf(const QString& folder) override {
    if (HoldsInvalidPathCharacter(folder)) return std::nullopt;
    return StampOfFolder(folder);
  }

  std::optional<QList<FolderEntry>> ListEntries(const QString& folder) override {
    return ListFolderEntries(folder);
  }

  std::optional<FileIdentity> IdentityOf(const QString& path) override {
    return corvane::IdentityOf(path);
  }

  Result<std::optional<FileMetadata>> ReadMetadata(const QString& path) override {
    return ReadFileMetadata(path);
  }

  // Check gets no target here, so both not-found codes become MissingSourceError for this path.
  Status DeleteFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    return Check(ops_.RemoveFile(Native(path)), path);
  }

  // The temporary path is derived from the target; with both ends given to Check, a not-found code
  // while the source still exists means the target's folder is missing.
  Status MoveFile(const QString& from, const QString& to) override {
    if (InvalidPair(from, to)) return InvalidPathError();
    return Check(ops_.MoveNoReplace(Native(from), Native(to), Native(TemporaryPathFor(to))), from,
                 to);
  }

  // An invalid path gives false, not an error.
  bool IsSameFile(const QString& a, const QString& b) override {
    return !InvalidPair(a, b) && ops_.IsSameEntry(Native(a), Native(b));
  }

  // Only the source reaches Check, so a not-found code is reported against the source even when
  // the target's folder is what is missing.
  Status RenameSameFile(const QString& from, const QString& to) override {
    if (InvalidPair(from, to)) return InvalidPathError();
    return Check(ops_.RenameSameEntry(Native(from), Native(to)), from);
  }

  Status CopyFile(const QString& from, const QString& to, Replace replace) override {
    if (InvalidPair(from, to)) return InvalidPathError();
    // Checked before the copy so the common failures get the interface's own texts; the disk can
    // still change before the copy, and Check then sorts the codes.
    if (!FileExists(from)) return MissingSourceError(*this, from);
    // FolderPart keeps the final delimiter: "C:\out\a.txt" gives "C:\out\"; a bare "a.txt" gives
    // "" and the folder check is skipped.
    const QString folder = FolderPart(to);
    if (!folder.isEmpty() && !FolderExists(folder)) return PathNotFoundError();
    // The last argument is true only for Replace::kAtomically.
    return Check(ops_.CopyViaTemporary(Native(from), Native(to), Native(TemporaryPathFor(to)),
                                       replace == Replace::kAtomically),
                 from, to);
  }

  Status SetLastWriteTime(const QString& path, const QDateTime& utc) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    // Ticks shifts to the FILETIME base: 0 ms since the Unix epoch becomes (0 + 11644473600000) ×
    // 10000 = 116444736000000000 ticks.
    return Check(ops_.SetLastWriteTime(Native(path), Ticks(utc)), path);
  }

  Result<QByteArray> ReadFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    QFile file(path);
    // Only after a failed open is existence checked, so a missing file gets MissingSourceError and
    // any other failure Qt's own text.
    if (!file.open(QIODevice::ReadOnly)) {
      if (!FileExists(path)) return MissingSourceError(*this, path);
      return Error(file.errorString());
    }
    QByteArray bytes = file.readAll();
    // The device's error state is read after readAll, so a failure while reading becomes an Error
    // instead of the bytes read so far.
    if (file.error() != QFileDevice::NoError) return Error(file.errorString());
    return bytes;
  }

  Result<std::unique_ptr<WritableFile>> NewWritableFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    std::unique_ptr<win32::WritableHandle> file;
    // A failing code returns before `file` is used, so a Result holding a writable file always
    // comes from a successful NewWritable.
    if (Status s = Check(ops_.NewWritable(Native(path), &file), path); !s.ok()) return s.error();
    return std::unique_ptr<WritableFile>(std::make_unique<WindowsWritableFile>(std::move(file)));
  }

  // Same flow as NewWritableFile, with NewAppendable in place of NewWritable.
  Result<std::unique_ptr<WritableFile>> NewAppendableFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    std::unique_ptr<win32::WritableHandle> file;
    if (Status s = Check(ops_.NewAppendable(Native(path), &file), path); !s.ok()) return s.error();
    return std::unique_ptr<WritableFile>(std::make_unique<WindowsWritableFile>(std::move(file)));
  }

  Status WriteFileAtomically(const QString& path, QByteArrayView data) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    return SaveWholeFile(path, data);
  }

  // Replacing counterpart of MoveFile; Check gets only the source, so a missing target folder is
  // reported as a missing source.
  Status ReplaceFile(const QString& from, const QString& to) override {
    if (InvalidPair(from, to)) return InvalidPathError();
    return Check(ops_.MoveReplacing(Native(from), Native(to), Native(TemporaryPathFor(to))), from);
  }

  // NTFS and FAT, the volumes Windows renames on, ignore letter case.
  bool FoldsLetterCase(const QString&) override { return true; }

  // The Recycle Bin names what it keeps itself, after the file is in it, so
  // no place can be named ahead; a replaced file is set aside and recycled
  // afterwards (DiscardReplaced).
  Result<QString> TrashPlaceFor(const QString&) override {
    return Error(QStringLiteral("No trash on this volume"), Error::Code::kNotSupported);
  }
  // True for every path, while TrashPlaceFor and MoveToTrash always fail with kNotSupported.
  bool TrashCanTake(const QString&) override { return true; }
  Status MoveToTrash(const QString&, const QString&) override {
    return Error(QStringLiteral("No trash on this volume"), Error::Code::kNotSupported);
  }

  // Qt's move to the Recycle Bin through the shell; where the volume has none,
  // the file is deleted, as Overwrite asked.
  Result<bool> DiscardReplaced(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    // false: the file went to the Recycle Bin; true: it was deleted for good. Any failure of
    // moveToTrash leads to the delete.
    if (QFile::moveToTrash(path)) return false;
    if (Status s = DeleteFile(path); !s.ok()) return s.error();
    return true;
  }

  Result<bool> HoldSameBytes(const QString& a, const QString& b) override {
    if (InvalidPair(a, b)) return InvalidPathError();
    bool same = false;
    // Any nonzero code returns as an error; `same` is read only after a zero code.
    if (const win32::ErrorCode code = ops_.HoldSameBytes(Native(a), Native(b), &same)) {
      return OsError(code);
    }
    return same;
  }

  // Renames reach the disk through MOVEFILE_WRITE_THROUGH and the journal;
  // Windows offers no flush of a folder's entries.
  Status SyncFolder(const QString&) override { return Status::Ok(); }

  Result<std::unique_ptr<FileLock>> LockExclusively(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    std::unique_ptr<win32::ExclusiveHold> hold;
    const win32::ErrorCode code = ops_.HoldExclusively(Native(path), &hold);
    // A sharing violation means another handle has the file open, so it is reported as kBusy with
    // the system text, letting callers tell it from other failures; every other code goes through
    // Check.
    if (code == kSharingViolation) return Error(OsError(code).message(), Error::Code::kBusy);
    if (Status s = Check(code, path); !s.ok()) return s.error();
    return std::unique_ptr<FileLock>(std::make_unique<WindowsFileLock>(std::move(hold)));
  }

 private:
  // `source`: the file the operation started from; `target`: where a move or
  // copy was going, when there was one.
  Status Check(win32::ErrorCode code, const QString& source, const QString& target = {}) {
    switch (code) {
      case win32::kOk:
        return Status::Ok();
      // Example: MoveFile("a.txt", "gone\b.txt") failing with code 3 while a.txt exists gives
      // PathNotFoundError; with a.txt gone it gives MissingSourceError.
      case kFileNotFound:
      case kPathNotFound:
        // The source is there: the target's folder is what is missing.
        if (!target.isEmpty() && FileExists(source)) return PathNotFoundError();
        return MissingSourceError(*this, source);
      // Without a target the answer is always FileExistsError; with one, the target is looked at
      // only to choose the text.
      case kAlreadyExists:
      case kFileExists:
        // That message speaks of a file; for a folder in the way the system's
        // own words are the truer ones. A link there is an entry of its own.
        if (!target.isEmpty() && ops_.IsPlainFolder(Native(target))) return OsError(code);
        return FileExistsError();
      default:
        return OsError(code);
    }
  }

  // Every call here that passes a Native path goes through this object, built from the hooks given
  // at construction.
  win32::FileOps ops_;
};

}  // namespace

// The caller owns the returned file system.
std::unique_ptr<FileSystem> NewNativeFileSystem() {
  return std::make_unique<WindowsFileSystem>(win32::Hooks());
}

}  // namespace corvane::file_system_internal

#endif  // Q_OS_WIN
