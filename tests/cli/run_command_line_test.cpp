/*
 * Tests RunCommandLine in-process rather than as a separate program: the fixture's Run builds the
 * services for each call from a file system, a log path inside a temporary folder and a fixed
 * engine clock, then each test checks the exit code, the messages a RecordingSink collected and
 * the files left behind. Wrapped file systems let some tests make one move fail or count how often
 * metadata is read. Tests that loop over cases assign a fresh sink before each run, because the
 * sink keeps everything it is given. IsCommandLineRun is checked alongside, for which argument
 * lists count as a command-line run.
 */
#include "cli/run_command_line.h"
#include "support/counting_file_system.h"
#include "support/fault_injecting_file_system.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include "base/build_info.h"
#include "batch/completed_notice.h"
#include "engine/test_photos.h"
#include "presets/preset_file.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TempFolder;

// Keeps every message, split by kind and in the order it arrived, so a test can compare a whole
// list at once; nothing here ever clears it.
class RecordingSink : public MessageSink {
 public:
  void ShowNotice(const Notice& notice) override { notices << notice; }
  // Only the error's message text is kept, so tests compare plain strings.
  void ShowError(const Error& error) override { errors << error.message(); }
  void ShowLine(const QString& line) override { lines << line; }
  void ShowErrorLine(const QString& line) override { errorLines << line; }

  QList<Notice> notices;
  QStringList errors;
  QStringList lines;
  QStringList errorLines;
};

class RunCommandLineTest : public ::testing::Test {
 protected:
  // Services are built fresh on each call, with a fixed UTC time and zone, so date keywords give
  // the same names on every run. Options start from a default RenameOptions, so only the arguments
  // and any preset they name set them.
  int Run(const QStringList& args, FileSystem& fs = RealFileSystem()) {
    const CommandLineServices services{
        fs, logPath_,
        EngineContext::Fixed(QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone::utc()),
                             QTimeZone::utc())};
    return RunCommandLine(args, RenameOptions(), sink_, services);
  }
  bool LogExists() const { return QFile::exists(logPath_); }

  TempFolder temp_;
  // The log lives under "appdata" in the test's own folder, which is why "appdata" appears in
  // temp_.List once a batch has run.
  QString logPath_ = temp_.file("appdata/last_rename.csv");
  RecordingSink sink_;
};

const Notice kNoFiles = Notice::Information("No files loaded. Add files first.");

// None of "-cli", "/cli=yes" or a bare key counts as /cli, so the run reports completion without a
// notice, a printed line or a rename.
TEST_F(RunCommandLineTest, WithoutCliDoesNothingEvenWithKeysAndFiles) {
  temp_.Create({"a.txt"});
  EXPECT_EQ(Run({"/pattern=x", "-cli", "/cli=yes", temp_.file("a.txt")}), kExitCompleted);
  EXPECT_TRUE(sink_.notices.isEmpty());
  EXPECT_TRUE(sink_.lines.isEmpty());
  EXPECT_EQ(temp_.List(), QStringList({"a.txt"}));
}

// "/HELP" in capitals is taken as help. The usage opens with the plain form and includes the /cli
// form further down.
TEST_F(RunCommandLineTest, HelpPrintsTheUsageWithOrWithoutCli) {
  EXPECT_EQ(Run({"/HELP"}), kExitCompleted);
  ASSERT_FALSE(sink_.lines.isEmpty());
  EXPECT_EQ(sink_.lines.front(), "Usage: corvane [files or folders]");
  EXPECT_TRUE(sink_.lines.contains("Usage: corvane /cli [options] [files or folders]"));
  EXPECT_TRUE(IsCommandLineRun({"/help"}));
  EXPECT_TRUE(IsCommandLineRun({"/Cli"}));
  EXPECT_FALSE(IsCommandLineRun({"/pattern=x"}));
}

// Help and version forms, alone or in a run that would otherwise rename: each
// prints and touches nothing.
TEST_F(RunCommandLineTest, HelpAndVersionFormsPrintAndChangeNothing) {
  struct Case {
    QStringList args;
    bool version;  // false: the usage
  };
  const Case cases[] = {
      {{"--help"}, false},   {{"-h"}, false},      {{"/cli", "/pattern=b", "-h"}, false},
      {{"--version"}, true}, {{"/Version"}, true}, {{"/cli", "/pattern=b", "/version"}, true},
  };
  temp_.Create({"a.txt"});
  for (const Case& c : cases) {
    // Reset, so each case sees only its own lines.
    sink_ = RecordingSink();
    // A real file is added to each form to show that help or version wins over a run that would
    // otherwise rename it.
    const QStringList args = c.args + QStringList{temp_.file("a.txt")};
    EXPECT_TRUE(IsCommandLineRun(args)) << c.args.join(' ').toStdString();
    EXPECT_EQ(Run(args), kExitCompleted) << c.args.join(' ').toStdString();
    ASSERT_FALSE(sink_.lines.isEmpty()) << c.args.join(' ').toStdString();
    if (c.version) {
      EXPECT_EQ(sink_.lines, QStringList({"Corvane " + kVersionText.toString()}));
    } else {
      EXPECT_EQ(sink_.lines.front(), "Usage: corvane [files or folders]");
    }
    EXPECT_TRUE(sink_.notices.isEmpty());
    EXPECT_EQ(temp_.List(), QStringList({"a.txt"}));
  }
  // Only the exact spellings of other programs count.
  EXPECT_FALSE(IsCommandLineRun({"--HELP"}));
  EXPECT_FALSE(IsCommandLineRun({"-version"}));
}

// /cli with no files gives an information notice, not an error, and still exits as completed
// without writing a log.
TEST_F(RunCommandLineTest, NoFilesIsAnInformationAndNoBatch) {
  EXPECT_EQ(Run({"/cli"}), kExitCompleted);
  EXPECT_EQ(sink_.notices, QList<Notice>({kNoFiles}));
  EXPECT_FALSE(LogExists());
}

// A named folder adds its direct files, not itself and not its subfolders: one.txt takes counter
// 001, dir/b.txt takes 002, and dir/sub/c.txt is left alone.
TEST_F(RunCommandLineTest, RenamesNamedFilesAndFoldersInOrder) {
  temp_.Create({"one.txt", "dir/b.txt", "dir/sub/c.txt"});
  const QStringList args{"/cli", "/pattern={counter}_{name}", "/case=upper", temp_.file("one.txt"),
                         temp_.file("dir")};
  EXPECT_EQ(Run(args), kExitCompleted);
  EXPECT_EQ(sink_.notices, QList<Notice>({BatchCompletedNotice(logPath_)}));
  EXPECT_TRUE(sink_.errors.isEmpty());
  EXPECT_EQ(temp_.List(), QStringList({"001_ONE.txt", "appdata", "dir"}));
  EXPECT_EQ(temp_.List("dir"), QStringList({"002_B.txt", "sub"}));
  EXPECT_EQ(temp_.List("dir/sub"), QStringList({"c.txt"}));
  EXPECT_TRUE(LogExists());
}

// With /subfolders, the file one level down is renamed too, here only its extension.
TEST_F(RunCommandLineTest, SubfoldersSwitchTakesTheirFilesToo) {
  temp_.Create({"dir/sub/c.txt"});
  EXPECT_EQ(Run({"/cli", "/subfolders", "/newext=md", temp_.file("dir")}), kExitCompleted);
  EXPECT_EQ(temp_.List("dir/sub"), QStringList({"c.md"}));
}

// The dry run prints each full source path with the name it would get, and it writes no notice and
// no log.
TEST_F(RunCommandLineTest, DryRunPrintsPairsAndChangesNothing) {
  temp_.Create({"a.txt", "b.txt"});
  EXPECT_EQ(
      Run({"/cli", "/dryrun", "/pattern=x_{counter}", temp_.file("a.txt"), temp_.file("b.txt")}),
      kExitCompleted);
  EXPECT_EQ(sink_.lines, QStringList({temp_.file("a.txt") + " -> x_001.txt",
                                      temp_.file("b.txt") + " -> x_002.txt"}));
  EXPECT_TRUE(sink_.notices.isEmpty());
  EXPECT_EQ(temp_.List(), QStringList({"a.txt", "b.txt"}));
  EXPECT_FALSE(LogExists());
}

TEST_F(RunCommandLineTest, InvalidExpressionStopsWithTheErrorAndChangesNothing) {
  temp_.Create({"a.txt"});
  // A regex that cannot compile stops the run with exit kExitStopped and a single error giving the
  // offset.
  EXPECT_EQ(Run({"/cli", "/regex", "/find=(", temp_.file("a.txt")}), kExitStopped);
  ASSERT_EQ(sink_.errors.size(), 1);
  EXPECT_TRUE(sink_.errors[0].startsWith("Error in regular expression at offset 1: "));
  EXPECT_EQ(temp_.List(), QStringList({"a.txt"}));
  EXPECT_FALSE(LogExists());
}

// The preset gives copy mode, the destination, the pattern and find "a" / replace "z"; the key
// /replace=y overrides only the replace. The copy is named y_copy.txt, not z_copy.txt, and the
// source is kept.
TEST_F(RunCommandLineTest, PresetGivesOperationAndDestinationAndKeysOverrideIt) {
  temp_.Create({"a.txt"});
  RenameOptions preset;
  preset.pattern = "{name}_copy";
  preset.batchMode = static_cast<int>(BatchMode::CopyToFolder);
  preset.destination = temp_.file("out");
  preset.find = "a";
  preset.replace = "z";
  ASSERT_TRUE(SavePresetFile(temp_.file("copy.json"), preset, RealFileSystem()).ok());
  EXPECT_EQ(Run({"/cli", "/preset=" + temp_.file("copy.json"), "/replace=y", temp_.file("a.txt")}),
            kExitCompleted);
  EXPECT_EQ(temp_.List("out"), QStringList({"y_copy.txt"}));
  EXPECT_TRUE(temp_.Exists("a.txt"));
}

TEST_F(RunCommandLineTest, UnreadablePresetStopsBeforeAnything) {
  temp_.Create({"a.txt"});
  // A preset file that cannot be read stops with one error and no notice, before any file is
  // touched.
  EXPECT_EQ(Run({"/cli", "/preset=" + temp_.file("none.json"), "/pattern=b", temp_.file("a.txt")}),
            kExitStopped);
  EXPECT_EQ(sink_.errors.size(), 1);
  EXPECT_TRUE(sink_.notices.isEmpty());
  EXPECT_EQ(temp_.List(), QStringList({"a.txt"}));
}

TEST_F(RunCommandLineTest, MissingDestinationIsAWarningThatFailsTheRun) {
  temp_.Create({"a.txt"});
  RenameOptions preset;
  preset.batchMode = static_cast<int>(BatchMode::MoveToFolder);
  // A destination of blank spaces counts as no destination: a warning notice, exit stopped, and
  // the file stays.
  preset.destination = "  ";
  ASSERT_TRUE(SavePresetFile(temp_.file("move.json"), preset, RealFileSystem()).ok());
  EXPECT_EQ(Run({"/cli", "/preset=" + temp_.file("move.json"), temp_.file("a.txt")}), kExitStopped);
  EXPECT_EQ(
      sink_.notices,
      QList<Notice>({Notice::Warning("Please select a destination folder for Copy/Move mode.")}));
  EXPECT_TRUE(temp_.Exists("a.txt"));
}

TEST_F(RunCommandLineTest, FailedOperationStopsWithTheErrorAndExitsOne) {
  temp_.Create({"a.txt", "b.txt"});
  FaultInjectingFileSystem fs(RealFileSystem());
  // Only the move of b.txt fails. a.txt has already become n_a.txt and stays renamed, since the
  // stop rolls nothing back.
  fs.AddFault(FileOp::kMoveFile, "b.txt", Error("Access is denied"));
  EXPECT_EQ(Run({"/cli", "/pattern=n_{name}", temp_.file("a.txt"), temp_.file("b.txt")}, fs),
            kExitStopped);
  EXPECT_EQ(sink_.errors, QStringList({"Access is denied"}));
  EXPECT_TRUE(temp_.Exists("n_a.txt"));
  EXPECT_TRUE(temp_.Exists("b.txt"));
}

TEST_F(RunCommandLineTest, UndoTakesTheLastBatchBack) {
  temp_.Create({"a.txt"});
  ASSERT_EQ(Run({"/cli", "/pattern=b", temp_.file("a.txt")}), kExitCompleted);
  ASSERT_TRUE(temp_.Exists("b.txt"));
  sink_.notices.clear();
  EXPECT_EQ(Run({"/cli", "/undo", "/pattern=c", temp_.file("b.txt")}), kExitCompleted);
  EXPECT_EQ(sink_.notices,
            QList<Notice>({Notice::Information("Undo completed for the last rename operation.")}));
  EXPECT_TRUE(temp_.Exists("a.txt"));
  EXPECT_FALSE(temp_.Exists("b.txt"));
  sink_.notices.clear();
  // Once the undo has consumed the log, a second undo finds none and still exits as completed.
  EXPECT_EQ(Run({"/cli", "/undo"}), kExitCompleted);
  EXPECT_EQ(sink_.notices, QList<Notice>({Notice::Information("No undo log found in AppData.")}));
}

TEST_F(RunCommandLineTest, UndoRefusesADryRun) {
  temp_.Create({"a.txt"});
  ASSERT_EQ(Run({"/cli", "/pattern=b", temp_.file("a.txt")}), kExitCompleted);
  sink_.notices.clear();
  // The undo refuses /dryrun with a warning and exit kExitStopped, and leaves both the renamed
  // file and the log in place.
  EXPECT_EQ(Run({"/cli", "/undo", "/dryrun"}), kExitStopped);
  EXPECT_EQ(sink_.notices,
            QList<Notice>({Notice::Warning("The undo has no dry run; leave out /dryrun.")}));
  EXPECT_TRUE(temp_.Exists("b.txt"));
  EXPECT_TRUE(LogExists());
}

// A command line the mode cannot place stops before the preset is read, a
// file added or the undo log opened.
TEST_F(RunCommandLineTest, ArgumentFaultStopsBeforeAnythingWithExitTwo) {
  temp_.Create({"a.txt"});
  ASSERT_EQ(Run({"/cli", "/pattern=b", temp_.file("a.txt")}), kExitCompleted);
  ASSERT_TRUE(LogExists());
  // The log's bytes are kept so every case can prove the log was neither read into a change nor
  // rewritten.
  const QByteArray log = temp_.Read("appdata/last_rename.csv");
  struct Case {
    QStringList args;
    QStringList errorLines;
  };
  const Case cases[] = {
      {{"/cli", "/undo", "/dryrn"}, {"Unknown switch: /dryrn", "Did you mean /dryrun?"}},
      {{"/cli", "/undo", temp_.file("gone.txt")}, {"File not found: " + temp_.file("gone.txt")}},
      {{"/cli", "/preset=" + temp_.file("none.json"), "--pattern=c", temp_.file("b.txt")},
       {"Unknown switch: --pattern=c", "Did you mean /pattern=?"}},
      {{"/cli", "/extcase=small", temp_.file("b.txt")},
       {"Unknown value for /extcase: small", "Choose one of: unchanged, lower, upper"}},
  };
  for (const Case& c : cases) {
    sink_ = RecordingSink();
    // Faults in the arguments get exit kExitUsage and only error lines, not errors or notices.
    EXPECT_EQ(Run(c.args), kExitUsage) << c.args.join(' ').toStdString();
    EXPECT_EQ(sink_.errorLines, c.errorLines);
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join('\n').toStdString();
    EXPECT_TRUE(sink_.notices.isEmpty());
    EXPECT_TRUE(sink_.lines.isEmpty());
    EXPECT_EQ(temp_.List(), QStringList({"appdata", "b.txt"}));
    EXPECT_EQ(temp_.Read("appdata/last_rename.csv"), log);
  }
}

// A value a key does not know still runs as the command line's rules read it,
// with one warning for each such key on the error stream; values the key
// knows, in any case of letters, and empty values run without a word.
TEST_F(RunCommandLineTest, UnknownValuesFallBackWithOneWarningEach) {
  const auto warning = [](const char* typed, const char* used) {
    return QStringLiteral("Warning: /%1 is not a known value; using \"%2\".").arg(typed, used);
  };
  struct Case {
    QStringList keys;
    QStringList names;  // after the run, beside a.txt's sibling x.txt
    QStringList warnings;
  };
  // Values are matched regardless of letter case ("Lower", "NUMBER"), and an empty value quietly
  // keeps the default. Unknown ones fall back: "replace" becomes Auto-number, so with x.txt taken
  // the file becomes x (1).txt. "/start=$10" is read as hexadecimal 16, giving 016. Digit counts
  // outside the range are clamped, 20 to 10 and 0 to 1, while "two" falls back to 3.
  const Case cases[] = {
      {{"/pattern=Ab", "/case=lowercase"},
       {"Ab.txt", "x.txt"},
       {warning("case=lowercase", "Unchanged")}},
      {{"/pattern=Ab", "/case=Lower"}, {"ab.txt", "x.txt"}, {}},
      {{"/pattern=Ab", "/case=unchanged"}, {"Ab.txt", "x.txt"}, {}},
      {{"/pattern=Ab", "/case="}, {"Ab.txt", "x.txt"}, {}},
      {{"/pattern=x", "/conflict=replace"},
       {"x (1).txt", "x.txt"},
       {warning("conflict=replace", "Auto-number")}},
      {{"/pattern=x", "/conflict=NUMBER"}, {"x (1).txt", "x.txt"}, {}},
      {{"/pattern=x", "/conflict=skip"}, {"a.txt", "x.txt"}, {}},
      {{"/pattern={counter}", "/start=ten"}, {"001.txt", "x.txt"}, {warning("start=ten", "1")}},
      {{"/pattern={counter}", "/start=$10"}, {"016.txt", "x.txt"}, {}},
      {{"/pattern={counter}", "/digits=20"},
       {"0000000001.txt", "x.txt"},
       {warning("digits=20", "10")}},
      {{"/pattern={counter}", "/digits=0"}, {"1.txt", "x.txt"}, {warning("digits=0", "1")}},
      {{"/pattern={counter}", "/digits=two"}, {"001.txt", "x.txt"}, {warning("digits=two", "3")}},
      {{"/pattern={counter}", "/digits=2"}, {"01.txt", "x.txt"}, {}},
      {{"/pattern=x", "/conflict=replace", "/case=small"},
       {"x (1).txt", "x.txt"},
       {warning("case=small", "Unchanged"), warning("conflict=replace", "Auto-number")}},
  };
  for (const Case& c : cases) {
    const std::string label = c.keys.join(' ').toStdString();
    // A fresh folder per case, so the files one case renames never reach the next.
    TempFolder files;
    files.Create({"a.txt", "x.txt"});
    sink_ = RecordingSink();
    EXPECT_EQ(Run(QStringList{"/cli"} + c.keys + QStringList{files.file("a.txt")}), kExitCompleted)
        << label;
    EXPECT_EQ(sink_.errorLines, c.warnings) << label;
    EXPECT_TRUE(sink_.errors.isEmpty()) << label;
    EXPECT_EQ(files.List(), c.names) << label;
  }
}

// A run reads no size or time of the files its folder lists as files, unless
// a name turns out to use one: then every file's are read, and the names are
// made again with them, even where a file's own name forms the keyword.
TEST_F(RunCommandLineTest, ReadsSizesAndTimesOnlyForNamesThatUseThem) {
  struct Case {
    QString pattern;
    QString file;
    QString renamed;
    bool reads;
  };
  // Each file holds "abc", so {size} gives 3. In the last case the file's own name is "{size}", so
  // {name} yields that text and the size still has to be read to finish the name.
  const Case cases[] = {
      {"{name}_x", "abc.txt", "abc_x.txt", false},
      {"{size}", "abc.txt", "3.txt", true},
      {"{modified:yyyy}", "abc.txt", "2024.txt", true},
      {"{name}", "{size}.txt", "3.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern.toStdString() + " " + c.file.toStdString());
    TempFolder dir;
    dir.Create({c.file}, "abc");
    QFile file(dir.file(c.file));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is set so {modified:yyyy} gives the year set here, not the year the
    // test runs.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc()),
                                 QFileDevice::FileModificationTime));
    file.close();
    CountingFileSystem fs(RealFileSystem());
    EXPECT_EQ(Run({"/cli", "/pattern=" + c.pattern, dir.path()}, fs), kExitCompleted);
    EXPECT_EQ(dir.List(), QStringList({c.renamed}));
    // Only whether any metadata read happened is compared, not how many reads there were.
    EXPECT_EQ(fs.count("ReadMetadata") > 0, c.reads);
  }
}

// {taken} gives a photo's Exif date and a plain file's modified date; the
// files' times are read only when some file has no date taken.
TEST_F(RunCommandLineTest, TakenGivesTheExifDateOrElseTheModifiedDate) {
  const QByteArray photo =
      testing::TaggedJpeg({{testing::kDateTimeOriginal, "2021:07:04 15:30:12"}});
  struct Case {
    QStringList files;
    QStringList renamed;
    bool readsTimes;
  };
  // A plain file beside the photo has no date taken, so times are read. The photo alone needs only
  // its Exif date and reads no times.
  const Case cases[] = {
      {{"IMG_1.jpg", "notes.txt"}, {"trip_20210704.jpg", "trip_20240102.txt"}, true},
      {{"IMG_1.jpg"}, {"trip_20210704.jpg"}, false},
      {{"notes.txt"}, {"trip_20240102.txt"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.join(' ').toStdString());
    TempFolder dir;
    for (const QString& name : c.files) {
      // Only names ending in .jpg get the tagged JPEG bytes; every other file holds "abc".
      dir.Create({name}, name.endsWith(".jpg") ? photo : QByteArray("abc"));
      QFile file(dir.file(name));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc()),
                                   QFileDevice::FileModificationTime));
    }
    CountingFileSystem fs(RealFileSystem());
    EXPECT_EQ(Run({"/cli", "/pattern=trip_{taken}", dir.path()}, fs), kExitCompleted);
    EXPECT_EQ(dir.List(), c.renamed);
    EXPECT_EQ(fs.count("ReadMetadata") > 0, c.readsTimes);
  }
}

}  // namespace
}  // namespace corvane
