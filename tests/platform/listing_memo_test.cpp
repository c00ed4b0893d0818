// ListingMemo: a folder listed once is not read again for the next listing,
// unless it changed since.
#include "platform/listing_memo.h"

#include <gtest/gtest.h>

#include "support/counting_file_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TempFolder;

QStringList Names(FileSystem& fs, const QString& folder) {
  QStringList names;
  const bool listed = fs.ListNames(folder, [&](QStringView name, FolderEntry::Kind kind) {
    names << name.toString() +
                 (kind == FolderEntry::Kind::kFolder ? QStringLiteral("/") : QString());
  });
  EXPECT_TRUE(listed);
  names.sort();
  return names;
}

TEST(ListingMemoTest, AnswersTheNextListingFromMemoryOnceWhileTheFolderIsUnchanged) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "Windows gives no folder stamp: nothing is remembered";
#endif
  TempFolder dir;
  dir.Create({"a.txt", "b.txt"});
  dir.CreateFolder("sub");
  CountingFileSystem disk(RealFileSystem());
  ListingMemo memo(disk);
  const QStringList expected({"a.txt", "b.txt", "sub/"});
  EXPECT_EQ(Names(memo, dir.path()), expected);
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 1);
  EXPECT_EQ(Names(memo, dir.path() + QStringLiteral("/")), expected);
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 1);
  EXPECT_EQ(Names(memo, dir.path()), expected);
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 2);
}

// A subfolder made since moves the link count, which no clock tick hides.
TEST(ListingMemoTest, AFolderChangedSinceIsReadAgain) {
  TempFolder dir;
  dir.Create({"a.txt"});
  CountingFileSystem disk(RealFileSystem());
  ListingMemo memo(disk);
  EXPECT_EQ(Names(memo, dir.path()), QStringList({"a.txt"}));
  dir.CreateFolder("new");
  EXPECT_EQ(Names(memo, dir.path()), QStringList({"a.txt", "new/"}));
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 2);
}

}  // namespace
}  // namespace corvane
