/*
 * Tests for RenameItemList: the IsFileInList duplicate check under PathRule kWindows and
 * kPlatform, RemoveIndices, RemoveAt, Replace and Clear keeping the path index in step with the
 * items, SetNewNames with copied and moved name lists, and KeepTakenTimes together with
 * BuildPreview. ItemAt builds items through AssignPath, and Paths reads OriginalPath in list
 * order.
 */
#include "collect/item_list.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "engine/test_photos.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

TRenameItem ItemAt(const QString& path) {
  TRenameItem item;
  // AssignPath fills the path and the name split from it; for "/d/moved/2.txt" the OriginalName is
  // "2".
  AssignPath(item, path);
  return item;
}

QStringList Paths(const RenameItemList& list) {
  QStringList paths;
  for (const TRenameItem& item : list.items()) paths << item.OriginalPath;
  return paths;
}

struct DuplicateCase {
  const char* name;
  PathRule rule;
  const char* listed;
  const char* offered;
  bool found;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

class DuplicateTest : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateTest, IsFileInListFollowsTheRule) {
  const DuplicateCase& c = GetParam();
  RenameItemList list(c.rule);
  // The list holds one item, and a second spelling of its path is then looked up.
  list.Append(ItemAt(QString::fromUtf8(c.listed)));
  EXPECT_EQ(list.IsFileInList(QString::fromUtf8(c.offered)), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DuplicateTest,
    ::testing::Values(DuplicateCase{"WindowsAsciiCaseIsOneFile", PathRule::kWindows,
                                    "C:\\Data\\Report.TXT", "c:\\data\\report.txt", true},
                      DuplicateCase{"WindowsUmlautCaseIsTwoFiles", PathRule::kWindows,
                                    "C:\\Data\\Äpfel.txt", "C:\\Data\\äpfel.txt", false},
                      DuplicateCase{"WindowsOtherSpellingIsAnotherEntry", PathRule::kWindows,
                                    "C:\\Data\\a.txt", "C:/Data/a.txt", false},
                      DuplicateCase{"WindowsTrailingSpaceDiffers", PathRule::kWindows, "C:\\a.txt",
                                    "C:\\a.txt ", false},
#ifndef Q_OS_WIN
                      DuplicateCase{"LinuxAsciiCaseIsTwoFiles", PathRule::kPlatform,
                                    "/data/Report.TXT", "/data/report.txt", false},
                      DuplicateCase{"LinuxRelativeSpellingIsAnotherEntry", PathRule::kPlatform,
                                    "/data/a.txt", "/data/./a.txt", false},
#endif
                      DuplicateCase{"PlatformUmlautCaseIsTwoFiles", PathRule::kPlatform,
                                    "/data/Äpfel.txt", "/data/äpfel.txt", false},
                      DuplicateCase{"PlatformSamePathIsFound", PathRule::kPlatform,
                                    "/data/Äpfel.txt", "/data/Äpfel.txt", true}),
    [](const ::testing::TestParamInfo<DuplicateCase>& info) { return info.param.name; });

enum class Appended { kIndexed, kUnindexed };

// kUnindexed builds the same five items through AppendUnindexed, so both ways of filling the list
// can be checked against the same expectations.
RenameItemList FiveItems(Appended appended = Appended::kIndexed) {
  RenameItemList list;
  for (const char* path : {"/d/1.txt", "/d/2.txt", "/d/3.txt", "/d/4.txt", "/d/5.txt"}) {
    if (appended == Appended::kIndexed) {
      list.Append(ItemAt(path));
    } else {
      list.AppendUnindexed(ItemAt(path));
    }
  }
  return list;
}

TEST(RenameItemListTest, RemovingRowsTwoAndFourOfFiveKeepsTheOthersInOrder) {
  RenameItemList list = FiveItems();
  // The indices come in descending order; rows 2 and 4 go and the rest keep their order.
  list.RemoveIndices({3, 1});
  EXPECT_EQ(Paths(list), QStringList({"/d/1.txt", "/d/3.txt", "/d/5.txt"}));
  EXPECT_EQ(list.count(), 3);
  EXPECT_FALSE(list.IsFileInList("/d/2.txt"));
  EXPECT_FALSE(list.IsFileInList("/d/4.txt"));
  EXPECT_TRUE(list.IsFileInList("/d/3.txt"));
  EXPECT_TRUE(list.IsFileInList("/d/5.txt"));
}

TEST(RenameItemListTest, RemoveIndicesPassesOverRepeatsAndIndicesOutsideTheList) {
  RenameItemList list = FiveItems();
  // The repeated 4, the -1 and the 5 (past the end) are skipped; only indices 0 and 4 are removed.
  list.RemoveIndices({4, -1, 4, 5, 0});
  EXPECT_EQ(Paths(list), QStringList({"/d/2.txt", "/d/3.txt", "/d/4.txt"}));
  list.RemoveIndices({});
  EXPECT_EQ(list.count(), 3);
}

// Items appended unindexed are found all the same, whatever changed the list
// before the first question.
TEST(RenameItemListTest, RemoveAtAndReplaceKeepTheIndexInStep) {
  for (const Appended appended : {Appended::kIndexed, Appended::kUnindexed}) {
    SCOPED_TRACE(appended == Appended::kIndexed ? "indexed" : "unindexed");
    RenameItemList list = FiveItems(appended);
    // The sequence goes 2,3,4,5, then moved/2,3,4,5, then moved/2,3,5 after index 2 is removed.
    list.RemoveAt(0);
    list.Replace(0, ItemAt("/d/moved/2.txt"));
    list.RemoveIndices({2});
    EXPECT_EQ(list.at(0).OriginalPath, "/d/moved/2.txt");
    EXPECT_EQ(list.at(0).OriginalName, "2");
    EXPECT_FALSE(list.IsFileInList("/d/1.txt"));
    EXPECT_FALSE(list.IsFileInList("/d/2.txt"));
    EXPECT_FALSE(list.IsFileInList("/d/4.txt"));
    EXPECT_TRUE(list.IsFileInList("/d/moved/2.txt"));
    EXPECT_TRUE(list.IsFileInList("/d/5.txt"));
    // Appending gives moved/2,3,5,1; RemoveAt(1) then drops 3.
    list.Append(ItemAt("/d/1.txt"));
    list.RemoveAt(1);
    EXPECT_TRUE(list.IsFileInList("/d/1.txt"));
    EXPECT_FALSE(list.IsFileInList("/d/3.txt"));
    EXPECT_EQ(Paths(list), QStringList({"/d/moved/2.txt", "/d/5.txt", "/d/1.txt"}));
  }
}

TEST(RenameItemListTest, AnItemWithTheSamePathAsAnotherStaysFindableWhenOneGoes) {
  RenameItemList list(PathRule::kWindows);
  list.Append(ItemAt("C:\\a.txt"));
  list.Append(ItemAt("c:\\A.TXT"));
  // Both paths fold to the same key under kWindows, so removing one must not drop the key while
  // the other item still uses it.
  list.RemoveAt(0);
  EXPECT_TRUE(list.IsFileInList("C:\\a.txt"));
  // Replacing the last item that has that key makes it unfindable.
  list.Replace(0, ItemAt("C:\\b.txt"));
  EXPECT_FALSE(list.IsFileInList("C:\\a.txt"));
}

TEST(RenameItemListTest, ClearEmptiesTheListAndTheIndex) {
  RenameItemList list = FiveItems();
  list.Clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.items().isEmpty());
  EXPECT_FALSE(list.IsFileInList("/d/1.txt"));
  list.Append(ItemAt("/d/1.txt"));
  EXPECT_TRUE(list.IsFileInList("/d/1.txt"));
}

TEST(RenameItemListTest, SetNewNamesFillsItemsInOrder) {
  RenameItemList list = FiveItems();
  // With fewer names than items, the remaining items keep an empty NewName.
  list.SetNewNames({"a.txt", "b.txt"});
  EXPECT_EQ(list.at(0).NewName, "a.txt");
  EXPECT_EQ(list.at(1).NewName, "b.txt");
  EXPECT_EQ(list.at(2).NewName, "");
  const QStringList shared = {"1", "2", "3", "4", "5", "6"};
  // With six names for five items the extra name is ignored, and the list passed by const
  // reference is left unchanged.
  list.SetNewNames(shared);
  EXPECT_EQ(list.at(4).NewName, "5");
  EXPECT_EQ(shared, QStringList({"1", "2", "3", "4", "5", "6"}));

  QStringList taken = {"x.txt", "y.txt"};
  // Given an rvalue, the two names are taken over and the items' previous names "1" and "2" end up
  // in `taken`.
  list.SetNewNames(std::move(taken));
  EXPECT_EQ(list.at(0).NewName, "x.txt");
  EXPECT_EQ(list.at(1).NewName, "y.txt");
  EXPECT_EQ(list.at(2).NewName, "3");
  EXPECT_EQ(taken, QStringList({"1", "2"}));  // NOLINT(bugprone-use-after-move): left the old ones
}

// A preview's dates taken, kept in the list, are what the next preview uses:
// it reads none again and names the files as before, even once the files
// have changed.
TEST(KeepTakenTimesTest, KeptDatesAreNotReadAgain) {
  testing::TempFolder folder;
  const QStringList paths =
      folder.Create({"a.jpg", "b.jpg"},
                    testing::TaggedJpeg({{testing::kDateTimeOriginal, "2021:07:04 15:30:12"}}));
  const QString text = folder.Create({"c.txt"}, "abc").first();
  RenameItemList list;
  for (const QString& path : paths + QStringList{text}) list.Append(ItemAt(path));
  RenameOptions options;
  options.pattern = "{taken:yyyy}";
  // A fixed clock and UTC zone make the preview's result independent of when and where the test
  // runs.
  const EngineContext context =
      EngineContext::Fixed(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC), QTimeZone::utc());
  const Result<PreviewOutcome> first = BuildPreview(list.items(), options, context);
  ASSERT_TRUE(first.ok());
  // Three dates were read, one for each item, including the empty one for the text file.
  ASSERT_EQ(first->takenTimesRead.size(), 3);
  list.KeepTakenTimes(first->takenTimesRead);
  // The tag's wall time is stored with the UTC time spec.
  EXPECT_EQ(list.at(1).TakenLocal, QDateTime(QDate(2021, 7, 4), QTime(15, 30, 12), Qt::UTC));
  EXPECT_EQ(list.at(2).TakenLocal, QDateTime());

  // The files are overwritten so that none of them has a date left to read.
  folder.Create({"a.jpg", "b.jpg", "c.txt"}, "no photo any more");
  const Result<PreviewOutcome> second = BuildPreview(list.items(), options, context);
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(second->takenTimesRead.isEmpty());
  EXPECT_EQ(second->newNames, first->newNames);
  // "{taken:yyyy}" gives "2021", and the extension is kept, so the first name is "2021.jpg".
  EXPECT_EQ(second->newNames.first(), "2021.jpg");
}

}  // namespace
}  // namespace corvane
