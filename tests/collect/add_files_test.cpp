/*
 * Tests for AddFile, AddFiles, AddFolder and AddDroppedPaths, which fill a RenameItemList from
 * paths. Most tests build real files under a TempFolder and read them through RealFileSystem().
 * The AddFiles tests instead pass a MetadataReader lambda that scripts sizes, errors and non-files
 * for paths that do not exist. SortedRelative compares what was added apart from order, Paths
 * compares it in list order, and ListedOrder rebuilds the order the tree is listed in. Tests that
 * need symbolic links, named pipes, chmod or seteuid are built only off Windows.
 */
#include "collect/add_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "collect/ntfs_name_order.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TempFolder;

// The paths of the list relative to `root`, sorted, to check what was added
// apart from the order.
QStringList SortedRelative(const RenameItemList& list, const QString& root) {
  QStringList relative;
  // QDir(root).relativeFilePath turns, for a root "/t", the item "/t/sub/s.txt" into "sub/s.txt",
  // so the result does not depend on the temporary folder's name.
  for (const TRenameItem& item : list.items())
    relative << QDir(root).relativeFilePath(item.OriginalPath);
  relative.sort();
  return relative;
}

QStringList Paths(const RenameItemList& list) {
  // Unlike SortedRelative, this keeps the list's own order, so comparing it also checks the order
  // of the items.
  QStringList paths;
  for (const TRenameItem& item : list.items()) paths << item.OriginalPath;
  return paths;
}

// The order the tree is listed in, read through QDir without sorting, with
// subfolders expanded where they stand: the file system's order on Windows,
// which no literal can give, and NTFS order elsewhere.
QStringList ListedOrder(const QString& folder, bool includeSubfolders) {
  QStringList paths;
  // QDir::Unsorted leaves the names in the order the file system returns them; Hidden and System
  // take in dot files such as ".hidden".
  QStringList names = QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
#ifndef Q_OS_WIN
  // Off Windows the raw order is put into NTFS order with ComesFirstInNtfsOrder, matching the
  // order the expected listing uses there.
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return ComesFirstInNtfsOrder(a, b); });
#endif
  for (const QString& name : names) {
    const QString path = folder + u'/' + name;
    // QFileInfo::isDir follows links, so a link to a folder is treated here as a folder, not as a
    // file.
    if (!QFileInfo(path).isDir()) {
      paths << path;
    } else if (includeSubfolders) {
      // The recursion puts a subfolder's files at the place where the subfolder's name comes in
      // the listing; when subfolders are not included, the subfolder is skipped entirely.
      paths << ListedOrder(path, true);
    }
  }
  return paths;
}

TEST(AddFileTest, RecordsThePathAsReceivedWithItsNameSizeAndTimes) {
  TempFolder dir;
  const QString file = dir.Create({"archive.tar.gz"}, "12345").front();
  // The 890 ms part checks that the modification time is kept to the millisecond.
  const QDateTime modified(QDate(2021, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
  {
    // The QFile closes at the end of this block, before AddFile reads the file.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  // The "/./" spelling checks that OriginalPath is stored exactly as given, without being cleaned
  // up.
  const QString asTyped = dir.path() + "/./archive.tar.gz";
  RenameItemList list;
  ASSERT_TRUE(AddFile(list, asTyped, RealFileSystem()).ok());
  ASSERT_EQ(list.count(), 1);
  const TRenameItem& item = list.at(0);
  EXPECT_EQ(item.OriginalPath, asTyped);
  // Only the last suffix becomes Ext: "archive.tar.gz" splits into "archive.tar" and ".gz".
  EXPECT_EQ(item.OriginalName, "archive.tar");
  EXPECT_EQ(item.Ext, ".gz");
  EXPECT_EQ(item.NewName, "");
  // The size is 5 because the file was written with the five bytes "12345".
  EXPECT_EQ(item.Size, 5);
  EXPECT_EQ(item.ModifiedUtc, modified);
  EXPECT_EQ(item.ModifiedUtc.timeSpec(), Qt::UTC);
  EXPECT_EQ(item.CreatedUtc.timeSpec(), Qt::UTC);
  // Qt reads the birth time on its own; where the file system keeps none, the
  // last-write time stands in.
  const QDateTime birth = QFileInfo(file).birthTime();
  EXPECT_EQ(item.CreatedUtc, birth.isValid() ? birth.toUTC() : modified);
}

struct NothingCase {
  const char* name;
  const char* path;  // relative to the fixture; "" is the empty path
};

// gtest uses this to print a failing parameter as its case name instead of as raw bytes.
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class AddFileNothingTest : public ::testing::TestWithParam<NothingCase> {
 protected:
  void SetUp() override {
    dir_.Create({"real.txt"}, "x");
    dir_.CreateFolder("folder");
    // folder-link points to a real folder, so it must be passed over just as the folder itself is.
    ASSERT_TRUE(QFile::link(dir_.file("folder"), dir_.file("folder-link")));
    // gone.txt is never created, so this link is left dangling.
    ASSERT_TRUE(QFile::link(dir_.file("gone.txt"), dir_.file("dangling-link")));
#ifndef Q_OS_WIN
    // A named pipe is neither a regular file nor a folder; mode 0600 is enough to create it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.file("pipe")).constData(), 0600), 0);
#endif
  }
  TempFolder dir_;
};

TEST_P(AddFileNothingTest, AddsNothingAndReportsNothing) {
  // An empty path in the table stands for an empty QString, not for the fixture folder.
  const QString path = *GetParam().path ? dir_.file(GetParam().path) : QString();
  RenameItemList list;
  const Status status = AddFile(list, path, RealFileSystem());
  // For every case the call must succeed and add nothing; the streamed message shows the error if
  // a case fails instead.
  EXPECT_TRUE(status.ok()) << status.error().message().toStdString();
  EXPECT_EQ(list.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, AddFileNothingTest,
                         ::testing::Values(NothingCase{"Empty", ""},
                                           NothingCase{"Missing", "missing.txt"},
                                           NothingCase{"Folder", "folder"},
                                           NothingCase{"LinkToFolder", "folder-link"},
                                           NothingCase{"DanglingLink", "dangling-link"},
                                           NothingCase{"BelowAFile", "real.txt/x"}
#ifndef Q_OS_WIN
                                           ,
                                           NothingCase{"Pipe", "pipe"}
#endif
                                           ),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddFileTest, FollowsALinkToAFileAndKeepsTheLinkPath) {
  TempFolder dir;
  const QString target = dir.Create({"target.jpg"}, "abc").front();
  ASSERT_TRUE(QFile::link(target, dir.file("link.jpg")));
  RenameItemList list;
  ASSERT_TRUE(AddFile(list, dir.file("link.jpg"), RealFileSystem()).ok());
  ASSERT_EQ(list.count(), 1);
  // The link's own path is stored, while the size, 3 bytes, comes from the target the link points
  // to.
  EXPECT_EQ(list.at(0).OriginalPath, dir.file("link.jpg"));
  EXPECT_EQ(list.at(0).Size, 3);
}

TEST(AddFileTest, TheSamePathTwiceGivesOneItem) {
  TempFolder dir;
  const QString file = dir.Create({"a.txt"}).front();
  RenameItemList list;
  ASSERT_TRUE(AddFile(list, file, RealFileSystem()).ok());
  ASSERT_TRUE(AddFile(list, file, RealFileSystem()).ok());
  // Adding the same path a second time is a duplicate and leaves the count at 1.
  EXPECT_EQ(list.count(), 1);
}

#ifndef Q_OS_WIN
TEST(AddFileTest, LetterCaseMakesTwoItemsHereAndOneUnderTheWindowsRule) {
  TempFolder dir;
  // The four names are two pairs that differ only in letter case: one pair with ASCII letters, one
  // with umlauts.
  const QStringList files = dir.Create({"Report.TXT", "report.txt", "Äpfel.txt", "äpfel.txt"});
  RenameItemList exact;
  RenameItemList windows(PathRule::kWindows);
  ASSERT_TRUE(AddFiles(exact, files, RealFileSystem()).ok());
  ASSERT_TRUE(AddFiles(windows, files, RealFileSystem()).ok());
  EXPECT_EQ(SortedRelative(exact, dir.path()),
            QStringList({"Report.TXT", "report.txt", "Äpfel.txt", "äpfel.txt"}));
  // The Windows rule folds only ASCII case, so the Report pair counts as one file and the first
  // path given, "Report.TXT", stays; the umlaut pair stays as two items.
  EXPECT_EQ(SortedRelative(windows, dir.path()),
            QStringList({"Report.TXT", "Äpfel.txt", "äpfel.txt"}));
}
#endif

TEST(AddFilesTest, AnErrorEndsTheCommandAndKeepsTheFilesAddedBeforeIt) {
  const QStringList paths = {"/d/unreadable.txt", "/d/b.txt", "/d/failing.txt", "/d/never.txt"};
  // The reader returns an Error, an empty optional for "not a file", or metadata; none of these
  // paths exist on disk.
  const MetadataReader read = [](const QString& path) -> Result<std::optional<FileMetadata>> {
    if (path.endsWith("failing.txt")) return Error("Cannot read the file: Input/output error");
    FileMetadata data;  // nothing readable but the existence for the first file
    if (path.endsWith("b.txt")) {
      data.size = 1536;
      data.modifiedUtc = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
      data.createdUtc = QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    }
    return std::optional<FileMetadata>(data);
  };
  RenameItemList list;
  // AddFiles stops at failing.txt, so never.txt is not added.
  const Status status = AddFiles(list, paths, read);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().message(), "Cannot read the file: Input/output error");
  ASSERT_EQ(Paths(list), QStringList({"/d/unreadable.txt", "/d/b.txt"}));
  // A default FileMetadata, as given for unreadable.txt, gives size -1 and both times at
  // 1899-12-30 midnight UTC.
  EXPECT_EQ(list.at(0).Size, -1);
  EXPECT_EQ(list.at(0).CreatedUtc.toString(Qt::ISODateWithMs), "1899-12-30T00:00:00.000Z");
  EXPECT_EQ(list.at(0).ModifiedUtc.toString(Qt::ISODateWithMs), "1899-12-30T00:00:00.000Z");
  EXPECT_EQ(list.at(1).Size, 1536);
  EXPECT_EQ(list.at(1).CreatedUtc.toString(Qt::ISODateWithMs), "2019-01-02T03:04:05.006Z");
  EXPECT_EQ(list.at(1).ModifiedUtc.toString(Qt::ISODateWithMs), "2020-01-02T03:04:05.006Z");
}

// Long lists are read on two threads; what is added must not show it: the
// order of the paths, duplicates added once, no file past the first error.
TEST(AddFilesTest, ALongListKeepsItsOrderAndStopsAtTheFirstError) {
  constexpr int kCount = 5000;
  QStringList paths;
  for (int i = 0; i < kCount; ++i) paths << QStringLiteral("/d/%1").arg(i);
  // Index 10 holds a second "/d/3", a duplicate of the path already added at index 3.
  paths.insert(10, QStringLiteral("/d/3"));     // a duplicate before its second half
  paths.insert(4000, QStringLiteral("/d/20"));  // and one read by the other thread
  std::atomic<int> readsOfListed = 0;
  const MetadataReader read = [&](const QString& path) -> Result<std::optional<FileMetadata>> {
    // mid(3) drops the "/d/" prefix, so "/d/4500" becomes 4500.
    const int n = path.mid(3).toInt();
    // /d/1 is already in the list before the call; a count of 0 at the end shows that paths
    // already listed are never read.
    if (n == 1) ++readsOfListed;
    // Two paths fail. 4500 comes first in path order, so its message must win even if the other
    // thread reaches 4700 first.
    if (n == 4500 || n == 4700) return Error(QStringLiteral("failed at %1").arg(n));
    // Every multiple of 7 comes back as "not a file", so /d/14 is left out while /d/15 is added.
    if (n % 7 == 0) return std::optional<FileMetadata>();  // not a file
    FileMetadata data;
    // Using the path's number as the size lets the loop at the end check that each item got its
    // own metadata.
    data.size = n;
    return std::optional<FileMetadata>(data);
  };
  RenameItemList list;
  TRenameItem listed;
  listed.OriginalPath = QStringLiteral("/d/1");
  list.Append(listed);
  const Status status = AddFiles(list, paths, read);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().message(), "failed at 4500");
  EXPECT_EQ(readsOfListed, 0);
  QStringList expected = {"/d/1"};
  // The expected list starts with the pre-listed /d/1, then holds each number below 4500 that is
  // neither 1 nor a multiple of 7; the duplicates 3 and 20 appear only once.
  for (int i = 0; i < 4500; ++i) {
    if (i % 7 != 0 && i != 1) expected << QStringLiteral("/d/%1").arg(i);
  }
  EXPECT_EQ(Paths(list), expected);
  // The loop starts at 1 because the pre-listed item was never read and has no Size set from the
  // reader.
  for (qsizetype i = 1; i < list.count(); ++i) {
    EXPECT_EQ(list.at(i).Size, list.at(i).OriginalPath.mid(3).toInt());
  }
}

// root: a.txt, .hidden, z.txt, sub/s.txt, sub/.h2, sub/deep/d.txt, empty/
class AddFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Create({"a.txt", ".hidden", "z.txt", "sub/s.txt", "sub/.h2", "sub/deep/d.txt"});
    dir_.CreateFolder("empty");
  }
  TempFolder dir_;
};

TEST_F(AddFolderTest, WithoutSubfoldersTakesTheFolderOwnFilesHiddenOnesIncluded) {
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir_.path(), false, RealFileSystem()).ok());
  // Hidden files are included, while the subfolders and the empty folder are not.
  EXPECT_EQ(SortedRelative(list, dir_.path()), QStringList({".hidden", "a.txt", "z.txt"}));
  EXPECT_EQ(Paths(list), ListedOrder(dir_.path(), false));
}

TEST_F(AddFolderTest, WithSubfoldersPlacesEachSubfolderFilesWhereItIsMet) {
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir_.path(), true, RealFileSystem()).ok());
  // The empty folder adds nothing; files two levels down, such as sub/deep/d.txt, are included.
  EXPECT_EQ(SortedRelative(list, dir_.path()),
            QStringList({".hidden", "a.txt", "sub/.h2", "sub/deep/d.txt", "sub/s.txt", "z.txt"}));
  EXPECT_EQ(Paths(list), ListedOrder(dir_.path(), true));
}

TEST_F(AddFolderTest, AddingTheFolderTwiceAddsItsFilesOnce) {
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir_.path(), true, RealFileSystem()).ok());
  ASSERT_TRUE(AddFolder(list, dir_.path(), true, RealFileSystem()).ok());
  // The second call finds all six files already listed and adds none of them.
  EXPECT_EQ(list.count(), 6);
}

TEST_F(AddFolderTest, AFinalSeparatorGivesOneSeparatorBeforeEachName) {
  RenameItemList list;
  // The trailing '/' must not produce paths like "root//a.txt".
  ASSERT_TRUE(AddFolder(list, dir_.path() + u'/', false, RealFileSystem()).ok());
  ASSERT_EQ(list.count(), 3);
  for (const TRenameItem& item : list.items()) {
    EXPECT_EQ(QFileInfo(item.OriginalPath).path(), dir_.path()) << item.OriginalPath.toStdString();
    EXPECT_FALSE(item.OriginalPath.contains("//")) << item.OriginalPath.toStdString();
  }
}

TEST(AddFolderNamesTest, NamesBeyondAsciiArriveWholeWithTheirMetadata) {
  TempFolder dir;
  dir.Create({"Äpfel.txt"}, "12345");
  dir.Create({"plain.txt"}, "1");
  dir.Create({"日本.dat"}, "123");
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir.path(), false, RealFileSystem()).ok());
  // QStringList::sort compares UTF-16 code units, which puts "plain.txt" before "Äpfel.txt" and
  // that before "日本.dat".
  ASSERT_EQ(SortedRelative(list, dir.path()), QStringList({"plain.txt", "Äpfel.txt", "日本.dat"}));
  for (const TRenameItem& item : list.items()) {
    // The sizes match what QFileInfo reads, which shows that each non-ASCII path arrived intact
    // and could be opened.
    EXPECT_EQ(item.Size, QFileInfo(item.OriginalPath).size()) << item.OriginalPath.toStdString();
  }
}

TEST_F(AddFolderTest, NoFolderAtThePathAddsNothing) {
  RenameItemList list;
  // A missing path, a regular file and an empty path are each accepted without error and add
  // nothing.
  EXPECT_TRUE(AddFolder(list, dir_.file("missing"), true, RealFileSystem()).ok());
  EXPECT_TRUE(AddFolder(list, dir_.file("a.txt"), true, RealFileSystem()).ok());
  EXPECT_TRUE(AddFolder(list, QString(), true, RealFileSystem()).ok());
  EXPECT_EQ(list.count(), 0);
}

#ifndef Q_OS_WIN
TEST(AddFolderLinkTest, ALinkBackIntoTheTreeIsNotFollowedAgain) {
  TempFolder dir;
  dir.Create({"root/a.txt", "root/sub/b.txt", "outside/o.txt"});
  // root/sub/back points back to root itself, forming a loop; root/ext points to a folder outside
  // the tree.
  ASSERT_TRUE(QFile::link(dir.file("root"), dir.file("root/sub/back")));
  ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("root/ext")));
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir.file("root"), true, RealFileSystem()).ok());
  // The files under ext are listed as ext/o.txt, while the loop through back adds nothing new.
  EXPECT_EQ(SortedRelative(list, dir.file("root")),
            QStringList({"a.txt", "ext/o.txt", "sub/b.txt"}));
}

TEST(AddFolderLinkTest, AFolderReachedTwiceThroughALinkGivesItsFilesOnce) {
  TempFolder dir;
  dir.Create({"root/sub/b.txt"});
  // root/alias points to root/sub, so the same folder is reached twice.
  ASSERT_TRUE(QFile::link(dir.file("root/sub"), dir.file("root/alias")));
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir.file("root"), true, RealFileSystem()).ok());
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0).OriginalName, "b");
}

TEST(AddFolderLinkTest, WithoutSubfoldersALinkToAFolderIsPassedOver) {
  TempFolder dir;
  dir.Create({"root/a.txt", "outside/o.txt"});
  ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("root/ext")));
  RenameItemList list;
  ASSERT_TRUE(AddFolder(list, dir.file("root"), false, RealFileSystem()).ok());
  EXPECT_EQ(SortedRelative(list, dir.file("root")), QStringList({"a.txt"}));
}

// Permissions stop nothing for root (as on CI), so there the scan runs with
// the effective user "nobody" for as long as this object lives.
class WithoutRootPowers {
 public:
  WithoutRootPowers() : wasRoot_(::geteuid() == 0) {
    // The process stays root if it was not root to begin with; if switching to nobody fails, the
    // constructor throws so the scan never runs as root.
    if (wasRoot_ && ::seteuid(kNobody) != 0) throw std::runtime_error("cannot become nobody");
  }
  ~WithoutRootPowers() {
    // If root cannot be restored, the process aborts so the remaining tests never run as nobody.
    if (wasRoot_ && ::seteuid(0) != 0) std::abort();
  }

 private:
  static constexpr uid_t kNobody = 65534;
  const bool wasRoot_;
};

TEST(AddFolderAccessTest, AFolderThatCannotBeListedContributesNothing) {
  TempFolder dir;
  dir.Create({"a.txt", "locked/l.txt", "open/o.txt"});
  // With 0755 the fixture folder stays listable by nobody, while "locked" with mode 0 cannot be
  // listed at all.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.file("locked")).constData(), 0), 0);
  RenameItemList list;
  Status status;
  {
    // Root powers come back when this block ends, before the chmod below.
    WithoutRootPowers powers;
    status = AddFolder(list, dir.path(), true, RealFileSystem());
  }
  ::chmod(QFile::encodeName(dir.file("locked")).constData(), 0700);
  ASSERT_TRUE(status.ok());
  EXPECT_EQ(SortedRelative(list, dir.path()), QStringList({"a.txt", "open/o.txt"}));
}
#endif

// A path of more than 259 characters, which a fixed-size buffer would cut.
// Hears how many files were found and asks the drop to stop once `after`
// are (-1: never), as a Cancel button clicked then would.
class StopWhenFound final : public ProgressReport {
 public:
  explicit StopWhenFound(qsizetype after) : after_(after) {}
  void Advanced(qsizetype found, qsizetype total) override {
    heard << QStringLiteral("%1/%2").arg(found).arg(total);
    // The stop is requested exactly when the count reaches after_; with -1 it never matches,
    // because the counts reported start at 1.
    if (found == after_) stop.Request(1);
  }
  StopRequest stop;
  QStringList heard;

 private:
  qsizetype after_;
};

// Stopped while the files are found or while they are read (after the last
// one is found), a drop leaves the list exactly as it was.
TEST_F(AddFolderTest, AStoppedDropAddsNothingWhereverItStops) {
  RenameItemList list;
  ASSERT_TRUE(AddFile(list, dir_.file("a.txt"), RealFileSystem()).ok());
  const QStringList dropped = {dir_.file("z.txt"), dir_.path(), dir_.file("sub/s.txt")};
  // A stop after the 8th file is found falls in the reading stage, because no more files are found
  // after it.
  constexpr qsizetype kFound = 8;  // z.txt, the folder's six files, s.txt again
  for (qsizetype after = 1; after <= kFound; ++after) {
    StopWhenFound cancel(after);
    EXPECT_TRUE(AddDroppedPaths(list, dropped, true, RealFileSystem(), &cancel.stop, &cancel).ok());
    // Whichever count the drop stops at, only a.txt, added before the drop, stays in the list.
    EXPECT_EQ(Paths(list), QStringList({dir_.file("a.txt")})) << after;
    // One report per file found up to the stop shows that no report follows once the stop has been
    // requested.
    EXPECT_EQ(cancel.heard.size(), after);
  }
  StopWhenFound never(-1);
  ASSERT_TRUE(AddDroppedPaths(list, dropped, true, RealFileSystem(), &never.stop, &never).ok());
  // The uncancelled drop adds every file once: a.txt was already listed, and s.txt comes in
  // through both the folder and its own path.
  EXPECT_EQ(SortedRelative(list, dir_.path()),
            QStringList({".hidden", "a.txt", "sub/.h2", "sub/deep/d.txt", "sub/s.txt", "z.txt"}));
  QStringList counts;
  // Each report carries -1 as the total, for example "3/-1".
  for (qsizetype found = 1; found <= kFound; ++found) counts << QStringLiteral("%1/-1").arg(found);
  EXPECT_EQ(never.heard, counts);
}

QString LongFolder(const TempFolder& dir) {
  // Three nested folders of 100 characters each make the path over 300 characters long.
  const QString part(100, u'f');
  return dir.CreateFolder(part + u'/' + part + u'/' + part);
}

TEST(AddDroppedPathsTest, TakesLongPathsWhole) {
  TempFolder dir;
  const QString folder = LongFolder(dir);
  const QString file = folder + "/long name.txt";
  ASSERT_GT(file.size(), 259);
  // Create takes a path relative to the temporary folder, so the long path is made relative first.
  dir.Create({QDir(dir.path()).relativeFilePath(file)}, "xy");
  RenameItemList list;
  ASSERT_TRUE(AddDroppedPaths(list, {file}, false, RealFileSystem()).ok());
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0).OriginalPath, file);
  EXPECT_EQ(list.at(0).Size, 2);
  list.Clear();
  // Dropping the top folder with subfolders on reaches the deep file through the long folders.
  ASSERT_TRUE(AddDroppedPaths(list, {dir.path()}, true, RealFileSystem()).ok());
  EXPECT_EQ(Paths(list), QStringList({file}));
}

TEST(AddDroppedPathsTest, AddsFoldersAndFilesInOrderAndIgnoresWhatIsNeither) {
  TempFolder dir;
  dir.Create({"f/one.txt", "two.txt"});
  RenameItemList list;
  const QStringList dropped = {dir.file("two.txt"), dir.file("gone.txt"), dir.file("f")};
  ASSERT_TRUE(AddDroppedPaths(list, dropped, false, RealFileSystem()).ok());
  // gone.txt does not exist and is ignored; the results follow the order of the drop, so two.txt
  // comes before the files found in f.
  EXPECT_EQ(Paths(list), QStringList({dir.file("two.txt"), dir.file("f/one.txt")}));
}

// A terminal's drop asks the system nothing its folder's listing told: the
// same files in the same order as a full read gives, regular ones with the
// stand-ins for size and times, a link read as any drop reads it.
TEST_F(AddFolderTest, KindOnlyAddsTheSameFilesAndReadsOnlyWhatTheListingCannotTell) {
  dir_.Create({"big.dat"}, QByteArray(1000, 'x'));
  const QStringList folderAndFile = {dir_.path(), dir_.file("sub/s.txt")};
  std::vector<QStringList> drops = {{dir_.path()}, folderAndFile};
#ifndef Q_OS_WIN
  TempFolder linked;
  linked.Create({"plain.txt"});
  // The link lives in a separate folder and points to big.dat, so a kind-only drop of that folder
  // has to read the target.
  ASSERT_EQ(::symlink(dir_.file("big.dat").toLocal8Bit().constData(),
                      linked.file("link.dat").toLocal8Bit().constData()),
            0);
  drops.push_back({linked.path()});
#endif
  for (const QStringList& drop : drops) {
    RenameItemList full;
    RenameItemList kindOnly;
    ASSERT_TRUE(AddDroppedPaths(full, drop, true, RealFileSystem()).ok());
    ASSERT_TRUE(AddDroppedPaths(kindOnly, drop, true, RealFileSystem(), nullptr, nullptr,
                                FileFacts::kKindOnly)
                    .ok());
    EXPECT_EQ(Paths(kindOnly), Paths(full)) << drop.join(' ').toStdString();
    for (const TRenameItem& item : kindOnly.items()) {
      const bool link = item.OriginalPath.endsWith("link.dat");
      // In kind-only mode regular files keep size -1, while the link gets its target's 1000 bytes.
      EXPECT_EQ(item.Size, link ? 1000 : -1) << item.OriginalPath.toStdString();
      // The name is still split from the path even though no metadata was read.
      EXPECT_EQ(item.OriginalName, SplitFileName(FileNameView(item.OriginalPath)).name);
    }
  }
}

}  // namespace
}  // namespace corvane
