// The freedesktop.org trash: the home trash for a file on its own mount,
// else the trash of the file's volume at the volume's top folder, as the
// desktop's own trash puts it there. Qt's QFile::moveToTrash (6.4) is not
// used: it retries without end when the record cannot be written (a long
// name, a full or read-only trash), and it cannot name a place before the
// file moves, which the undo log must name first.
#include <QtGlobal>
#ifndef Q_OS_WIN

#include "platform/file_system_internal.h"
#include "platform/native_name.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace corvane::file_system_internal {
namespace {

// The longest name a folder of ext4, XFS or Btrfs takes, in bytes.
constexpr qsizetype kLongestName = 255;
constexpr QByteArrayView kRecordSuffix = ".trashinfo";

// A trash folder (holding files/ and info/) and the top folder its records'
// paths are relative to; empty for the home trash, whose records name
// absolute paths.
struct TrashFolder {
  QByteArray path;
  QByteArray topDir;
};

// What the mount table tells of the mount that holds an entry.
std::optional<quint64> MountIdOf(const QByteArray& path) {
  struct statx sx;
  if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &sx) != 0 ||
      !(sx.stx_mask & STATX_MNT_ID)) {
    return std::nullopt;
  }
  return sx.stx_mnt_id;
}

// The mount table writes a space, a tab, a line break and a backslash in a
// path as a backslash and three octal digits.
QByteArray UnescapeMountPath(const QByteArray& field) {
  QByteArray path;
  for (qsizetype i = 0; i < field.size(); ++i) {
    bool octal = false;
    const int code = field[i] == '\\' ? field.mid(i + 1, 3).toInt(&octal, 8) : 0;
    if (octal && code > 0 && code < 256) {
      path.append(char(code));
      i += 3;
    } else {
      path.append(field[i]);
    }
  }
  return path;
}

// The mount point of the mount `id`, from this process's mount table.
std::optional<QByteArray> MountPointOf(quint64 id) {
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  if (!table.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray wanted = QByteArray::number(id);
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() > 4 && fields[0] == wanted) return UnescapeMountPath(fields[4]);
  }
  return std::nullopt;
}

// The nearest of `path` and its parents that exists.
QByteArray NearestExisting(QByteArray path) {
  struct stat st;
  while (::lstat(path.constData(), &st) != 0 && path.contains('/')) {
    const qsizetype slash = path.lastIndexOf('/');
    path = slash == 0 ? QByteArray("/") : path.left(slash);
  }
  return path;
}

// Whether a folder of a trash can hold what goes there: ours, a folder
// itself and not a link, and writable; made (mode 0700) where missing and
// `make`. Without `make`, a missing folder counts when its parent could take
// it, or will itself be made (`parentMissing`).
bool UsableFolder(const QByteArray& folder, bool make, bool& missing) {
  struct stat st;
  missing = false;
  if (::lstat(folder.constData(), &st) != 0) {
    if (errno != ENOENT) return false;
    if (!make) {
      missing = true;
      const QByteArray parent = folder.left(qMax<qsizetype>(folder.lastIndexOf('/'), 1));
      return ::access(NearestExisting(parent).constData(), W_OK | X_OK) == 0;
    }
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(folder.constData(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         ::access(folder.constData(), W_OK | X_OK) == 0;
}

// Whether the trash folder `trash`, with its files/ and info/, can be used.
bool UsableTrash(const QByteArray& trash, bool make) {
  bool missing = false;
  if (!UsableFolder(trash, make, missing)) return false;
  if (missing) return true;  // its own folders are made with it
  bool filesMissing = false, infoMissing = false;
  return UsableFolder(trash + "/files", make, filesMissing) &&
         UsableFolder(trash + "/info", make, infoMissing);
}

// The home trash, where the file lies on the mount the trash lies on (a
// rename reaches it).
std::optional<TrashFolder> HomeTrash(const QByteArray& file, std::optional<quint64> fileMount,
                                     bool make) {
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataFolder.isEmpty()) return std::nullopt;
  const QByteArray trash = EncodeNativeName(dataFolder + "/Trash");
  if (make) QDir().mkpath(dataFolder);
  const std::optional<quint64> trashMount = MountIdOf(NearestExisting(trash + "/files"));
  if (!fileMount || trashMount != fileMount) {
    // Without mount identities, the same device is the best that can be told.
    struct stat fileStat, trashStat;
    if (fileMount || trashMount || ::lstat(file.constData(), &fileStat) != 0 ||
        ::stat(NearestExisting(trash + "/files").constData(), &trashStat) != 0 ||
        fileStat.st_dev != trashStat.st_dev) {
      return std::nullopt;
    }
  }
  if (!UsableTrash(trash, make)) return std::nullopt;
  return TrashFolder{trash, {}};
}

// The trash of the volume the file lies on: $topdir/.Trash/$uid where
// $topdir/.Trash is a real folder with the sticky bit, else $topdir/.Trash-$uid.
std::optional<TrashFolder> VolumeTrash(std::optional<quint64> fileMount, bool make) {
  if (!fileMount) return std::nullopt;
  const std::optional<QByteArray> top = MountPointOf(*fileMount);
  if (!top || top->isEmpty()) return std::nullopt;
  const QByteArray base = *top == "/" ? QByteArray() : *top;
  const QByteArray uid = QByteArray::number(::getuid());
  struct stat st;
  const QByteArray shared = base + "/.Trash";
  if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
      UsableTrash(shared + "/" + uid, make)) {
    return TrashFolder{shared + "/" + uid, *top};
  }
  const QByteArray own = base + "/.Trash-" + uid;
  if (UsableTrash(own, make)) return TrashFolder{own, *top};
  return std::nullopt;
}

// The trash that takes the file at `file`: the home trash, else its
// volume's.
std::optional<TrashFolder> TrashFor(const QByteArray& file, bool make) {
  const std::optional<quint64> fileMount = MountIdOf(file);
  if (std::optional<TrashFolder> home = HomeTrash(file, fileMount, make)) return home;
  return VolumeTrash(fileMount, make);
}

// `name` cut to `room` bytes, never inside a UTF-8 sequence.
QByteArray CutTo(QByteArray name, qsizetype room) {
  if (name.size() <= room) return name;
  qsizetype end = room;
  while (end > 0 && (uchar(name[end]) & 0xC0) == 0x80) --end;
  name.truncate(end);
  return name;
}

// The name of the file in the trash: its own, where that and its record's
// name fit; else cut, with a random tail on every attempt after the first.
QByteArray TrashName(const QByteArray& name, int attempt) {
  const qsizetype room = kLongestName - kRecordSuffix.size();
  if (attempt == 0 && name.size() <= room) return name;
  const QByteArray tail = "." + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  return CutTo(name, room - tail.size()) + tail;
}

// The path the record names: relative to the top folder for a volume's trash.
QByteArray RecordPath(const QByteArray& absolutePath, const QByteArray& topDir) {
  if (topDir.isEmpty()) return absolutePath;
  const QByteArray prefix = topDir.endsWith('/') ? topDir : topDir + "/";
  return absolutePath.startsWith(prefix) ? absolutePath.mid(prefix.size()) : absolutePath;
}

QByteArray RecordText(const QByteArray& named) {
  return "[Trash Info]\nPath=" + named.toPercentEncoding("/") + "\nDeletionDate=" +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
         "\n";
}

// 0 when nothing stands at `path`, EEXIST when something does, else the
// error that keeps it from being known (a file where a folder should be).
int Free(const QByteArray& path) {
  struct stat st;
  if (::lstat(path.constData(), &st) == 0) return EEXIST;
  return errno == ENOENT ? 0 : errno;
}

Error NoTrash() {
  return Error(QStringLiteral("No trash on this volume"), Error::Code::kNotSupported);
}

}  // namespace

Result<QString> TrashPlaceFor(const QString& path) {
  const QByteArray file = EncodeNativeName(path);
  struct stat fileStat;
  if (::lstat(file.constData(), &fileStat) != 0) return Error(qt_error_string(errno));
  const std::optional<TrashFolder> trash = TrashFor(file, true);
  if (!trash) return NoTrash();
  const QByteArray name = EncodeNativeName(FileNamePart(path));
  // Only files of the same name trashed before need a second attempt; a
  // bound keeps any other cause from spinning.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const QByteArray inTrash = TrashName(name, attempt);
    const QByteArray place = trash->path + "/files/" + inTrash;
    const QByteArray record = trash->path + "/info/" + inTrash + kRecordSuffix.toByteArray();
    if (const int err = Free(place)) {
      if (err == EEXIST) continue;
      return Error(qt_error_string(err));
    }
    if (const int err = Free(record)) {
      if (err == EEXIST) continue;
      return Error(qt_error_string(err));
    }
    return DecodeNativeName(place);
  }
  return Error(qt_error_string(EEXIST));
}

bool TrashCanTake(const QString& path) {
  return TrashFor(EncodeNativeName(path), false).has_value();
}

Status WriteTrashRecord(const QString& record, const QString& path,
                        const std::function<void()>& step) {
  QByteArray absolute = EncodeNativeName(path);
  if (!absolute.startsWith('/')) {
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) return Error(qt_error_string(errno));
    absolute.prepend(QByteArray(here) + "/");
  }
  const QByteArray recordPath = EncodeNativeName(record);
  const QByteArray topDir = EncodeNativeName(TrashTopDirOfRecord(record));
  if (step) step();
  // Exclusive: the record reserves the name in the trash.
  const int fd =
      ::open(recordPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Error(qt_error_string(errno));
  const QByteArray text = RecordText(RecordPath(absolute, topDir));
  int err = WriteAll(fd, text.constData(), size_t(text.size()));
  // Durable before the file moves: a power cut must not leave the file in
  // the trash with an empty record.
  if (err == 0 && ::fdatasync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    if (step) step();
    ::unlink(recordPath.constData());
    return Error(qt_error_string(err));
  }
  return Status::Ok();
}

}  // namespace corvane::file_system_internal

#endif  // !Q_OS_WIN
