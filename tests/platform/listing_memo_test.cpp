// ListingMemo: a folder listed to add its files is not read again to find
// its names, unless it changed since.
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
  ASSERT_TRUE(memo.ListEntries(dir.path()).has_value());
  const QStringList expected({"a.txt", "b.txt", "sub/"});
  EXPECT_EQ(Names(memo, dir.path() + QStringLiteral("/")), expected);
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 0);
  EXPECT_EQ(Names(memo, dir.path()), expected);
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 1);
}

// A subfolder made since moves the link count, which no clock tick hides.
TEST(ListingMemoTest, AFolderChangedSinceIsReadAgain) {
  TempFolder dir;
  dir.Create({"a.txt"});
  CountingFileSystem disk(RealFileSystem());
  ListingMemo memo(disk);
  ASSERT_TRUE(memo.ListEntries(dir.path()).has_value());
  dir.CreateFolder("new");
  EXPECT_EQ(Names(memo, dir.path()), QStringList({"a.txt", "new/"}));
  EXPECT_EQ(disk.count(QStringLiteral("ListNames")), 1);
}

}  // namespace
}  // namespace corvane
