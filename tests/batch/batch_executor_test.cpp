/*
 * Runs ExecuteBatch and UndoLastRename against real files in a temporary folder, then checks the
 * files, the returned outcome and the undo log's exact bytes. BatchTest keeps the log at a fixed
 * path inside that folder, which is why most listings include an "appdata" entry. Run drives a
 * batch on the real file system and leaves the stop, progress and update arguments at their
 * defaults. Failures come from file systems that wrap the real one: FaultInjectingFileSystem fails
 * chosen operations, and the subclasses here read the log or kill the process when a move starts.
 * Statuses and notices are compared as strings, so a mismatch prints readable text.
 */
#include "batch/batch_executor.h"
#include "support/fault_injecting_file_system.h"

#include "base/format.h"
#include "batch/undo.h"
#include "batch/undo_log.h"
#include "batch_test_support.h"
#include "support/completed_text.h"
#include "support/temp_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace corvane {
namespace {

using testing::CompletedText;
using testing::Item;
using testing::LogBytes;
using testing::Options;

const char kLogRelative[] = "appdata/Larkwell/Corvane/last_rename.csv";
// A fixed UTC time far from the present, so a touched file's new time cannot be mistaken for it.
const QDateTime kOldTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

class BatchTest : public ::testing::Test {
 protected:
  QString P(const QString& relative) const { return dir_.file(relative); }
  QString LogPath() const { return dir_.file(kLogRelative); }
  QString LogFolder() const { return dir_.file("appdata/Larkwell/Corvane"); }
  QByteArray LogOnDisk() const { return dir_.Read(kLogRelative); }
  // These bytes cannot be a log a batch writes, so a later check can tell whether the earlier log
  // was kept or replaced.
  void PutEarlierLog() const { dir_.Create({kLogRelative}, "earlier log"); }

  BatchOutcome Run(const QList<TRenameItem>& items, const RenameOptions& options) {
    return ExecuteBatch(items, options, RealFileSystem(), LogPath());
  }

  testing::TempFolder dir_;
};

// Gives the notice's format text with its placeholders unfilled, so a test can compare it with the
// English source text.
QString Text(const std::optional<Notice>& notice) {
  return notice ? notice->text : QStringLiteral("(none)");
}
QString Filled(const std::optional<Notice>& notice) {
  return notice ? FormatText(notice->text, notice->args) : QStringLiteral("(none)");
}
// A status becomes "(ok)" or its error message.
QString Text(const Status& s) { return s.ok() ? QStringLiteral("(ok)") : s.error().message(); }

TEST_F(BatchTest, RenameInPlaceUpdatesItemsAndWritesTheExactLog) {
  dir_.Create({"a.txt"}, "A");
  dir_.Create({"b.dat"}, "B");
  PutEarlierLog();
  const BatchOutcome out = Run({Item(P("a.txt"), "x.md"), Item(P("b.dat"), "y")},
                               Options(BatchMode::RenameInPlace, ConflictMode::AutoNumber));
  EXPECT_EQ(Text(out.status), "(ok)");
  // The information notice names the log's folder.
  EXPECT_EQ(Filled(out.notice), CompletedText(LogFolder()));
  EXPECT_EQ(out.notice->kind, Notice::Kind::kInformation);
  EXPECT_EQ(dir_.List(), QStringList({"appdata", "x.md", "y"}));
  EXPECT_EQ(dir_.Read("x.md"), "A");
  ASSERT_EQ(out.updates.size(), 2);
  EXPECT_EQ(out.updates[0].index, 0);
  EXPECT_EQ(out.updates[0].newPath, P("x.md"));
  EXPECT_EQ(out.updates[1].index, 1);
  EXPECT_EQ(out.updates[1].newPath, P("y"));
  // The earlier log is replaced in full by a log of this batch's two operations.
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("a.txt"), P("x.md")}, {P("b.dat"), P("y")}}));
  // Beside the log, which file each operation left at its target.
  EXPECT_EQ(dir_.List("appdata/Larkwell/Corvane"),
            QStringList({"last_rename.csv", "last_rename.csv.lock", "last_rename.ids"}));
}

// A caller that drops its items gets the same batch and log, without the
// list of where each file went.
TEST_F(BatchTest, UpdatesNotListedLeaveTheBatchAndItsLogAsTheyAre) {
  dir_.Create({"a.txt", "b.dat"});
  const BatchOutcome out =
      ExecuteBatch({Item(P("a.txt"), "x.md"), Item(P("b.dat"), "y")},
                   Options(BatchMode::RenameInPlace, ConflictMode::AutoNumber), RealFileSystem(),
                   LogPath(), nullptr, nullptr, ItemUpdates::kNotListed);
  // With kNotListed, only the updates list differs from a plain run: the files, the notice and the
  // log stay the same.
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(Filled(out.notice), CompletedText(LogFolder()));
  EXPECT_EQ(dir_.List(), QStringList({"appdata", "x.md", "y"}));
  EXPECT_TRUE(out.updates.isEmpty());
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("a.txt"), P("x.md")}, {P("b.dat"), P("y")}}));
}

TEST_F(BatchTest, CopyIntoTrimmedDestinationThatIsCreated) {
  dir_.Create({"a.txt"}, "A");
  const BatchOutcome out =
      Run({Item(P("a.txt"), "b.txt")},
          Options(BatchMode::CopyToFolder, ConflictMode::Skip, " \t" + P("out/deep") + "  \n"));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.Read("out/deep/b.txt"), "A");
  EXPECT_EQ(dir_.Read("a.txt"), "A");
  // A copy leaves the item's own file where it was, so no item gets a new path.
  EXPECT_TRUE(out.updates.isEmpty());
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("a.txt"), P("out/deep/b.txt")}}));
}

TEST_F(BatchTest, MoveUpdatesItemsToTheDestination) {
  dir_.Create({"src/a.txt"}, "A");
  const BatchOutcome out = Run({Item(P("src/a.txt"), "b.txt")},
                               Options(BatchMode::MoveToFolder, ConflictMode::Skip, P("out")));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_FALSE(dir_.Exists("src/a.txt"));
  EXPECT_EQ(dir_.Read("out/b.txt"), "A");
  ASSERT_EQ(out.updates.size(), 1);
  EXPECT_EQ(out.updates[0].newPath, P("out/b.txt"));
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("src/a.txt"), P("out/b.txt")}}));
}

// One item a.txt ("A") meets an existing b.txt ("B"), or with copy and move an
// existing out/b.txt ("B"); "b (1).txt" ("N") is taken too.
struct ConflictCase {
  const char* name;
  BatchMode mode;
  // The rule is a plain int so that values outside the enum can be passed. The expected files show
  // the meanings: 0 skips, 1 overwrites, 2 numbers, and 3, 7 and -1 fail with an error.
  int conflict;
  // Only files appear here: the expected lists have no entry for the appdata or out folders.
  QStringList expectedFiles;  // name=content, sorted, under the test folder
  const char* logTarget;      // nullptr: header only
  const char* error;          // nullptr: completes
};

// gtest prints a failing parameter by its case name instead of by its bytes.
void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.name; }

class ConflictTest : public BatchTest, public ::testing::WithParamInterface<ConflictCase> {};

QStringList FilesWithContent(const testing::TempFolder& dir, const QString& sub) {
  QStringList out;
  for (const QString& name : dir.List(sub)) {
    const QString relative = sub.isEmpty() ? name : sub + "/" + name;
    if (dir.Exists(relative)) out << relative + "=" + dir.Read(relative);
  }
  return out;
}

TEST_P(ConflictTest, AppliesTheRule) {
  const ConflictCase& c = GetParam();
  const bool inPlace = c.mode == BatchMode::RenameInPlace;
  // In place, the taken names sit beside a.txt. For copy and move they sit in out/, which the
  // options name as the destination.
  const QString folder = inPlace ? QString() : QStringLiteral("out/");
  dir_.Create({"a.txt"}, "A");
  dir_.Create({folder + "b.txt"}, "B");
  dir_.Create({folder + "b (1).txt"}, "N");
  RenameOptions options = Options(c.mode, ConflictMode::Skip, P("out"));
  // The options start from Skip and then take the raw rule of the case.
  options.conflict = c.conflict;
  const BatchOutcome out = Run({Item(P("a.txt"), "b.txt")}, options);
  EXPECT_EQ(Text(out.status), c.error ? QString(c.error) : "(ok)");
  QStringList files = FilesWithContent(dir_, "") + FilesWithContent(dir_, "out");
  EXPECT_EQ(files, c.expectedFiles);
  if (c.error) {
    // An invalid rule fails before any log is written, so no log file exists at all.
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    return;
  }
  QList<UndoLogEntry> expectedLog;
  // The trash path depends on the user's trash, so it is read back from the log and only its
  // ending is checked.
  if (c.conflict == int(ConflictMode::Overwrite)) {
    // The replaced file's move into the trash comes first, logged like any other.
    const QList<UndoLogEntry> log = ParseUndoLog(LogOnDisk());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0].oldPath, P(folder + "b.txt"));
    EXPECT_TRUE(log[0].newPath.endsWith("/Trash/files/b.txt")) << log[0].newPath.toStdString();
    expectedLog << log[0];
  }
  // A case with no log target, such as Skip, expects a log holding only its header.
  if (c.logTarget) expectedLog << UndoLogEntry{P("a.txt"), P(c.logTarget)};
  EXPECT_EQ(ParseUndoLog(LogOnDisk()), expectedLog);
  // The undo brings back every file, the one Overwrite replaced included.
  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath()).status), "(ok)");
  files = FilesWithContent(dir_, "") + FilesWithContent(dir_, "out");
  // Each case returns to its starting layout. For Overwrite, that means b.txt=B comes back out of
  // the trash.
  EXPECT_EQ(files, QStringList({"a.txt=A", folder + "b (1).txt=N", folder + "b.txt=B"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ConflictTest,
    ::testing::Values(ConflictCase{"InPlaceSkip",
                                   BatchMode::RenameInPlace,
                                   0,
                                   {"a.txt=A", "b (1).txt=N", "b.txt=B"},
                                   nullptr,
                                   nullptr},
                      ConflictCase{"InPlaceOverwrite",
                                   BatchMode::RenameInPlace,
                                   1,
                                   {"b (1).txt=N", "b.txt=A"},
                                   "b.txt",
                                   nullptr},
                      ConflictCase{"InPlaceAutoNumber",
                                   BatchMode::RenameInPlace,
                                   2,
                                   {"b (1).txt=N", "b (2).txt=A", "b.txt=B"},
                                   "b (2).txt",
                                   nullptr},
                      ConflictCase{"InPlaceInvalidRule",
                                   BatchMode::RenameInPlace,
                                   7,
                                   {"a.txt=A", "b (1).txt=N", "b.txt=B"},
                                   nullptr,
                                   "The specified file already exists"},
                      ConflictCase{"CopySkip",
                                   BatchMode::CopyToFolder,
                                   0,
                                   {"a.txt=A", "out/b (1).txt=N", "out/b.txt=B"},
                                   nullptr,
                                   nullptr},
                      ConflictCase{"CopyOverwrite",
                                   BatchMode::CopyToFolder,
                                   1,
                                   {"a.txt=A", "out/b (1).txt=N", "out/b.txt=A"},
                                   "out/b.txt",
                                   nullptr},
                      ConflictCase{"CopyAutoNumber",
                                   BatchMode::CopyToFolder,
                                   2,
                                   {"a.txt=A", "out/b (1).txt=N", "out/b (2).txt=A", "out/b.txt=B"},
                                   "out/b (2).txt",
                                   nullptr},
                      ConflictCase{"CopyInvalidRule",
                                   BatchMode::CopyToFolder,
                                   -1,
                                   {"a.txt=A", "out/b (1).txt=N", "out/b.txt=B"},
                                   nullptr,
                                   "The specified file already exists"},
                      ConflictCase{"MoveSkip",
                                   BatchMode::MoveToFolder,
                                   0,
                                   {"a.txt=A", "out/b (1).txt=N", "out/b.txt=B"},
                                   nullptr,
                                   nullptr},
                      ConflictCase{"MoveOverwrite",
                                   BatchMode::MoveToFolder,
                                   1,
                                   {"out/b (1).txt=N", "out/b.txt=A"},
                                   "out/b.txt",
                                   nullptr},
                      ConflictCase{"MoveAutoNumber",
                                   BatchMode::MoveToFolder,
                                   2,
                                   {"out/b (1).txt=N", "out/b (2).txt=A", "out/b.txt=B"},
                                   "out/b (2).txt",
                                   nullptr},
                      ConflictCase{"MoveInvalidRule",
                                   BatchMode::MoveToFolder,
                                   3,
                                   {"a.txt=A", "out/b (1).txt=N", "out/b.txt=B"},
                                   nullptr,
                                   "The specified file already exists"}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return info.param.name; });

// The first item takes report.txt, so the second meets it as a conflict and gets " (1)" before the
// extension.
TEST_F(BatchTest, TwoItemsWithOneNewNameAreNumbered) {
  dir_.Create({"a.txt", "b.txt"});
  const BatchOutcome out = Run({Item(P("a.txt"), "report.txt"), Item(P("b.txt"), "report.txt")},
                               Options(BatchMode::RenameInPlace, ConflictMode::AutoNumber));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"appdata", "report (1).txt", "report.txt"}));
  EXPECT_EQ(LogOnDisk(),
            LogBytes({{P("a.txt"), P("report.txt")}, {P("b.txt"), P("report (1).txt")}}));
}

// Items run in order: when a.txt is renamed, b.txt still exists, so a.txt becomes "b (1).txt".
// Then the name a.txt is free for b.txt.
TEST_F(BatchTest, SwapIsNumberedAndUndoneCompletely) {
  dir_.Create({"a.txt"}, "A");
  dir_.Create({"b.txt"}, "B");
  const BatchOutcome out = Run({Item(P("a.txt"), "b.txt"), Item(P("b.txt"), "a.txt")},
                               Options(BatchMode::RenameInPlace, ConflictMode::AutoNumber));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.Read("b (1).txt"), "A");
  EXPECT_EQ(dir_.Read("a.txt"), "B");
  EXPECT_FALSE(dir_.Exists("b.txt"));

  const UndoOutcome undo = UndoLastRename(RealFileSystem(), LogPath());
  EXPECT_EQ(Text(undo.status), "(ok)");
  EXPECT_EQ(dir_.Read("a.txt"), "A");
  EXPECT_EQ(dir_.Read("b.txt"), "B");
  EXPECT_EQ(dir_.List(), QStringList({"a.txt", "appdata", "b.txt"}));
}

// The undo must move a.txt back to c.txt before it moves b.txt to a.txt, or the name a.txt would
// still be taken.
TEST_F(BatchTest, ChainIsUndoneNewestFirst) {
  dir_.Create({"a.txt"}, "A");
  dir_.Create({"c.txt"}, "C");
  const BatchOutcome out = Run({Item(P("a.txt"), "b.txt"), Item(P("c.txt"), "a.txt")},
                               Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.Read("b.txt"), "A");
  EXPECT_EQ(dir_.Read("a.txt"), "C");
  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath()).status), "(ok)");
  EXPECT_EQ(dir_.Read("a.txt"), "A");
  EXPECT_EQ(dir_.Read("c.txt"), "C");
  EXPECT_FALSE(dir_.Exists("b.txt"));
}

// Nothing is done, yet the earlier log is still replaced: the log now holds only its header line.
TEST_F(BatchTest, SkipWithEveryTargetTakenReplacesTheLogWithItsHeader) {
  dir_.Create({"a.txt", "b.txt", "x.txt", "y.txt"});
  PutEarlierLog();
  const BatchOutcome out = Run({Item(P("a.txt"), "x.txt"), Item(P("b.txt"), "y.txt")},
                               Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Filled(out.notice), CompletedText(LogFolder()));
  EXPECT_EQ(LogOnDisk(), "\xEF\xBB\xBFOriginal,New\r\n");
  EXPECT_TRUE(out.updates.isEmpty());
}

// Run in place with an unchanged name, nothing happens and the log is header only.
TEST_F(BatchTest, UnchangedNamePassesOverAndTheFileMeetsItselfInItsOwnFolder) {
  dir_.Create({"a.txt"}, "A");
  const QList<TRenameItem> items = {Item(P("a.txt"), "a.txt")};
  BatchOutcome out = Run(items, Options(BatchMode::RenameInPlace, ConflictMode::Overwrite));
  EXPECT_EQ(LogOnDisk(), LogBytes({}));
  // Overwrite must not delete the file that is the source itself.
  for (ConflictMode rule : {ConflictMode::Skip, ConflictMode::Overwrite}) {
    for (BatchMode mode : {BatchMode::CopyToFolder, BatchMode::MoveToFolder}) {
      out = Run(items, Options(mode, rule, dir_.path()));
      EXPECT_EQ(Text(out.status), "(ok)");
      EXPECT_EQ(dir_.Read("a.txt"), "A");
      EXPECT_EQ(LogOnDisk(), LogBytes({}));
    }
  }
  // AutoNumber treats the file's own name as taken, so moving it into its own folder gives "a
  // (1).txt", and that move is logged.
  out = Run(items, Options(BatchMode::MoveToFolder, ConflictMode::AutoNumber, dir_.path()));
  EXPECT_EQ(dir_.List(), QStringList({"a (1).txt", "appdata"}));
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("a.txt"), P("a (1).txt")}}));
}

TEST_F(BatchTest, CaseOnlyRenameIsCarriedOutAndUndone) {
  dir_.Create({"File.TXT"}, "F");
  const BatchOutcome out = Run({Item(P("File.TXT"), "file.txt")},
                               Options(BatchMode::RenameInPlace, ConflictMode::Overwrite));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"appdata", "file.txt"}));
  // The log records the old and new spellings as two different paths, and the undo brings back
  // File.TXT.
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("File.TXT"), P("file.txt")}}));
  ASSERT_EQ(out.updates.size(), 1);
  EXPECT_EQ(out.updates[0].newPath, P("file.txt"));
  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath()).status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"File.TXT", "appdata"}));
}

TEST_F(BatchTest, TouchSetsTheModifiedTimeAndKeepsCreationTime) {
  dir_.Create({"a.txt", "b.txt"});
  ASSERT_TRUE(RealFileSystem().SetLastWriteTime(P("a.txt"), kOldTime).ok());
  ASSERT_TRUE(RealFileSystem().SetLastWriteTime(P("b.txt"), kOldTime).ok());
  const QDateTime born = QFileInfo(P("a.txt")).birthTime();
  TRenameItem item = Item(P("a.txt"), "c.txt");
  item.ModifiedUtc = kOldTime;
  RenameOptions options = Options(BatchMode::RenameInPlace, ConflictMode::Skip);
  options.touchModifiedNow = true;
  // One second earlier than now, which leaves room for the stored time's precision.
  const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
  const BatchOutcome out = Run({item}, options);
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_GE(QFileInfo(P("c.txt")).lastModified().toUTC(), start);
  EXPECT_EQ(QFileInfo(P("b.txt")).lastModified().toUTC(), kOldTime);  // not in the batch
  // The creation time is checked only where the file system reports one.
  if (born.isValid()) {
    EXPECT_EQ(QFileInfo(P("c.txt")).birthTime(), born);
  }
}

TEST_F(BatchTest, MissingPreviewStopsThereAndKeepsTheLogOfWhatWasDone) {
  dir_.Create({"1", "2", "3", "4", "5"});
  PutEarlierLog();
  QList<TRenameItem> items;
  for (const char* n : {"1", "2", "3", "4", "5"}) items << Item(P(n), QString(n) + ".new");
  // The third item has no new name, so the batch stops there.
  items[2].NewName.clear();
  const BatchOutcome out = Run(items, Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(Text(out.notice), "Please build preview first (click \"Preview Result\" button).");
  EXPECT_EQ(out.notice->kind, Notice::Kind::kWarning);
  // Items 1 and 2 are done, and items 3 to 5 are left as they were.
  EXPECT_EQ(dir_.List(), QStringList({"1.new", "2.new", "3", "4", "5", "appdata"}));
  EXPECT_EQ(out.updates.size(), 2);
  // The earlier log is replaced by a log of the two operations that were done, even though the
  // batch ended with a warning.
  EXPECT_EQ(LogOnDisk(), LogBytes({{P("1"), P("1.new")}, {P("2"), P("2.new")}}));
}

// The new log is in place before the first move; when that move fails and
// nothing was done, the earlier log is put back byte for byte.
TEST_F(BatchTest, FirstOperationFailingPutsTheEarlierLogBack) {
  dir_.Create({"b"});
  // The earlier log is more than 70 KiB long, and all of it must come back byte for byte.
  const QByteArray earlier = LogBytes({{P("x"), P("y")}}) + QByteArray(70 * 1024, '#');
  dir_.Create({kLogRelative}, earlier);
  // The first source does not exist, so the batch stops before it reaches b.
  const BatchOutcome out = Run({Item(P("gone"), "c"), Item(P("b"), "d")},
                               Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Text(out.status), "The specified file was not found");
  EXPECT_EQ(dir_.List(), QStringList({"appdata", "b"}));
  EXPECT_EQ(LogOnDisk(), earlier);
  // No ".ids" file is left after a batch that did nothing.
  EXPECT_EQ(dir_.List("appdata/Larkwell/Corvane"),
            QStringList({"last_rename.csv", "last_rename.csv.lock"}));
}

TEST_F(BatchTest, StopBeforeAnyOperationKeepsTheEarlierLog) {
  dir_.Create({"a", "b"});
  PutEarlierLog();
  // A batch stopped by a missing preview: the log is not checked until after the next run.
  BatchOutcome out = Run({Item(P("a"), "")}, Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Text(out.notice), "Please build preview first (click \"Preview Result\" button).");
  // Every target is taken under Skip, so nothing is done, yet the log becomes header only.
  out = Run({Item(P("a"), "b")}, Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Filled(out.notice), CompletedText(LogFolder()));
  EXPECT_EQ(LogOnDisk(), LogBytes({}));
  PutEarlierLog();
  // An empty item list completes but keeps the earlier log as it was.
  out = Run({}, Options(BatchMode::RenameInPlace, ConflictMode::Skip));
  EXPECT_EQ(Filled(out.notice), CompletedText(LogFolder()));
  EXPECT_EQ(LogOnDisk(), "earlier log");
  EXPECT_EQ(dir_.List("appdata/Larkwell/Corvane"),
            QStringList({"last_rename.csv", "last_rename.csv.lock"}));
}

// What a progress dialog or line hears: after each file done, how many of
// the items are through; and a stop asked for from there (a Cancel button)
// ends the batch after that file, leaving an undo that brings every file back.
class RecordingProgress : public ProgressReport {
 public:
  void Advanced(qsizetype done, qsizetype total) override {
    heard.append(QString("%1/%2").arg(done).arg(total));
    // `stopAfter` at 0 never requests a stop. Otherwise the stop is requested from inside the
    // report for the file that reaches that count.
    if (stopAfter && done == stopAfter) stop.Request(1);
  }
  QStringList heard;
  qsizetype stopAfter = 0;
  StopRequest stop;
};

TEST_F(BatchTest, ProgressIsHeardAfterEachFileAndCanStopTheBatch) {
  dir_.Create({"a", "b", "c", "d", "e", "taken"});
  const QList<TRenameItem> items = {Item(P("a"), "A"), Item(P("b"), "taken"), Item(P("c"), "C"),
                                    Item(P("d"), "D"), Item(P("e"), "E")};
  const RenameOptions options = Options(BatchMode::RenameInPlace, ConflictMode::Skip);
  RecordingProgress all;
  EXPECT_EQ(Text(ExecuteBatch(items, options, RealFileSystem(), LogPath(), nullptr, &all).status),
            "(ok)");
  // b is skipped because its target is taken, so no report comes for it, and the count goes
  // straight from 1/5 to 3/5.
  EXPECT_EQ(all.heard, QStringList({"1/5", "3/5", "4/5", "5/5"}));
  RecordingProgress undone;
  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath(), nullptr, &undone).status), "(ok)");
  // The log holds four operations, so the undo reports against a total of 4.
  EXPECT_EQ(undone.heard, QStringList({"1/4", "2/4", "3/4", "4/4"}));

  RecordingProgress cancelling;
  cancelling.stopAfter = 3;
  const BatchOutcome out =
      ExecuteBatch(items, options, RealFileSystem(), LogPath(), &cancelling.stop, &cancelling);
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(Text(out.notice),
            "Batch stopped after %d of %d files. The undo log holds what was done.");
  EXPECT_EQ(out.notice->args, QStringList({"3", "5"}));
  // The stop came after the third item: a and c were renamed, b was skipped, and d and e were left
  // untouched.
  EXPECT_EQ(dir_.List(), QStringList({"A", "C", "appdata", "b", "d", "e", "taken"}));
  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath()).status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata", "b", "c", "d", "e", "taken"}));
}

TEST_F(BatchTest, RefusalsBeforeStarting) {
  dir_.Create({"a"});
  PutEarlierLog();
  struct Case {
    const char* name;
    RenameOptions options;
    const char* notice;
  };
  RenameOptions noMode = Options(BatchMode::RenameInPlace, ConflictMode::Skip);
  // -1 is not a batch mode.
  noMode.batchMode = -1;
  const Case cases[] = {
      {"no batch mode", noMode, "Please select a batch mode."},
      {"copy without destination", Options(BatchMode::CopyToFolder, ConflictMode::Skip, " \t "),
       "Please select a destination folder for Copy/Move mode."},
      {"move without destination", Options(BatchMode::MoveToFolder, ConflictMode::Skip),
       "Please select a destination folder for Copy/Move mode."},
  };
  for (const Case& c : cases) {
    const BatchOutcome out = Run({Item(P("a"), "b")}, c.options);
    EXPECT_EQ(Text(out.notice), c.notice) << c.name;
    EXPECT_EQ(out.notice->kind, Notice::Kind::kWarning) << c.name;
    EXPECT_EQ(dir_.List(), QStringList({"a", "appdata"})) << c.name;
    // Each refusal leaves both the files and the earlier log untouched.
    EXPECT_EQ(LogOnDisk(), "earlier log") << c.name;
  }
}

TEST_F(BatchTest, PathTheLogCannotHoldStopsBeforeTheFileIsTouched) {
  for (const char* name : {"say \"hi\"", "two\nlines", "cr\r"}) {
    // Each name gets a fresh folder, and the log sits at that folder's root, so the lock and ids
    // files show up in its listing.
    testing::TempFolder dir;
    dir.Create({"first", name});
    const QString log = dir.file("log.csv");
    const BatchOutcome out =
        ExecuteBatch({Item(dir.file("first"), "done"), Item(dir.file(name), "plain")},
                     Options(BatchMode::RenameInPlace, ConflictMode::Skip), RealFileSystem(), log);
    // The first item is renamed and logged, then the second item's path is refused before its file
    // is moved.
    EXPECT_EQ(Text(out.status), "Invalid characters in path") << name;
    QStringList expected = {"done", "log.csv", "log.csv.lock", "log.ids", name};
    QStringList listed = dir.List();
    // Both lists are sorted before the comparison, so the order in which List returns names does
    // not matter.
    expected.sort();
    listed.sort();
    EXPECT_EQ(listed, expected) << name;
    EXPECT_EQ(dir.Read("log.csv"), LogBytes({{dir.file("first"), dir.file("done")}})) << name;
  }
}

TEST_F(BatchTest, FailedOperationKeepsItsPartialLogAndUndoRestoresAll) {
  dir_.Create({"a"}, "A");
  dir_.Create({"b"}, "B");
  dir_.Create({"c"}, "C");
  PutEarlierLog();
  FaultInjectingFileSystem fs(RealFileSystem());
  fs.AddFault(FileOp::kMoveFile, P("c"));
  const BatchOutcome out =
      ExecuteBatch({Item(P("a"), "a2"), Item(P("b"), "b2"), Item(P("c"), "c2")},
                   Options(BatchMode::RenameInPlace, ConflictMode::Skip), fs, LogPath());
  // The injected fault on moving c surfaces as "Access is denied", and the batch ends with no
  // notice.
  EXPECT_EQ(Text(out.status), "Access is denied");
  EXPECT_EQ(Text(out.notice), "(none)");
  EXPECT_EQ(out.updates.size(), 2);
  EXPECT_EQ(dir_.List(), QStringList({"a2", "appdata", "b2", "c"}));
  // The lines of what was done, then the zero bytes reserved for the rest.
  const QByteArray log = LogOnDisk();
  const QByteArray lines = LogBytes({{P("a"), P("a2")}, {P("b"), P("b2")}});
  EXPECT_TRUE(log.startsWith(lines));
  EXPECT_EQ(log.mid(lines.size()), QByteArray(log.size() - lines.size(), '\0'));

  const UndoOutcome undo = UndoLastRename(RealFileSystem(), LogPath());
  EXPECT_EQ(Text(undo.status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata", "b", "c"}));
  EXPECT_EQ(dir_.Read("b"), "B");
}

// Without a trash, Overwrite sets the replaced file aside under a hidden name,
// logged, and deletes it once the new file stands in its place. When the move
// fails the replaced file goes back and nothing stays logged.
TEST_F(BatchTest, OverwriteWithoutTrashSetsAsideThenDiscardsOrPutsBack) {
  dir_.Create({"a"}, "A");
  dir_.Create({"b"}, "B");
  FaultInjectingFileSystem fs(RealFileSystem());
  // There is no trash for b. The move of a fails on this first run only, since the second run
  // below succeeds.
  fs.AddFault(FileOp::kMoveToTrash, P("b"), Error("No trash", Error::Code::kNotSupported), -1);
  fs.AddFault(FileOp::kMoveFile, P("a"));
  const RenameOptions overwrite = Options(BatchMode::RenameInPlace, ConflictMode::Overwrite);
  BatchOutcome out = ExecuteBatch({Item(P("a"), "b")}, overwrite, fs, LogPath());
  EXPECT_EQ(Text(out.status), "Access is denied");
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata", "b"}));
  EXPECT_EQ(dir_.Read("a"), "A");
  EXPECT_EQ(dir_.Read("b"), "B");
  // After the failed move, b is put back and no log file remains, only the lock.
  EXPECT_EQ(dir_.List("appdata/Larkwell/Corvane"), QStringList({"last_rename.csv.lock"}));

  out = ExecuteBatch({Item(P("a"), "b")}, overwrite, fs, LogPath());
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"appdata", "b"}));
  EXPECT_EQ(dir_.Read("b"), "A");
  const QList<UndoLogEntry> lines = ParseUndoLog(LogOnDisk());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].oldPath, P("b"));
  // The first line is b's set-aside move to a hidden name in the same folder.
  EXPECT_TRUE(lines[0].newPath.startsWith(P(".corvane-"))) << lines[0].newPath.toStdString();
  EXPECT_EQ(lines[1], (UndoLogEntry{P("a"), P("b")}));

  const UndoOutcome undo = UndoLastRename(RealFileSystem(), LogPath());
  EXPECT_EQ(Text(undo.status), "(ok)");
  // The set-aside copy of b was deleted once a took its place, so the undo brings back a and no b.
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata"}));
  EXPECT_EQ(dir_.Read("a"), "A");
}

// The trash emptied, and another file of that name trashed into the same
// place: that file is not the batch's, and the undo leaves it there.
TEST_F(BatchTest, UndoLeavesAFileTheTrashTookLaterAtTheSamePlace) {
  dir_.Create({"a"}, "A");
  dir_.Create({"b"}, "B");
  const BatchOutcome out =
      Run({Item(P("a"), "b")}, Options(BatchMode::RenameInPlace, ConflictMode::Overwrite));
  ASSERT_EQ(Text(out.status), "(ok)");
  const QList<UndoLogEntry> log = ParseUndoLog(LogOnDisk());
  ASSERT_EQ(log.size(), 2);
  const QString place = log[0].newPath;
  // The trashed b and its trash info record are removed, then a stranger file and a record naming
  // another origin are written at the same two places.
  const QString record = TrashRecordFor(place).value();
  ASSERT_TRUE(QFile::remove(place) && QFile::remove(record));
  for (const auto& [path, bytes] :
       {std::pair{place, QByteArray("stranger")},
        std::pair{
            record,
            QByteArray("[Trash Info]\nPath=/elsewhere/b\nDeletionDate=2026-01-02T03:04:05\n")}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
  }

  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath()).status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata"}));
  EXPECT_EQ(dir_.Read("a"), "A");
  // The undo returns a to its name and leaves the stranger file and its record in the trash.
  EXPECT_TRUE(QFile::exists(place));
  EXPECT_TRUE(QFile::exists(record));
}

// Whenever a file operation starts, the log on disk already names it: a file
// system that looks at the log whenever a move starts sees its line.
class LogWatchingFileSystem : public FaultInjectingFileSystem {
 public:
  LogWatchingFileSystem(FileSystem& base, QString log)
      : FaultInjectingFileSystem(base), log_(std::move(log)) {}
  Status MoveFile(const QString& from, const QString& to) override {
    QFile f(log_);
    // Takes a snapshot of the log's bytes each time a move starts.
    seen_ << (f.open(QIODevice::ReadOnly) ? f.readAll() : "(no log)");
    return FaultInjectingFileSystem::MoveFile(from, to);
  }
  QList<QByteArray> seen_;

 private:
  QString log_;
};

TEST_F(BatchTest, LogNamesEachMoveBeforeItStarts) {
  dir_.Create({"a", "b", "c"});
  PutEarlierLog();
  LogWatchingFileSystem fs(RealFileSystem(), LogPath());
  const BatchOutcome out =
      ExecuteBatch({Item(P("a"), "a2"), Item(P("b"), "b2"), Item(P("c"), "c2")},
                   Options(BatchMode::RenameInPlace, ConflictMode::Skip), fs, LogPath());
  EXPECT_EQ(Text(out.status), "(ok)");
  const QByteArray all = LogBytes({{P("a"), P("a2")}, {P("b"), P("b2")}, {P("c"), P("c2")}});
  // All three lines are already on disk when the first move starts, so the whole batch is logged
  // before any file moves.
  EXPECT_EQ(fs.seen_, QList<QByteArray>({all, all, all}));
  EXPECT_EQ(LogOnDisk(), all);
}

// Kills its own process when a move of `victim` starts, as a power cut or
// kill -9 would stop the program in the middle of a batch.
class KillingFileSystem : public FaultInjectingFileSystem {
 public:
  KillingFileSystem(FileSystem& base, QString victim)
      : FaultInjectingFileSystem(base), victim_(std::move(victim)) {}
  Status MoveFile(const QString& from, const QString& to) override {
    // SIGKILL ends the process at once, with no handler and no cleanup, so the disk keeps whatever
    // had been written by then.
    if (from == victim_) ::kill(::getpid(), SIGKILL);
    return FaultInjectingFileSystem::MoveFile(from, to);
  }

 private:
  QString victim_;
};

TEST_F(BatchTest, KilledBatchLeavesAnUndoableLog) {
  dir_.Create({"a"}, "A");
  dir_.Create({"b"}, "B");
  dir_.Create({"c"}, "C");
  PutEarlierLog();
  // The kill ends only the child; the parent then inspects the folder and the log that the child
  // left.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KillingFileSystem fs(RealFileSystem(), P("c"));
    (void)ExecuteBatch({Item(P("a"), "a2"), Item(P("b"), "b2"), Item(P("c"), "c2")},
                       Options(BatchMode::RenameInPlace, ConflictMode::Skip), fs, LogPath());
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(dir_.List(), QStringList({"a2", "appdata", "b2", "c"}));
  // Every line, the one of the move that never happened included, then the
  // zero bytes reserved for more.
  const QByteArray log = LogOnDisk();
  // c's line is in the log even though c never moved, and the undo after it still answers ok.
  const QByteArray lines = LogBytes({{P("a"), P("a2")}, {P("b"), P("b2")}, {P("c"), P("c2")}});
  EXPECT_TRUE(log.startsWith(lines));
  EXPECT_EQ(log.mid(lines.size()), QByteArray(log.size() - lines.size(), '\0'));
  EXPECT_EQ(Text(UndoLastRename(RealFileSystem(), LogPath()).status), "(ok)");
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata", "b", "c"}));
}

TEST_F(BatchTest, UnwritableLogStopsBeforeAnyFileIsTouched) {
  dir_.Create({"a", "b"});
  FaultInjectingFileSystem fs(RealFileSystem());
  // Creating the log fails, so the batch stops with only the lock left and both files untouched.
  fs.AddFault(FileOp::kNewWritableFile, "last_rename", Error("Read-only file system"));
  BatchOutcome out = ExecuteBatch(
      {Item(P("a"), "a2")}, Options(BatchMode::RenameInPlace, ConflictMode::Skip), fs, LogPath());
  EXPECT_EQ(Text(out.status), "Read-only file system");
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata", "b"}));
  EXPECT_EQ(dir_.List("appdata/Larkwell/Corvane"), QStringList({"last_rename.csv.lock"}));

  // A log that fails later stops the batch at once, and the operation it
  // could not record is taken back.
  fs.AddFault(FileOp::kNewAppendableFile, "last_rename", Error("No space left on device"));
  out = ExecuteBatch({Item(P("a"), "a2"), Item(P("b"), "b2")},
                     Options(BatchMode::RenameInPlace, ConflictMode::Skip), fs, LogPath());
  EXPECT_EQ(Text(out.status), "No space left on device");
  // Both files are back under their old names, and no item reports a new path.
  EXPECT_EQ(dir_.List(), QStringList({"a", "appdata", "b"}));
  EXPECT_TRUE(out.updates.isEmpty());
}

TEST_F(BatchTest, LogGoesToUndoLogPathUnderAppData) {
  dir_.Create({"a"});
  // UndoLogPath is built from APPDATA. The old value is restored right after the run so that later
  // tests see it unchanged.
  const QByteArray saved = qgetenv("APPDATA");
  qputenv("APPDATA", dir_.file("roaming").toUtf8());
  const BatchOutcome out =
      ExecuteBatch({Item(P("a"), "b")}, Options(BatchMode::RenameInPlace, ConflictMode::Skip),
                   RealFileSystem(), UndoLogPath());
  qputenv("APPDATA", saved);
  EXPECT_EQ(Text(out.status), "(ok)");
  EXPECT_EQ(dir_.Read("roaming/Larkwell/Corvane/last_rename.csv"), LogBytes({{P("a"), P("b")}}));
}

}  // namespace
}  // namespace corvane
