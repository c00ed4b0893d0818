// The file system of Linux and other POSIX systems.
#include <QtGlobal>
#ifndef Q_OS_WIN

#include "base/english_text.h"
#include "platform/file_system_internal.h"
#include "platform/folder_entries.h"
#include "platform/native_path.h"
#include "platform/paths.h"
#include "platform/posix_calls.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace corvane::file_system_internal {
namespace {

// The bytes of a path for the system calls (platform/native_name.h), so a name
// that is not UTF-8 reaches the system as the bytes it was read as; for the
// calls made once per file of a batch, NativePath keeps them on the stack.
QByteArray Native(const QString& path) { return EncodeNativeName(path); }

// Creates the folder and its missing parents, as mkdir -p does; true when a
// folder is there afterwards. The parents are looked at only when the folder
// itself cannot be made.
bool MakeFolderPath(const QByteArray& path) {
  if (::mkdir(path.constData(), 0777) == 0) return true;
  if (errno == ENOENT) {
    qsizetype end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    const qsizetype slash = path.lastIndexOf('/', end - 1);
    if (slash > 0 && MakeFolderPath(path.left(slash)) && ::mkdir(path.constData(), 0777) == 0) {
      return true;
    }
  }
  struct stat st;
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

Error OsError(int code) { return Error(qt_error_string(code)); }

// The folder a path lies in, for system calls and listings.
QString ContainingFolder(const QString& path) {
  const QString folder = FolderPart(path);
  return folder.isEmpty() ? QStringLiteral(".") : folder;
}

bool RefusedAsUnsupported(int err) {
  return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP;
}

// Whether a target's refusal of one extended attribute still leaves the copy
// whole: a file system without them (FAT) or without that name space, a name
// only the superuser or a security module may set, a value too large for it.
bool RefusedAttribute(int err) {
  return err == EPERM || err == EACCES || err == E2BIG || err == ERANGE ||
         RefusedAsUnsupported(err);
}

// What `get(buffer, size)` fills, asked for again should it grow between the
// call that measures it and the one that reads it; nullopt when it fails.
template <typename Get>
std::optional<QByteArray> ReadMeasured(Get get) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = get(nullptr, 0);
    if (size <= 0) return size == 0 ? std::optional(QByteArray()) : std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    const ssize_t got = get(bytes.data(), size_t(size));
    if (got >= 0) return bytes.left(got);
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

// Gives `out` every extended attribute of `in` that its file system and the
// user's rights allow, as mv and cp -a do: tags and origins (user.*), ACLs
// (system.posix_acl_*), security.* and, for the superuser, trusted.*. Called
// after fchmod: an access ACL set later keeps the mode bits it implies.
// A source without any, or an attribute gone since listed, is nothing to
// keep; 0 or the errno of a target that failed rather than refused one.
int CopyExtendedAttributes(int in, int out) {
  const std::optional<QByteArray> names =
      ReadMeasured([in](char* list, size_t size) { return ::flistxattr(in, list, size); });
  if (!names) return 0;
  for (qsizetype at = 0; at < names->size();) {
    const char* name = names->constData() + at;
    at += qsizetype(std::strlen(name)) + 1;
    const std::optional<QByteArray> value = ReadMeasured(
        [in, name](char* bytes, size_t size) { return ::fgetxattr(in, name, bytes, size); });
    if (!value) continue;
    if (::fsetxattr(out, name, value->constData(), size_t(value->size()), 0) != 0 &&
        !RefusedAttribute(errno)) {
      return errno;
    }
  }
  return 0;
}

// Whether `folder` holds an entry spelled exactly `name`. When the folder
// cannot be read the answer is false: callers treat "not listed" as "maybe
// the same file", the answer that can never lead to deleting the source.
bool ListedExactly(const QString& folder, const QString& name) {
  DIR* dir = ::opendir(Native(folder).constData());
  if (!dir) return false;
  const QByteArray wanted = Native(name);
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (wanted == entry->d_name) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// Appends by keeping the bytes in memory until Sync or Close hands them to
// the system in one write: a batch logs 100,000 lines with a write per group
// of operations instead of a system call or a page fault per line. Nothing is
// lost to a kill by waiting: a line is sure to outlive one only once synced,
// and callers sync before they act on what they appended (the undo log, a
// group's lines before any of its operations). A disk too full for the lines
// fails the Sync, before any operation they name; the part of a write that
// made it is cut off again, so the file never ends in part of a line.
class PosixBufferedAppendFile : public WritableFile {
 public:
  PosixBufferedAppendFile(int fd, off_t end, PosixCalls& calls)
      : fd_(fd), written_(end), calls_(calls) {}
  ~PosixBufferedAppendFile() override { (void)Close(); }

  Status Append(QByteArrayView data) override {
    pending_.append(data);
    return Status::Ok();
  }

  Status Sync() override {
    if (Status s = WritePending(); !s.ok()) return s;
    calls_.BeforeChange();
    const int err = calls_.SyncFileData(fd_);
    return err == 0 ? Status::Ok() : OsError(err);
  }

  Status TruncateTo(qint64 size) override {
    if (size >= written_) {
      if (size - written_ < pending_.size()) pending_.truncate(size - written_);
      return Status::Ok();
    }
    calls_.BeforeChange();
    if (::ftruncate(fd_, off_t(size)) != 0) return OsError(errno);
    written_ = off_t(size);
    pending_.truncate(0);
    return Status::Ok();
  }

  Status Close() override {
    if (fd_ < 0) return Status::Ok();
    const Status written = WritePending();
    const int err = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (!written.ok()) return written;
    return err == 0 ? Status::Ok() : OsError(err);
  }

 private:
  // The pending bytes stay pending when the write fails, so that taking
  // lines back still finds them.
  Status WritePending() {
    if (pending_.isEmpty()) return Status::Ok();
    calls_.BeforeChange();
    if (const int err =
            calls_.WriteAt(fd_, pending_.constData(), size_t(pending_.size()), written_)) {
      // Should the cut fail too, the next write still starts at written_,
      // over the part; and the undo passes over a line cut short.
      const int cut = ::ftruncate(fd_, written_);
      (void)cut;
      return OsError(err);
    }
    written_ += off_t(pending_.size());
    pending_.truncate(0);  // keeps its room for the next group's lines
    return Status::Ok();
  }

  int fd_;
  off_t written_;       // the file's size: what the system holds
  QByteArray pending_;  // appended after that, not yet written
  PosixCalls& calls_;
};

// Reads all of `fd` from its start into `bytes`; 0, or the errno that
// stopped it.
int ReadWhole(int fd, QByteArray& bytes) {
  static constexpr qsizetype kChunk = 64 * 1024;
  bytes.clear();
  for (;;) {
    const qsizetype had = bytes.size();
    bytes.resize(had + kChunk);
    const ssize_t n = ::pread(fd, bytes.data() + had, size_t(kChunk), off_t(had));
    const int err = n < 0 ? errno : 0;  // before the resize, which may allocate
    bytes.resize(had + (n > 0 ? qsizetype(n) : 0));
    if (n == 0) return 0;
    if (n < 0 && err != EINTR) return err;
  }
}

// An open descriptor: the file's contents stay readable through it after the
// file is replaced or removed.
class PosixHeldFile : public HeldFile {
 public:
  explicit PosixHeldFile(int fd) : fd_(fd) {}
  ~PosixHeldFile() override { ::close(fd_); }
  Result<QByteArray> Read() override {
    QByteArray bytes;
    if (const int err = ReadWhole(fd_, bytes)) return OsError(err);
    return bytes;
  }

 private:
  int fd_;
};

// An flock held on an open file; closing the file releases it.
class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override { ::close(fd_); }

 private:
  int fd_;
};

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::unique_ptr<PosixCalls> calls) : calls_(std::move(calls)) {}
  ~PosixFileSystem() override { ReleaseFolders(); }
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  // O_PATH: a handle to name entries by, which needs no right to read the
  // folder. A folder that cannot be opened is simply not held. A group spread
  // over many folders holds none: it would save little per folder, and must
  // not use up the handles the process has for the files it copies and syncs.
  void HoldFolders(const QStringList& folders) override {
    ReleaseFolders();
    if (folders.size() > kMostFoldersHeld) return;
    for (const QString& folder : folders) {
      if (folder.isEmpty() || HoldsInvalidPathCharacter(folder)) continue;
      const int fd = ::open(NativePath(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (fd >= 0) held_.push_back({folder, fd});
    }
  }

  bool FileExists(const QString& path) override {
    struct stat st;
    return !HoldsInvalidPathCharacter(path) && ::stat(Native(path).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
  }

  bool FolderExists(const QString& path) override {
    struct stat st;
    return !HoldsInvalidPathCharacter(path) && ::stat(Native(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
  }

  EntryKind LookUp(const QString& path) override {
    struct stat st;
    if (HoldsInvalidPathCharacter(path) || ::lstat(NativePath(path).c_str(), &st) != 0) {
      return EntryKind::kNone;
    }
    if (S_ISREG(st.st_mode)) return EntryKind::kFile;
    if (S_ISLNK(st.st_mode)) return EntryKind::kLink;
    if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
    return EntryKind::kOther;
  }

  bool ListNames(const QString& folder, const TakeListedName& take) override {
    return !HoldsInvalidPathCharacter(folder) && ListFolderNames(folder, take);
  }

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

  bool CreateFolder(const QString& path) override {
    return !path.isEmpty() && !HoldsInvalidPathCharacter(path) && MakeFolderPath(Native(path));
  }

  Status DeleteFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    Step();
    if (::unlink(Native(path).constData()) == 0) return Status::Ok();
    const int err = errno;
    return err == ENOENT ? MissingSourceError(*this, path) : ErrorFor(err, path);
  }

  Status MoveFile(const QString& from, const QString& to) override {
    if (HoldsInvalidPathCharacter(from) || HoldsInvalidPathCharacter(to)) {
      return InvalidPathError();
    }
    // The rename comes first and the lookups only explain a failure: one
    // system call per file on the common path. (A folder put at `from` since
    // it was listed as a file would be moved too; nothing is replaced or lost.)
    const auto [fromFolder, fromName] = HeldFolderOf(from);
    const auto [toFolder, toName] = HeldFolderOf(to);
    const NativePath source(QStringView(from).sliced(fromName));
    const NativePath target(QStringView(to).sliced(toName));
    const int err = RenameWithoutReplacing(EntryAt{fromFolder, source.c_str()},
                                           EntryAt{toFolder, target.c_str()});
    if (err == 0) return Status::Ok();
    if (err == EXDEV) return MoveAcrossFileSystems(from, to, Replace::kNever);
    return ErrorFor(err, from, to);
  }

  bool IsSameFile(const QString& a, const QString& b) override {
    if (HoldsInvalidPathCharacter(a) || HoldsInvalidPathCharacter(b)) return false;
    struct stat sa, sb;
    if (::lstat(Native(a).constData(), &sa) != 0 || ::lstat(Native(b).constData(), &sb) != 0) {
      return false;
    }
    if (a == b) return true;
    // One entry is one name in one folder: the folders are compared by
    // identity (src/. and a link to src are src), never the files, whose
    // node a second hard link elsewhere shares.
    const QString folderA = ContainingFolder(a);
    const QString folderB = ContainingFolder(b);
    struct stat fa, fb;
    if (::stat(Native(folderA).constData(), &fa) != 0 ||
        ::stat(Native(folderB).constData(), &fb) != 0 || fa.st_dev != fb.st_dev ||
        fa.st_ino != fb.st_ino) {
      return false;
    }
    const QString nameA = FileNamePart(a);
    const QString nameB = FileNamePart(b);
    if (nameA == nameB) return true;
    // Two spellings of one name on a case-insensitive file system, or two
    // hard links in one folder. Node numbers cannot tell: FUSE file systems
    // that work by path (fusefat) number by spelling. Distinct entries are
    // each listed under their own name.
    const bool sameNode = sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (!sameNode && nameA.compare(nameB, Qt::CaseInsensitive) != 0) return false;
    return !(ListedExactly(folderA, nameA) && ListedExactly(folderB, nameB));
  }

  Status RenameSameFile(const QString& from, const QString& to) override {
    if (HoldsInvalidPathCharacter(from) || HoldsInvalidPathCharacter(to)) {
      return InvalidPathError();
    }
    if (!FileExists(from)) return MissingSourceError(*this, from);
    if (from == to) return Status::Ok();
    // Case-insensitive file systems in Linux (vfat, ext4 casefold) may treat a
    // rename between two spellings of one entry as a rename onto itself and do
    // nothing, so the entry goes through a temporary name.
    const QByteArray source = Native(from);
    const QByteArray target = Native(to);
    QByteArray temp;
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
      temp = Native(FolderPart(to)) + TemporaryName();
      err = RenameWithoutReplacing(source.constData(), temp.constData());
    }
    if (err != 0) return ErrorFor(err, from);
    err = RenameWithoutReplacing(temp.constData(), target.constData());
    if (err != 0) {
      RenameWithoutReplacing(temp.constData(), source.constData());
      return ErrorFor(err, from);
    }
    return Status::Ok();
  }

  Status CopyFile(const QString& from, const QString& to, Replace replace) override {
    if (HoldsInvalidPathCharacter(from) || HoldsInvalidPathCharacter(to)) {
      return InvalidPathError();
    }
    const QByteArray source = Native(from);
    struct stat st;
    const bool link = ::lstat(source.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!link && !FileExists(from)) return MissingSourceError(*this, from);
    if (!FolderExists(ContainingFolder(to))) return PathNotFoundError();
    const QByteArray temp = Native(TemporaryPathFor(to));
    const int copied = link ? CopyLinkTo(source, temp, st, Keep::kForCopy)
                            : CopyContentTo(from, temp, Keep::kForCopy);
    if (copied != 0) return ErrorFor(copied, from);
    if (const int err = RenameTemporary(temp, Native(to), replace)) return ErrorFor(err, from);
    return Status::Ok();
  }

  bool FoldsLetterCase(const QString& folder) override {
    return !HoldsInvalidPathCharacter(folder) && FolderFoldsLetterCase(Native(folder));
  }

  Result<QString> TrashPlaceFor(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    return file_system_internal::TrashPlaceFor(path);
  }

  bool TrashCanTake(const QString& path) override {
    return !HoldsInvalidPathCharacter(path) && file_system_internal::TrashCanTake(path);
  }

  Status MoveToTrash(const QString& path, const QString& place) override {
    const std::optional<QString> record = TrashRecordFor(place);
    if (!record) return NoTrashError();
    const std::function<void()> step = [this] { Step(); };
    if (Status s = WriteTrashRecord(*record, path, step); !s.ok()) return s;
    const Status moved = MoveFile(path, place);
    if (!moved.ok()) {
      Step();
      ::unlink(Native(*record).constData());
    }
    return moved;
  }

  Result<bool> DiscardReplaced(const QString& path) override {
    if (Status s = DeleteFile(path); !s.ok()) return s.error();
    return true;
  }

  Result<bool> HoldSameBytes(const QString& a, const QString& b) override {
    if (HoldsInvalidPathCharacter(a) || HoldsInvalidPathCharacter(b)) return InvalidPathError();
    const EntryKind kindA = LookUp(a);
    const EntryKind kindB = LookUp(b);
    if ((kindA == EntryKind::kLink) != (kindB == EntryKind::kLink)) return false;
    if (kindA == EntryKind::kLink) return LinkText(Native(a)) == LinkText(Native(b));
    const int inA = ::open(Native(a).constData(), O_RDONLY | O_CLOEXEC);
    if (inA < 0) return ErrorFor(errno, a);
    const int inB = ::open(Native(b).constData(), O_RDONLY | O_CLOEXEC);
    if (inB < 0) {
      const int err = errno;
      ::close(inA);
      return ErrorFor(err, b);
    }
    const Result<bool> same = CompareContent(inA, inB);
    ::close(inA);
    ::close(inB);
    return same;
  }

  Status SetLastWriteTime(const QString& path, const QDateTime& utc) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    const qint64 ms = utc.toMSecsSinceEpoch();
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    times[1].tv_nsec = long(((ms % 1000) + 1000) % 1000) * 1000000L;
    Step();
    if (::utimensat(AT_FDCWD, Native(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0) {
      return Status::Ok();
    }
    const int err = errno;
    return err == ENOENT ? MissingSourceError(*this, path) : ErrorFor(err, path);
  }

  Result<QByteArray> ReadFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    QByteArray bytes;
    if (fd >= 0) {
      err = ReadWhole(fd, bytes);
      ::close(fd);
    }
    if (err == 0) return bytes;
    if (!FileExists(path)) return MissingSourceError(*this, path);
    return OsError(err);
  }

  Result<std::unique_ptr<HeldFile>> HoldFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return std::unique_ptr<HeldFile>(std::make_unique<PosixHeldFile>(fd));
    const int err = errno;
    if (!FileExists(path)) return MissingSourceError(*this, path);
    return OsError(err);
  }

  Result<std::unique_ptr<WritableFile>> NewWritableFile(const QString& path) override {
    return CreateEmpty(path);
  }

  Result<std::unique_ptr<WritableFile>> NewAppendableFile(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      return err == ENOENT ? MissingSourceError(*this, path) : OsError(err);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      const int err = errno;
      ::close(fd);
      return OsError(err);
    }
    return std::unique_ptr<WritableFile>(
        std::make_unique<PosixBufferedAppendFile>(fd, st.st_size, *calls_));
  }

  Status WriteFileAtomically(const QString& path, QByteArrayView data) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    return SaveWholeFile(path, data);
  }

  Status ReplaceFile(const QString& from, const QString& to) override {
    if (HoldsInvalidPathCharacter(from) || HoldsInvalidPathCharacter(to)) {
      return InvalidPathError();
    }
    Step();
    if (::rename(Native(from).constData(), Native(to).constData()) == 0) return Status::Ok();
    const int err = errno;
    if (err == EXDEV) return MoveAcrossFileSystems(from, to, Replace::kAtomically);
    return ErrorFor(err, from);
  }

  Status SyncFolder(const QString& folder) override {
    if (HoldsInvalidPathCharacter(folder)) return InvalidPathError();
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrorFor(errno, folder);
    Step();
    const int err = calls_->SyncFolderEntries(fd);
    ::close(fd);
    return err == 0 ? Status::Ok() : OsError(err);
  }

  Result<std::unique_ptr<FileLock>> LockExclusively(const QString& path) override {
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    Step();
    // Never through a link planted at `path`: the open would create or lock
    // the file it points to, wherever that is.
    const int fd =
        ::open(Native(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) {
      return Error(
          QString::fromUtf16(EN_TEXT("The lock file %s is a link. Remove it, then try again.")),
          {path}, Error::Code::kInvalidArgument);
    }
    if (fd < 0) return ErrorFor(errno, path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) return Error(qt_error_string(err), Error::Code::kBusy);
      return OsError(err);
    }
    return std::unique_ptr<FileLock>(std::make_unique<PosixFileLock>(fd));
  }

 private:
  enum class Keep { kForCopy, kForMove };

  void Step() { calls_->BeforeChange(); }

  static Error NoTrashError() {
    return Error(QStringLiteral("No trash on this volume"), Error::Code::kNotSupported);
  }

  static QByteArray TemporaryName() { return RandomHiddenWorkName().toLatin1(); }

  // `target`: where a move or rename was going, when there was one.
  Error ErrorFor(int err, const QString& source, const QString& target = {}) {
    switch (err) {
      case EEXIST:
      case ENOTEMPTY:
        // That message speaks of a file; for a folder in the way the system's
        // own words are the truer ones. A link there is an entry of its own.
        if (!target.isEmpty() && EntryIsFolder(target)) return OsError(err);
        return FileExistsError();
      case ENOENT:
        return FileExists(source) ? PathNotFoundError() : MissingSourceError(*this, source);
      case ENOTDIR:
        return PathNotFoundError();
      default:
        return OsError(err);
    }
  }

  static bool EntryIsFolder(const QString& path) {
    struct stat st;
    return ::lstat(Native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  int RenameWithoutReplacing(const char* from, const char* to) {
    return RenameWithoutReplacing(EntryAt{AT_FDCWD, from}, EntryAt{AT_FDCWD, to});
  }

  // Renames without ever replacing an entry at `to`; returns 0 or an errno.
  int RenameWithoutReplacing(EntryAt from, EntryAt to) {
    Step();
    int err = calls_->RenameNoReplace(from, to);
    if (!RefusedAsUnsupported(err)) return err;
    // No RENAME_NOREPLACE here (some network and FUSE file systems): a hard
    // link cannot replace either, and the source name is removed afterwards.
    err = calls_->Link(from, to);
    if (err == 0) {
      Step();
      if (::unlinkat(from.folder, from.name, 0) == 0) return 0;
      const int unlinkErr = errno;
      ::unlinkat(to.folder, to.name, 0);
      return unlinkErr;
    }
    if (!RefusedAsUnsupported(err) && err != EPERM && err != EMLINK) return err;
    // Neither (FAT through FUSE): test, then rename. These file systems offer no
    // way to close the gap between the two steps.
    struct stat st;
    if (::fstatat(to.folder, to.name, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    Step();
    return ::renameat(from.folder, from.name, to.folder, to.name) == 0 ? 0 : errno;
  }

  // The folder handle HoldFolders opened for the folder of `path`, and where
  // the name begins in `path`; AT_FDCWD and 0 when that folder is not held.
  std::pair<int, qsizetype> HeldFolderOf(QStringView path) const {
    if (held_.empty()) return {AT_FDCWD, 0};
    const QStringView folder = FolderView(path);
    for (const HeldFolder& held : held_) {
      if (held.path == folder) return {held.fd, folder.size()};
    }
    return {AT_FDCWD, 0};
  }

  void ReleaseFolders() {
    for (const HeldFolder& held : held_) ::close(held.fd);
    held_.clear();
  }

  // Copy, then rename, then delete the source: whenever the source is gone,
  // the whole copy stands at `to`, on disk (synced) before the source goes.
  Status MoveAcrossFileSystems(const QString& from, const QString& to, Replace replace) {
    const QByteArray source = Native(from);
    const QByteArray target = Native(to);
    const QByteArray temp = Native(TemporaryPathFor(to));
    struct stat st;
    if (::lstat(source.constData(), &st) != 0) return ErrorFor(errno, from);
    const int copied = S_ISLNK(st.st_mode) ? CopyLinkTo(source, temp, st, Keep::kForMove)
                                           : CopyContentTo(from, temp, Keep::kForMove);
    if (copied != 0) return ErrorFor(copied, from);
    if (const int err = RenameTemporary(temp, target, replace)) return ErrorFor(err, from, to);
    if (Status synced = SyncFolder(ContainingFolder(to)); !synced.ok()) return synced;
    Step();
    if (::unlink(source.constData()) != 0) {
      // Keep exactly one file: the source stays, so the copy goes.
      const int unlinkErr = errno;
      Step();
      ::unlink(target.constData());
      return ErrorFor(unlinkErr, from);
    }
    return Status::Ok();
  }

  // Gives the finished copy at `temp` the name `to`; removes it on failure.
  int RenameTemporary(const QByteArray& temp, const QByteArray& to, Replace replace) {
    int err = 0;
    if (replace == Replace::kAtomically) {
      Step();
      err = ::rename(temp.constData(), to.constData()) == 0 ? 0 : errno;
    } else {
      err = RenameWithoutReplacing(temp.constData(), to.constData());
    }
    if (err != 0) {
      Step();
      ::unlink(temp.constData());
    }
    return err;
  }

  // Makes the link `st` describes again at `temp`, holding the same text,
  // with its last-write time; a move keeps its owner and access time as well.
  int CopyLinkTo(const QByteArray& source, const QByteArray& temp, const struct stat& st,
                 Keep keep) {
    const QByteArray text = LinkText(source);
    Step();
    ::unlink(temp.constData());  // what a killed copy or move left
    Step();
    if (::symlink(text.constData(), temp.constData()) != 0) return errno;
    // Only the superuser may give a link away; others keep the copy as theirs.
    if (keep == Keep::kForMove) {
      [[maybe_unused]] const int refused = ::lchown(temp.constData(), st.st_uid, st.st_gid);
    }
    const timespec copyTimes[2] = {{0, UTIME_OMIT}, st.st_mtim};
    const timespec moveTimes[2] = {st.st_atim, st.st_mtim};
    (void)::utimensat(AT_FDCWD, temp.constData(), keep == Keep::kForMove ? moveTimes : copyTimes,
                      AT_SYMLINK_NOFOLLOW);
    return 0;
  }

  // Copies the file `from` (links followed) to `temp`, with the permissions,
  // extended attributes and last-write time of `from`; a move keeps the owner
  // and the access time as well, and syncs the copy. Returns 0 or an errno; on failure
  // nothing is left at `temp`.
  int CopyContentTo(const QString& from, const QByteArray& temp, Keep keep) {
    const int in = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    Step();
    // Truncated, not exclusive: a file under this name is what a killed copy
    // to the same target left. Never through a link planted there.
    const int out =
        ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
      const int err = errno;
      ::close(in);
      return err;
    }
    int err = CopyContent(in, out, keep);
    ::close(in);
    if (::close(out) != 0 && err == 0) err = errno;
    if (err != 0) {
      Step();
      ::unlink(temp.constData());
    }
    return err;
  }

  int CopyContent(int in, int out, Keep keep) {
    struct stat st;
    if (::fstat(in, &st) != 0) return errno;
    static constexpr size_t kChunk = 256 * 1024;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
      const ssize_t n = ::read(in, buffer.data(), kChunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) break;
      Step();
      if (const int err = WriteAll(out, buffer.constData(), size_t(n))) return err;
    }
    // Only the superuser may give a file away; others keep the copy as theirs.
    if (keep == Keep::kForMove) {
      [[maybe_unused]] const int refused = ::fchown(out, st.st_uid, st.st_gid);
    }
    // File systems without POSIX permissions (FAT) refuse fchmod; the copy is
    // still whole there.
    if (::fchmod(out, st.st_mode & 07777) != 0 && errno != EPERM && !RefusedAsUnsupported(errno)) {
      return errno;
    }
    if (const int err = CopyExtendedAttributes(in, out)) return err;
    const timespec copyTimes[2] = {{0, UTIME_OMIT}, st.st_mtim};
    const timespec moveTimes[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, keep == Keep::kForMove ? moveTimes : copyTimes) != 0) return errno;
    if (keep == Keep::kForMove) {
      Step();
      if (::fsync(out) != 0) return errno;
    }
    return 0;
  }

  static QByteArray LinkText(const QByteArray& path) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(path.constData(), text.data(), size_t(text.size()));
    text.truncate(n < 0 ? 0 : n);
    return text;
  }

  static Result<bool> CompareContent(int a, int b) {
    struct stat sa, sb;
    if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0) return OsError(errno);
    if (sa.st_size != sb.st_size) return false;
    static constexpr size_t kChunk = 256 * 1024;
    QByteArray bufA(kChunk, Qt::Uninitialized);
    QByteArray bufB(kChunk, Qt::Uninitialized);
    for (;;) {
      const ssize_t n = ReadFull(a, bufA.data(), kChunk);
      const ssize_t m = ReadFull(b, bufB.data(), kChunk);
      if (n < 0 || m < 0) return OsError(errno);
      if (n != m || std::memcmp(bufA.constData(), bufB.constData(), size_t(n)) != 0) return false;
      if (n == 0) return true;
    }
  }

  static ssize_t ReadFull(int fd, char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      done += size_t(n);
    }
    return ssize_t(done);
  }

  // Never opens through a link at `path`: one planted there would have the
  // writes land in the file it points to. Such a link is removed and the file
  // made in its place; a kill between the two leaves nothing at `path` and the
  // file the link pointed to as it was.
  Result<std::unique_ptr<WritableFile>> CreateEmpty(const QString& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    if (HoldsInvalidPathCharacter(path)) return InvalidPathError();
    const QByteArray native = Native(path);
    Step();
    int fd = ::open(native.constData(), kFlags, 0666);
    struct stat st;
    if (fd < 0 && errno == ELOOP && ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
      Step();
      if (::unlink(native.constData()) != 0) return OsError(errno);
      Step();
      fd = ::open(native.constData(), kFlags | O_EXCL, 0666);
    }
    if (fd < 0) {
      const int err = errno;
      return err == ENOENT ? PathNotFoundError() : OsError(err);
    }
    return std::unique_ptr<WritableFile>(std::make_unique<PosixBufferedAppendFile>(fd, 0, *calls_));
  }

  static constexpr qsizetype kMostFoldersHeld = 16;

  std::unique_ptr<PosixCalls> calls_;
  struct HeldFolder {
    QString path;  // as FolderView gives it, separator included
    int fd;
  };
  std::vector<HeldFolder> held_;
};

}  // namespace

int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= size_t(n);
  }
  return 0;
}

std::unique_ptr<FileSystem> NewNativeFileSystem() {
  return NewPosixFileSystem(std::make_unique<RealPosixCalls>());
}

}  // namespace corvane::file_system_internal

namespace corvane {

int RealPosixCalls::RenameNoReplace(EntryAt from, EntryAt to) {
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, from.folder, from.name, to.folder, to.name, RENAME_NOREPLACE) == 0) {
    return 0;
  }
  return errno;
#else
  (void)from;
  (void)to;
  return ENOSYS;
#endif
}

int RealPosixCalls::Link(EntryAt from, EntryAt to) {
  return ::linkat(from.folder, from.name, to.folder, to.name, 0) == 0 ? 0 : errno;
}

int RealPosixCalls::WriteAt(int fd, const char* data, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= size_t(n);
    offset += off_t(n);
  }
  return 0;
}

int RealPosixCalls::SyncFileData(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }

int RealPosixCalls::SyncFolderEntries(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

std::unique_ptr<FileSystem> NewPosixFileSystem(std::unique_ptr<PosixCalls> calls) {
  return std::make_unique<file_system_internal::PosixFileSystem>(std::move(calls));
}

}  // namespace corvane

#endif  // !Q_OS_WIN
