/*
 * Tests the renaming preview: how counters are formatted, how BuildPreview reads the counter
 * options and names items in list order, and how it reports regex failures and changed rows. Each
 * test builds items from plain paths with Items and runs them under one fixed Context. Failures
 * are checked through the Result's error, and successes through newNames, notice and changedRows.
 * The long-list tests compare the result against ComputeNewName called item by item, so naming a
 * list in parts must match naming it one item at a time.
 */
#include "engine/preview.h"

#include "engine/new_name.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace corvane {
namespace {

// Builds a context from one UTC moment and the UTC zone, so every preview here is computed against
// the same time.
EngineContext Context() {
  return EngineContext::Fixed(QDateTime(QDate(2026, 10, 17), QTime(14, 7), QTimeZone::utc()),
                              QTimeZone::utc());
}

// Each path becomes one item through AssignPath, with nothing else set; the rows keep the order of
// the paths.
QList<TRenameItem> Items(const QStringList& paths) {
  QList<TRenameItem> items;
  for (const QString& path : paths) {
    TRenameItem item;
    AssignPath(item, path);
    items.append(item);
  }
  return items;
}

// The number is start plus index, zero-padded to the requested width after the sign and never cut
// short. For example, -2 + 2 = 0 gives "000" with no sign, and 2147483647 + 1 gives "2147483648",
// so the sum is not held in 32 bits.
TEST(FormatCounterTest, SignZerosAndFullWidth) {
  struct Case {
    int64_t start;
    int64_t index;
    int digits;
    const char* expected;
  };
  const Case cases[] = {
      {1, 0, 3, "001"},
      {1, 2, 3, "003"},
      {-5, 0, 3, "-005"},
      {-2, 2, 3, "000"},
      {1234, 0, 3, "1234"},
      {-1234, 0, 3, "-1234"},
      {0, 0, 1, "0"},
      {0, 0, 0, "0"},
      {1, 0, 10, "0000000001"},
      {std::numeric_limits<int32_t>::max(), 1, 3, "2147483648"},
      {std::numeric_limits<int32_t>::min(), 0, 3, "-2147483648"},
      {std::numeric_limits<int64_t>::min(), 0, 3, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCounter(c.start, c.index, c.digits), QString(c.expected))
        << c.start << " + " << c.index << " with " << c.digits << " digits";
  }
}

TEST(BuildPreviewTest, EmptyListGivesTheInformation) {
  Result<PreviewOutcome> outcome = BuildPreview({}, RenameOptions(), Context());
  ASSERT_TRUE(outcome.ok());
  ASSERT_TRUE(outcome->notice.has_value());
  EXPECT_EQ(outcome->notice->kind, Notice::Kind::kInformation);
  EXPECT_EQ(outcome->notice->text, "No files loaded. Add files first.");
  EXPECT_TRUE(outcome->newNames.isEmpty());
}

// The counter options are read once, with their defaults and limits, and item
// i gets the start plus i.
TEST(BuildPreviewTest, CounterRules) {
  struct Case {
    const char* label;
    const char* counterStart;
    const char* digits;
    QStringList expected;
  };
  // An unreadable start falls back to 1 and unreadable digits fall back to 3. "$10" is read as
  // hexadecimal 16. A width of 0 or less means no padding. A width of 12 gives only ten digits.
  const Case cases[] = {
      {"defaults", "1", "3", {"001", "002", "003", "004"}},
      {"start 0", "0", "3", {"000", "001", "002", "003"}},
      {"start unreadable", "abc", "3", {"001", "002", "003", "004"}},
      {"start hexadecimal", "$10", "3", {"016", "017", "018", "019"}},
      {"start negative", "-2", "3", {"-002", "-001", "000", "001"}},
      {"digits 0", "1", "0", {"1", "2", "3", "4"}},
      {"digits negative", "1", "-4", {"1", "2", "3", "4"}},
      {"digits 12", "1", "12", {"0000000001", "0000000002", "0000000003", "0000000004"}},
      {"digits unreadable", "7", "x", {"007", "008", "009", "010"}},
      {"past 32 bits", "2147483646", "3", {"2147483646", "2147483647", "2147483648", "2147483649"}},
  };
  // The names run d, c, b, a, so counters that still come out 1 to 4 show that numbering follows
  // row order and not name order.
  const QList<TRenameItem> items = Items({"/p/d.txt", "/p/c.txt", "/p/b.txt", "/p/a.txt"});
  for (const Case& c : cases) {
    RenameOptions options;
    options.pattern = "{counter}";
    // With changeExt set, the names carry no ".txt", so the counter alone is the whole new name.
    options.changeExt = true;
    options.counterStart = c.counterStart;
    options.digits = c.digits;
    Result<PreviewOutcome> outcome = BuildPreview(items, options, Context());
    ASSERT_TRUE(outcome.ok()) << c.label;
    EXPECT_FALSE(outcome->notice.has_value()) << c.label;
    EXPECT_EQ(outcome->newNames, c.expected) << c.label;
  }
}

TEST(BuildPreviewTest, NamesInListOrderEqualNamesAllowed) {
  RenameOptions options;
  options.pattern = "{counter}_{name}";
  // The find/replace runs on the patterned name: "001_b" loses "_b" and becomes "001", while
  // "002_a" has no "_b" and is kept. The extensions stay because changeExt is off.
  options.find = "_b";
  options.replace = "";
  const QList<TRenameItem> items = Items({"/p/b.txt", "/q/a.jpg", "/r/b.txt"});
  Result<PreviewOutcome> outcome = BuildPreview(items, options, Context());
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome->newNames, QStringList({"001.txt", "002_a.jpg", "003.txt"}));

  // Duplicate results such as two "same.txt" are still returned, with no error.
  options.pattern = "same";
  Result<PreviewOutcome> same = BuildPreview(items, options, Context());
  ASSERT_TRUE(same.ok());
  EXPECT_EQ(same->newNames, QStringList({"same.txt", "same.jpg", "same.txt"}));
}

// After the middle item of three is removed, the last one takes its counter.
TEST(BuildPreviewTest, CounterFollowsListPosition) {
  RenameOptions options;
  options.pattern = "{counter}-{name}";
  QList<TRenameItem> items = Items({"/p/x.txt", "/p/y.txt", "/p/z.txt"});
  items.removeAt(1);
  Result<PreviewOutcome> outcome = BuildPreview(items, options, Context());
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome->newNames, QStringList({"001-x.txt", "002-z.txt"}));
}

TEST(BuildPreviewTest, InvalidExpressionGivesErrorAndNoNames) {
  RenameOptions options;
  options.regex = true;
  options.find = "a(";
  QList<TRenameItem> items = Items({"/p/a.txt", "/p/b.txt"});
  // A NewName held from before does not survive the failure: the result carries only the error.
  items[0].NewName = "kept.txt";
  Result<PreviewOutcome> outcome = BuildPreview(items, options, Context());
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().message(),
            "Error in regular expression at offset 2: missing closing parenthesis");
}

// PCRE2 gives up on nested repetitions that fail at the end of a long name
// (its default match limit): the preview ends as for an invalid expression,
// naming the file, instead of taking the name as unmatched.
TEST(BuildPreviewTest, ExpressionTooComplexForAFileGivesErrorNamingIt) {
  RenameOptions options;
  options.regex = true;
  // Nested repetition against 400 'a's followed by '!' fails only after heavy backtracking. The
  // short first file matches quickly, so the error names the long file.
  options.find = "(a+)+$";
  options.replace = "x";
  const QString hopeless = "/p/" + QString(400, u'a') + "!.txt";
  Result<PreviewOutcome> outcome =
      BuildPreview(Items({"/p/aaa.txt", hopeless, "/p/b.txt"}), options, Context());
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().code(), Error::Code::kRegex);
  EXPECT_EQ(outcome.error().message(), "Regular expression too complex for " + hopeless);
  EXPECT_EQ(outcome.error().text(), "Regular expression too complex for %s");
  EXPECT_EQ(outcome.error().args(), QStringList({hopeless}));
}

TEST(BuildPreviewTest, ReportsTheRowsWhoseNameChanged) {
  RenameOptions options;
  // In this test, caseMode 2 gives upper-cased names. A row counts as changed when its new name
  // differs from the NewName it holds: row 0 already holds "A.txt", so only rows 1 and 2 change.
  options.caseMode = 2;
  QList<TRenameItem> items = Items({"/p/a.txt", "/p/b.txt", "/p/c.txt"});
  items[0].NewName = "A.txt";
  items[2].NewName = "old.txt";
  Result<PreviewOutcome> outcome = BuildPreview(items, options, Context());
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome->newNames, QStringList({"A.txt", "B.txt", "C.txt"}));
  EXPECT_EQ(outcome->changedRows, QList<qsizetype>({1, 2}));
}

// A list long enough to be computed in two halves at once is named as one
// item after another would be: each name, its counter, and the rows that
// changed, in order across the halves.
TEST(BuildPreviewTest, ALongListIsNamedAsItemByItem) {
  RenameOptions options;
  options.pattern = "{name}-{counter}";
  options.caseMode = 2;
  QStringList paths;
  for (int i = 0; i < 10000; ++i) paths << QString("/p/file_%1.txt").arg(i);
  QList<TRenameItem> items = Items(paths);
  QStringList expected;
  QList<qsizetype> expectedChanged;
  // Every third item is given its expected name in advance, so only the other rows should be
  // reported as changed.
  for (qsizetype i = 0; i < items.size(); ++i) {
    expected << *ComputeNewName(items[i], options, FormatCounter(1, i, 3), Context());
    if (i % 3 == 0) {
      items[i].NewName = expected.last();
    } else {
      expectedChanged << i;
    }
  }
  Result<PreviewOutcome> outcome = BuildPreview(items, options, Context());
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome->newNames, expected);
  EXPECT_EQ(outcome->changedRows, expectedChanged);
}

// Whichever half fails, the error names the first file of the list that failed.
TEST(BuildPreviewTest, ALongListReportsItsFirstFileTooComplex) {
  RenameOptions options;
  options.regex = true;
  options.find = "(a+)+$";
  options.replace = "x";
  // In the first set, one hopeless name is near the start and one near the end. In the second set,
  // both are late in the list. In each set, the error must name the lower row.
  const qsizetype kHopelessSets[][2] = {{100, 9000}, {7000, 9000}};
  for (const auto& hopeless : kHopelessSets) {
    QStringList paths;
    for (int i = 0; i < 10000; ++i) paths << QString("/p/%1.txt").arg(i);
    for (const qsizetype at : hopeless)
      paths[at] = QString("/p/%1").arg(at) + QString(400, u'a') + "!";
    Result<PreviewOutcome> outcome = BuildPreview(Items(paths), options, Context());
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().args(), QStringList({paths[hopeless[0]]})) << hopeless[0];
  }
}

}  // namespace
}  // namespace corvane
