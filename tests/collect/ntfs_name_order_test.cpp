#include "collect/ntfs_name_order.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>

#include "collect/folder_scan.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TempFolder;

struct NameCase {
  const char* why;
  const char16_t* left;
  const char16_t* right;
  int expected;  // the sign of the comparison
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.why; }

class NtfsNameOrderTest : public ::testing::TestWithParam<NameCase> {};

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

TEST_P(NtfsNameOrderTest, ComparesUpperCasedUnitsThenRawUnits) {
  const NameCase& c = GetParam();
  const QString left = QString::fromUtf16(c.left);
  const QString right = QString::fromUtf16(c.right);
  EXPECT_EQ(Sign(CompareInNtfsOrder(left, right)), c.expected);
  EXPECT_EQ(Sign(CompareInNtfsOrder(right, left)), -c.expected);
  EXPECT_EQ(ComesFirstInNtfsOrder(left, right), c.expected < 0);
  // A sort's key, taken past a beginning both names share: where the keys
  // differ, they order the names alike.
  const qsizetype shared =
      std::mismatch(left.begin(), left.end(), right.begin(), right.end()).first - left.begin();
  for (const qsizetype from : {qsizetype(0), shared}) {
    const uint64_t l = NtfsOrderKey(left, from);
    const uint64_t r = NtfsOrderKey(right, from);
    if (l != r) {
      EXPECT_EQ(l < r ? -1 : 1, c.expected) << "keys from " << from;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NtfsNameOrderTest,
    ::testing::Values(
        NameCase{"letter case is ignored first", u"a.txt", u"B.txt", -1},
        NameCase{"names equal without case fall back to raw units", u"A.txt", u"a.txt", -1},
        NameCase{"the same name", u"same", u"same", 0},
        NameCase{"underscore sorts after upper-cased letters", u"_x", u"a", 1},
        NameCase{"a prefix comes first", u"ab", u"abc", -1},
        NameCase{"digits compare as units, not numbers", u"IMG_10", u"IMG_2", -1},
        NameCase{"a long shared beginning, then units", u"name_000001.dat", u"name_000002.dat", -1},
        NameCase{"case differs early, letters decide late", u"holiday photo b", u"HOLIDAY PHOTO A",
                 1},
        NameCase{"equal without case over a long name", u"HOLIDAY PHOTO A", u"holiday photo a", -1},
        NameCase{"an accented letter is upper-cased alone", u"\u00e9", u"\u00c9", 1},
        NameCase{"an accented letter sorts after Z", u"\u00e9", u"Z", 1},
        NameCase{"sharp s has no one-unit capital", u"\u00df", u"SS", 1},
        NameCase{"dotless i upper-cases to I", u"\u0131", u"J", -1},
        NameCase{"surrogates stay as they are", u"\U00010428", u"\U00010400", 1},
        NameCase{"a surrogate sorts below the private use area", u"\U0001F600", u"\uE000", -1}));

// The sort that orders a folder eight units at a time gives the order that
// comparing whole names gives: names built from a few pieces share long
// beginnings, end at every place of an eight-unit step, and differ in case
// alone or not at all.
TEST(NtfsOrderTest, SortsAsComparingWholeNamesDoes) {
  const QStringList pieces = {"",
                              "a",
                              "A",
                              "ab",
                              "aB",
                              "abc",
                              "_",
                              "0",
                              "0000",
                              "x.",
                              QStringLiteral(u"\u00e9"),
                              QStringLiteral(u"\u00c9"),
                              "Z",
                              "IMG_00",
                              "img_",
                              "dat"};
  // Once as they are, and once with a beginning that all of them share.
  for (const QString shared : {"", "IMG_"}) {
    QStringList names;
    for (const QString& first : pieces) {
      for (const QString& second : pieces) {
        for (const QString& third : pieces) names << shared + first + second + third;
      }
    }
    names.removeAll(QString());
    std::vector<QStringView> views(names.begin(), names.end());
    QStringList sorted;
    for (const uint32_t i : NtfsOrder(views)) sorted << names[i];
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return ComesFirstInNtfsOrder(a, b); });
    EXPECT_EQ(sorted, expected) << "sharing " << shared.toStdString();
  }
  EXPECT_TRUE(NtfsOrder({}).empty());
}

// On Windows the listing's own order is kept, which no literal can give.
#ifndef Q_OS_WIN
TEST(FolderInNtfsOrderTest, AFolderAndItsSubfoldersAreWalkedInNtfsOrder) {
  TempFolder dir;
  dir.Create({"b.txt", "_x", "a.txt", "A.txt", "Sub/z", "Sub/Y", "sub2/1"});
  // Names sharing a beginning, which the sort passes over.
  dir.Create({"t/name_x1", "t/name_X0", "t/name_x0", "t/name_", "t/name_\u00e9"});
  const QStringList files = CollectFolderFiles(dir.path(), true, RealFileSystem());
  QStringList relative;
  for (const QString& file : files) relative << file.mid(dir.path().size() + 1);
  EXPECT_EQ(relative, QStringList({"A.txt", "a.txt", "b.txt", "Sub/Y", "Sub/z", "sub2/1", "t/name_",
                                   "t/name_X0", "t/name_x0", "t/name_x1", "t/name_\u00e9", "_x"}));
}

// A folder large enough that its paths are made on two threads comes out
// whole and in order.
TEST(FolderInNtfsOrderTest, ALargeFolderComesOutWholeInNtfsOrder) {
  TempFolder dir;
  QStringList names;
  for (int i = 0; i < 5000; ++i) names << QString(i % 2 ? "img_%1.jpg" : "IMG_%1.JPG").arg(i / 2);
  dir.Create(names);
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return ComesFirstInNtfsOrder(a, b); });
  QStringList expected;
  for (const QString& name : names) expected << dir.path() + "/" + name;
  EXPECT_EQ(CollectFolderFiles(dir.path(), false, RealFileSystem()), expected);
}
#endif

}  // namespace
}  // namespace corvane
