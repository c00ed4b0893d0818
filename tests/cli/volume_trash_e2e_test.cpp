// Where Overwrite puts the file it replaces when the file lies on a volume of
// its own, run as a user would: the home trash takes only files of its own
// volume, so a file elsewhere goes to the trash at its volume's top folder,
// whose record names it relative to that folder, and the undo takes it out
// again without leaving a record behind. The volumes are mounted for each test
// (root only); without them the tests skip.
#include <QtGlobal>
#ifndef Q_OS_WIN

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "corvane_runner.h"
#include "support/fat_mount.h"
#include "support/volume_mount.h"

namespace corvane {
namespace {

using testing::CorvaneRunner;
using testing::FatMount;
using testing::ProcessResult;
using testing::VolumeMount;

const QString kUndone = "Undo completed for the last rename operation.\n";
const QStringList kOverwriteAWithB = {"/cli", "/pattern=b", "/conflict=overwrite", "a.txt"};

enum class Where { kExt4, kXfs, kBtrfsSubvolume, kTmpfs, kFat, kBindMount };

VolumeMount::Kind KindOf(Where where) {
  switch (where) {
    case Where::kExt4:
      return VolumeMount::Kind::kExt4;
    case Where::kXfs:
      return VolumeMount::Kind::kXfs;
    case Where::kBtrfsSubvolume:
      return VolumeMount::Kind::kBtrfsSubvolume;
    case Where::kTmpfs:
      return VolumeMount::Kind::kTmpfs;
    case Where::kBindMount:
      return VolumeMount::Kind::kBind;
    case Where::kFat:
      break;  // mounted through FUSE instead
  }
  return VolumeMount::Kind::kTmpfs;
}

const char* NameOf(Where where) {
  return where == Where::kFat ? "Fat" : VolumeMount::Name(KindOf(where));
}

void PrintTo(Where where, std::ostream* os) { *os << NameOf(where); }

// The FAT volume comes through FUSE; every other kind through VolumeMount.
class Volume {
 public:
  explicit Volume(Where where) {
    if (where == Where::kFat) {
      fat_.emplace();
    } else {
      mount_.emplace(KindOf(where));
    }
  }
  bool mounted() const { return fat_ ? fat_->mounted() : mount_->mounted(); }
  std::string reason() const { return (fat_ ? fat_->reason() : mount_->reason()).toStdString(); }
  QString path() const { return fat_ ? fat_->path() : mount_->path(); }
  QString topDir() const { return fat_ ? fat_->path() : mount_->topDir(); }
  // FAT keeps no owner and no mode bits.
  bool keepsModes() const { return !fat_; }
  // The trash the freedesktop.org rules make for this user at the top folder.
  QString UsersTrash() const { return topDir() + "/.Trash-" + QString::number(::getuid()); }
  QString SharedTrash() const { return topDir() + "/.Trash"; }

 private:
  std::optional<FatMount> fat_;
  std::optional<VolumeMount> mount_;
};

// A list as one string, so that a failure shows it readably.
std::string Listed(const QStringList& list) { return list.join(" | ").toStdString(); }

void Write(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size())
      << path.toStdString();
}

// The entries of one folder, hidden ones included, as "name=content" for a
// file and "name/" for a folder: a set-aside copy left behind shows.
QStringList Entries(const QString& folder) {
  QStringList entries;
  const QDir dir(folder);
  for (const QFileInfo& info : dir.entryInfoList(
           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    if (info.isDir() && !info.isSymLink()) {
      entries << info.fileName() + "/";
      continue;
    }
    QFile f(info.filePath());
    entries << info.fileName() + "=" +
                   (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : "(unreadable)");
  }
  return entries;
}

// A trash folder's files and records, each "name=content"; empty where the
// trash is not there at all.
struct TrashContents {
  QStringList files;
  QStringList records;
};

TrashContents ReadTrash(const QString& trash) {
  return {Entries(trash + "/files"), Entries(trash + "/info")};
}

// Its files, then its records: "" for an empty trash.
std::string Listed(const TrashContents& t) { return Listed(t.files + t.records); }

// Entries of CorvaneRunner::Snapshot, likewise.
std::string Listed(const QMap<QString, QByteArray>& snapshot) {
  QStringList entries;
  for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
    entries << it.key() + "=" + QString::fromUtf8(it.value());
  }
  return Listed(entries);
}

// The one record of a trash, which must name the file at `relative` below the
// volume's top folder: percent-encoded, without a leading slash, with the
// time of deletion.
void ExpectOnlyRecord(const TrashContents& trash, const QString& name, const QString& relative) {
  ASSERT_EQ(trash.records.size(), 1) << trash.records.join(" | ").toStdString();
  const QString& entry = trash.records[0];
  const QString prefix = name + ".trashinfo=";
  ASSERT_TRUE(entry.startsWith(prefix)) << entry.toStdString();
  const QStringList lines = entry.mid(prefix.size()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.value(0), "[Trash Info]");
  QString path;
  QString date;
  for (const QString& line : lines) {
    if (line.startsWith("Path=")) path = line.mid(5);
    if (line.startsWith("DeletionDate=")) date = line.mid(13);
  }
  EXPECT_FALSE(path.startsWith('/')) << path.toStdString();
  // Only characters a URL path keeps as they are; a space or a letter beyond
  // ASCII appears as %XX.
  EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9%/._~!$&'()*+,;=:@-]+$").match(path).hasMatch())
      << path.toStdString();
  EXPECT_EQ(QByteArray::fromPercentEncoding(path.toLatin1()), relative.toUtf8());
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$)").match(date).hasMatch())
      << date.toStdString();
}

mode_t ModeOf(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The output with the work folder left out, so rows can be literals.
QStringList Lines(QString out, const QString& folder) {
  out.replace(folder + "/", "");
  return out.split('\n', Qt::SkipEmptyParts);
}

// The files of the batch: a.txt is renamed onto b.txt, which is replaced.
QString MakeWork(const QString& folder) {
  Write(folder + "/a.txt", "A");
  Write(folder + "/b.txt", "B");
  return folder;
}

class VolumeTrashEndToEndTest : public ::testing::TestWithParam<Where>, protected CorvaneRunner {
 protected:
  using CorvaneRunner::Run;
};

TEST_P(VolumeTrashEndToEndTest, ReplacedFileGoesToTheVolumesTrashAndTheUndoTakesItBack) {
  const Volume volume(GetParam());
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount the volume: " << volume.reason();
  const QString work = MakeWork(volume.path() + "/work");
  const QString relative = QDir(volume.topDir()).relativeFilePath(work + "/b.txt");

  const ProcessResult batch = Run(kOverwriteAWithB, work);
  EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
  EXPECT_EQ(batch.out, CompletedLine());
  EXPECT_EQ(Listed(Entries(work)), Listed({"b.txt=A"}));
  const TrashContents trashed = ReadTrash(volume.UsersTrash());
  EXPECT_EQ(Listed(trashed.files), Listed({"b.txt=B"}));
  ExpectOnlyRecord(trashed, "b.txt", relative);
  if (volume.keepsModes()) {
    EXPECT_EQ(ModeOf(volume.UsersTrash()), mode_t(0700));
  }
  // The home trash lies on another volume: it must not take the file.
  EXPECT_EQ(Listed(ReadTrash(TrashPath())), "");

  const ProcessResult undo = Run({"/cli", "/undo"}, work);
  EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
  EXPECT_EQ(undo.out, kUndone);
  EXPECT_EQ(Listed(Entries(work)), Listed({"a.txt=A", "b.txt=B"}));
  EXPECT_EQ(Listed(ReadTrash(volume.UsersTrash())), "");
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTrashEndToEndTest,
                         ::testing::Values(Where::kExt4, Where::kXfs, Where::kBtrfsSubvolume,
                                           Where::kTmpfs, Where::kFat, Where::kBindMount),
                         [](const ::testing::TestParamInfo<Where>& info) {
                           return std::string(NameOf(info.param));
                         });

// The record's path is a URL's path: folder and file names with spaces,
// letters beyond ASCII and URL delimiters come out percent-encoded, and
// decode to the names as they are.
TEST(VolumeTrashRecordEndToEndTest, NamesInTheRecordArePercentEncoded) {
  const Volume volume(Where::kTmpfs);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount the volume: " << volume.reason();
  CorvaneRunner runner;
  const QString folder = QString::fromUtf8("Fotos 2024 \u00fc#?");
  const QString work = volume.path() + "/" + folder;
  Write(work + "/a.txt", "A");
  Write(work + "/b c%.txt", "B");

  const ProcessResult batch =
      runner.Run({"/cli", "/pattern=b c%", "/conflict=overwrite", "a.txt"}, work);
  EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
  const TrashContents trashed = ReadTrash(volume.UsersTrash());
  EXPECT_EQ(Listed(trashed.files), Listed({"b c%.txt=B"}));
  ExpectOnlyRecord(trashed, "b c%.txt", folder + "/b c%.txt");

  const ProcessResult undo = runner.Run({"/cli", "/undo"}, work);
  EXPECT_EQ(undo.out, kUndone) << undo.err.toStdString();
  EXPECT_EQ(Listed(Entries(work)), Listed({"a.txt=A", "b c%.txt=B"}));
  EXPECT_EQ(Listed(ReadTrash(volume.UsersTrash())), "");
}

// A shared trash at the top folder is used only as the freedesktop.org rules
// allow: a real folder with the sticky bit, never a link (which could lead
// anywhere) nor a folder any user may empty of others' files.
struct SharedTrashCase {
  const char* name;
  // Makes ".Trash" at the top folder; returns the folder that must stay
  // untouched where the shared trash is not used.
  QString (*make)(const QString& topDir);
  bool used;
};

void PrintTo(const SharedTrashCase& c, std::ostream* os) { *os << c.name; }

QString MakeFolder(const QString& path, mode_t mode) {
  EXPECT_TRUE(QDir().mkpath(path));
  EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
  return path;
}

class SharedTrashEndToEndTest : public ::testing::TestWithParam<SharedTrashCase>,
                                protected CorvaneRunner {
 protected:
  using CorvaneRunner::Run;
};

TEST_P(SharedTrashEndToEndTest, StickyFolderTakesTheFileElseTheUsersOwnTrash) {
  const SharedTrashCase& c = GetParam();
  const Volume volume(Where::kTmpfs);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount the volume: " << volume.reason();
  const QString untouched = c.make(volume.topDir());
  const QString work = MakeWork(volume.path() + "/work");
  const QString uid = QString::number(::getuid());

  const ProcessResult batch = Run(kOverwriteAWithB, work);
  EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
  EXPECT_EQ(batch.out, CompletedLine());
  EXPECT_EQ(Listed(Entries(work)), Listed({"b.txt=A"}));
  const QString trash = c.used ? volume.SharedTrash() + "/" + uid : volume.UsersTrash();
  const TrashContents trashed = ReadTrash(trash);
  EXPECT_EQ(Listed(trashed.files), Listed({"b.txt=B"}));
  ExpectOnlyRecord(trashed, "b.txt", "work/b.txt");
  if (c.used) {
    EXPECT_FALSE(QFileInfo::exists(volume.UsersTrash())) << "the shared trash comes first";
  } else {
    EXPECT_EQ(Listed(Entries(untouched)), "");
  }
  EXPECT_EQ(Listed(ReadTrash(TrashPath())), "");

  const ProcessResult undo = Run({"/cli", "/undo"}, work);
  EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
  EXPECT_EQ(undo.out, kUndone);
  EXPECT_EQ(Listed(Entries(work)), Listed({"a.txt=A", "b.txt=B"}));
  EXPECT_EQ(Listed(ReadTrash(trash)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedTrashEndToEndTest,
    ::testing::Values(
        SharedTrashCase{"StickyFolder",
                        [](const QString& top) { return MakeFolder(top + "/.Trash", 01777); },
                        true},
        SharedTrashCase{"FolderWithoutTheStickyBit",
                        [](const QString& top) { return MakeFolder(top + "/.Trash", 0777); },
                        false},
        SharedTrashCase{"LinkToAStickyFolder",
                        [](const QString& top) {
                          const QString target = MakeFolder(top + "/elsewhere", 01777);
                          EXPECT_EQ(::symlink("elsewhere", QFile::encodeName(top + "/.Trash")), 0);
                          return target;
                        },
                        false}),
    [](const ::testing::TestParamInfo<SharedTrashCase>& info) { return info.param.name; });

// The home trash lies on the files' own volume but cannot take them: the
// volume's trash does instead, and whatever stands at the home trash stays
// as it was. The first case, a usable home trash, shows that the others are
// not sent elsewhere merely for the volume.
struct HomeTrashCase {
  const char* name;
  void (*make)(const QString& dataHome);  // makes the home trash's data folder
  bool usable;
};

void PrintTo(const HomeTrashCase& c, std::ostream* os) { *os << c.name; }

class UnusableHomeTrashEndToEndTest : public ::testing::TestWithParam<HomeTrashCase>,
                                      protected CorvaneRunner {
 protected:
  using CorvaneRunner::Run;
};

TEST_P(UnusableHomeTrashEndToEndTest, VolumesTrashTakesTheFileAndGivesItBack) {
  const HomeTrashCase& c = GetParam();
  const Volume volume(Where::kTmpfs);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount the volume: " << volume.reason();
  xdgDataHome = volume.path() + "/xdg";
  c.make(xdgDataHome);
  const QString work = MakeWork(volume.path() + "/work");
  const QStringList others = {"work", QFileInfo(volume.UsersTrash()).fileName()};
  const QMap<QString, QByteArray> homeBefore = Snapshot(volume.path(), others);

  const ProcessResult batch = Run(kOverwriteAWithB, work);
  EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
  EXPECT_EQ(batch.out, CompletedLine());
  EXPECT_EQ(Listed(Entries(work)), Listed({"b.txt=A"}));
  const QString trash = c.usable ? TrashPath() : volume.UsersTrash();
  const TrashContents trashed = ReadTrash(trash);
  EXPECT_EQ(Listed(trashed.files), Listed({"b.txt=B"}));
  if (c.usable) {
    EXPECT_FALSE(QFileInfo::exists(volume.UsersTrash())) << "the home trash comes first";
  } else {
    ExpectOnlyRecord(trashed, "b.txt", "work/b.txt");
    EXPECT_EQ(Listed(Snapshot(volume.path(), others)), Listed(homeBefore));
  }

  const ProcessResult undo = Run({"/cli", "/undo"}, work);
  EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
  EXPECT_EQ(undo.out, kUndone);
  EXPECT_EQ(Listed(Entries(work)), Listed({"a.txt=A", "b.txt=B"}));
  EXPECT_EQ(Listed(ReadTrash(trash)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableHomeTrashEndToEndTest,
    ::testing::Values(
        HomeTrashCase{"Usable", [](const QString& home) { QDir().mkpath(home); }, true},
        HomeTrashCase{"TrashIsAFile",
                      [](const QString& home) { Write(home + "/Trash", "not a folder"); }, false},
        // Root may write into any folder: the owner, not the permission to
        // write, tells whose trash it is.
        HomeTrashCase{"TrashOfAnotherUser",
                      [](const QString& home) {
                        for (const QString& folder :
                             {home, home + "/Trash", home + "/Trash/files", home + "/Trash/info"}) {
                          MakeFolder(folder, 0700);
                          if (folder != home) {
                            EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534),
                                      0);
                          }
                        }
                      },
                      false},
        HomeTrashCase{"DataFolderIsAFile",
                      [](const QString& home) { Write(home, "not a folder either"); }, false}),
    [](const ::testing::TestParamInfo<HomeTrashCase>& info) { return info.param.name; });

// Neither the user's trash at the top folder nor a shared one can take the
// file: Overwrite deletes it, the dry run says so beforehand and the batch
// counts it afterwards, and nothing set aside stays behind.
struct NoTrashCase {
  const char* name;
  Where where;
  bool sharedWithoutStickyBit;  // besides the user's trash, which is a file
};

void PrintTo(const NoTrashCase& c, std::ostream* os) { *os << c.name; }

class NoTrashEndToEndTest : public ::testing::TestWithParam<NoTrashCase>, protected CorvaneRunner {
 protected:
  using CorvaneRunner::Run;
};

TEST_P(NoTrashEndToEndTest, ReplacedFileIsDeletedAndSaidToBe) {
  const NoTrashCase& c = GetParam();
  const Volume volume(c.where);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount the volume: " << volume.reason();
  Write(volume.UsersTrash(), "a file where the trash belongs");
  if (c.sharedWithoutStickyBit) {
    // FAT keeps no sticky bit: any folder there is one without it.
    QDir().mkpath(volume.SharedTrash());
    if (volume.keepsModes()) MakeFolder(volume.SharedTrash(), 0777);
  }
  const QString work = MakeWork(volume.path() + "/work");

  const ProcessResult dry = Run(QStringList{"/dryrun"} + kOverwriteAWithB, work);
  EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
  EXPECT_EQ(Listed(Lines(dry.out, work)),
            "a.txt -> b.txt  [replaces the file b.txt, deleted: no trash can take it]");
  EXPECT_EQ(Listed(Entries(work)), Listed({"a.txt=A", "b.txt=B"}));

  const ProcessResult batch = Run(kOverwriteAWithB, work);
  EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
  EXPECT_TRUE(batch.out.contains("Replaced files that no trash could take, deleted for good: 1."))
      << batch.out.toStdString();
  EXPECT_EQ(Listed(Entries(work)), Listed({"b.txt=A"}));
  QFile blocker(volume.UsersTrash());
  EXPECT_TRUE(blocker.open(QIODevice::ReadOnly));
  EXPECT_EQ(blocker.readAll(), "a file where the trash belongs");
  if (c.sharedWithoutStickyBit) {
    EXPECT_EQ(Listed(Entries(volume.SharedTrash())), "");
  }
  EXPECT_EQ(Listed(ReadTrash(TrashPath())), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoTrashEndToEndTest,
    ::testing::Values(NoTrashCase{"TmpfsUsersTrashIsAFile", Where::kTmpfs, false},
                      NoTrashCase{"TmpfsAndSharedTrashWithoutStickyBit", Where::kTmpfs, true},
                      NoTrashCase{"FatUsersTrashIsAFile", Where::kFat, false},
                      NoTrashCase{"FatAndSharedTrashWithoutStickyBit", Where::kFat, true}),
    [](const ::testing::TestParamInfo<NoTrashCase>& info) { return info.param.name; });

// An undo killed at an exact system call (strace) that changes the disk, on
// a bind mount whose own trash holds the replaced file, then repeated: every
// file is back, and the trash keeps neither the file nor an orphan record.
TEST(KilledVolumeUndoEndToEndTest, RepeatedUndoLeavesTheBindMountsTrashEmpty) {
  const QString strace = QStandardPaths::findExecutable("strace");
  if (strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
  int kills = 0;
  for (const char* syscall : {"unlink", "renameat2"}) {
    for (int when = 1;; ++when) {
      SCOPED_TRACE(QStringLiteral("%1 #%2").arg(syscall).arg(when).toStdString());
      const Volume volume(Where::kBindMount);
      if (!volume.mounted()) GTEST_SKIP() << "cannot mount the volume: " << volume.reason();
      CorvaneRunner runner;
      const QString work = MakeWork(volume.path() + "/work");
      const ProcessResult batch = runner.Run(kOverwriteAWithB, work);
      ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
      ASSERT_EQ(Listed(ReadTrash(volume.UsersTrash()).files), Listed({"b.txt=B"}))
          << "the batch did not use the volume's trash";

      const QString inject =
          QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(syscall).arg(when);
      const ProcessResult killed = runner.Run(
          {"/cli", "/undo"}, work, {}, {strace, "-f", "-qq", "-o", "/dev/null", "-e", inject});
      // Killed once the log was gone, the undo had done all its work (a
      // sanitizer's runtime may go on unlinking files of its own then): the
      // later calls are not the undo's.
      const bool logLeft = QFile::exists(runner.LogPath());
      if (killed.crashed) {
        ++kills;
        const ProcessResult undo = runner.Run({"/cli", "/undo"}, work);
        EXPECT_EQ(undo.exitCode, 0) << undo.out.toStdString() << undo.err.toStdString();
        if (logLeft) {
          EXPECT_EQ(undo.out, kUndone);
        } else {
          EXPECT_TRUE(undo.out.startsWith("No undo log found")) << undo.out.toStdString();
        }
      } else {
        EXPECT_EQ(killed.exitCode, 0) << killed.err.toStdString();
      }
      EXPECT_EQ(Listed(Entries(work)), Listed({"a.txt=A", "b.txt=B"}));
      EXPECT_EQ(Listed(ReadTrash(volume.UsersTrash())), "");
      if (!killed.crashed || !logLeft || HasFailure()) break;
      ASSERT_LT(when, 50) << "the undo never ends";
    }
  }
  EXPECT_GT(kills, 0) << "no kill reached the undo";
}

}  // namespace
}  // namespace corvane

#endif  // !Q_OS_WIN
