// What the undo brings back when the files changed after the batch, run as a
// user would: the log's lines are the batch's word wherever they lie, a file
// that is not the batch's any more stays where it is, a replaced file that
// cannot come back is named, and a batch never replaces a log whose hidden
// files still wait. Also a folder at a target, said by the dry run before the
// batch stops there.
#include <QtGlobal>
#ifndef Q_OS_WIN

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "corvane_runner.h"
#include "e2e_entries.h"

namespace corvane {
namespace {

using testing::CorvaneRunner;
using testing::CreateEntry;
using testing::Entries;
using testing::ProcessResult;

const QString kUndone = "Undo completed for the last rename operation.\n";

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << path.toStdString();
}

QStringList Names(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

struct UndoCase {
  const char* name;
  QString folder;     // where the batch runs, under the work folder
  QStringList files;  // CreateEntry's form, under the work folder
  QStringList args;   // the batch's, after /cli, run in `folder`
  // What happens between the batch and the undo; `work` is the work folder.
  std::function<void(CorvaneRunner&, const QString& work)> meanwhile;
  QStringList after;        // the work folder after the undo
  QStringList namedByUndo;  // files the undo's notice names; none: plain success
  QStringList trashNames;   // the records left in the home trash after the undo
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoEndToEndTest : public ::testing::TestWithParam<UndoCase>, protected CorvaneRunner {
 protected:
  using CorvaneRunner::Run;
};

TEST_P(UndoEndToEndTest, UndoTakesBackTheBatchsOwnFilesAndNamesTheRest) {
  const UndoCase& c = GetParam();
  const QString work = temp_.CreateFolder("work");
  for (const QString& file : c.files) CreateEntry(work, file);
  const ProcessResult batch = Run(QStringList{"/cli"} + c.args, work + "/" + c.folder);
  ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
  if (c.meanwhile) c.meanwhile(*this, work);

  const ProcessResult undo = Run({"/cli", "/undo"}, work);
  EXPECT_EQ(Entries(*this, work), c.after);
  if (c.namedByUndo.isEmpty()) {
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    EXPECT_EQ(undo.out, kUndone);
  } else {
    EXPECT_EQ(undo.exitCode, 1);
    const QString said = undo.out + undo.err;
    EXPECT_FALSE(said.contains(kUndone)) << said.toStdString();
    EXPECT_TRUE(said.contains(QString("except for %1 files").arg(c.namedByUndo.size())))
        << said.toStdString();
    for (const QString& file : c.namedByUndo) {
      EXPECT_TRUE(said.contains(work + "/" + file)) << said.toStdString();
    }
  }
  EXPECT_FALSE(QFile::exists(LogPath()));
  EXPECT_EQ(Names(TrashPath() + "/info"), c.trashNames);
  EXPECT_EQ(Names(TrashPath() + "/files"), QStringList());
}

// The home trash's record of the replaced b.txt.
QString RecordOfB(CorvaneRunner& runner) { return runner.TrashPath() + "/info/b.txt.trashinfo"; }

const QStringList kOverwrite = {"/pattern=b", "/conflict=overwrite", "a.txt"};

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoEndToEndTest,
    ::testing::Values(
        // Folders shaped like a trash hold plain renames: no record names
        // them, so they are undone as moves.
        UndoCase{"HomeTrashShapedFolder",
                 "t/Trash/files",
                 {"t/Trash/files/a.txt=A"},
                 {"/pattern=b", "a.txt"},
                 {},
                 {"t/Trash/files/a.txt=A"},
                 {},
                 {}},
        UndoCase{"VolumeTrashShapedFolder",
                 "v/.Trash-1000/files",
                 {"v/.Trash-1000/files/a.txt=A"},
                 {"/pattern=b", "a.txt"},
                 {},
                 {"v/.Trash-1000/files/a.txt=A"},
                 {},
                 {}},
        UndoCase{"SharedTrashShapedFolder",
                 "s/.Trash/1000/files",
                 {"s/.Trash/1000/files/a.txt=A"},
                 {"/pattern=b", "a.txt"},
                 {},
                 {"s/.Trash/1000/files/a.txt=A"},
                 {},
                 {}},
        // A damaged record does not keep the replaced file in the trash; a
        // record is removed only where it names the file.
        UndoCase{"RecordMissing",
                 "",
                 {"a.txt=A", "b.txt=B"},
                 kOverwrite,
                 [](CorvaneRunner& r, const QString&) { QFile::remove(RecordOfB(r)); },
                 {"a.txt=A", "b.txt=B"},
                 {},
                 {}},
        UndoCase{"RecordEmpty",
                 "",
                 {"a.txt=A", "b.txt=B"},
                 kOverwrite,
                 [](CorvaneRunner& r, const QString&) { Write(RecordOfB(r), ""); },
                 {"a.txt=A", "b.txt=B"},
                 {},
                 {"b.txt.trashinfo"}},
        UndoCase{"RecordNamesAnotherFile",
                 "",
                 {"a.txt=A", "b.txt=B"},
                 kOverwrite,
                 [](CorvaneRunner& r, const QString&) {
                   Write(RecordOfB(r), "[Trash Info]\nPath=/elsewhere/b.txt\n");
                 },
                 {"a.txt=A", "b.txt=B"},
                 {},
                 {"b.txt.trashinfo"}},
        // The trash was emptied: the replaced file cannot come back.
        UndoCase{"TrashEmptied",
                 "",
                 {"a.txt=A", "b.txt=B"},
                 kOverwrite,
                 [](CorvaneRunner& r, const QString&) {
                   QFile::remove(r.TrashPath() + "/files/b.txt");
                   QFile::remove(RecordOfB(r));
                 },
                 {"a.txt=A"},
                 {"b.txt"},
                 {}},
        // The user moved the renamed file away and made another of its name:
        // that one is not the batch's.
        UndoCase{"AnotherFileAtTheNewPath",
                 "",
                 {"a.txt=A"},
                 {"/pattern=b", "a.txt"},
                 [](CorvaneRunner&, const QString& work) {
                   QFile::rename(work + "/b.txt", work + "/c.txt");
                   Write(work + "/b.txt", "USER");
                 },
                 {"b.txt=USER", "c.txt=A"},
                 {"b.txt"},
                 {}}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

// A folder at a target is no file: no conflict rule applies and the batch
// stops there. The dry run says so first, and the batch names the folder.
TEST(FolderAtTargetEndToEndTest, DryRunSaysWhatTheBatchThenDoes) {
  for (const char* conflict : {"skip", "overwrite", "number"}) {
    SCOPED_TRACE(conflict);
    CorvaneRunner runner;
    const QString work = runner.temp_.CreateFolder("work");
    CreateEntry(work, "a.txt=A");
    CreateEntry(work, "b.txt/inside=I");
    const QStringList args = {"/cli", "/pattern=b", QString("/conflict=") + conflict, "a.txt"};
    const ProcessResult dry = runner.Run(QStringList{"/dryrun"} + args, work);
    EXPECT_EQ(dry.out, work + "/a.txt -> b.txt  [cannot be made: a folder stands at b.txt]\n");
    const ProcessResult batch = runner.Run(args, work);
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_TRUE(batch.err.contains("A folder stands at " + work + "/b.txt"))
        << batch.err.toStdString();
    EXPECT_EQ(Entries(runner, work), QStringList({"a.txt=A", "b.txt/inside=I"}));
  }
}

// A replaced file set aside under a hidden name, left by a batch killed
// before it was discarded: only the log knows it, so a new batch is refused
// until the undo has brought it back.
TEST(HiddenFilesEndToEndTest, BatchWaitsForTheUndoOfTheLogThatNamesThem) {
  CorvaneRunner runner;
  const QString work = runner.temp_.CreateFolder("work");
  CreateEntry(work, "c.txt=C");
  CreateEntry(work, ".corvane-k1=REPLACED");
  QDir().mkpath(QFileInfo(runner.LogPath()).path());
  const QByteArray log = "\xEF\xBB\xBFOriginal,New\r\n\"" + (work + "/b.txt").toUtf8() + "\",\"" +
                         (work + "/.corvane-k1").toUtf8() + "\"\r\n";
  Write(runner.LogPath(), log);

  const ProcessResult batch = runner.Run({"/cli", "/pattern=d", "c.txt"}, work);
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_TRUE(batch.err.contains("Undo the last rename first")) << batch.err.toStdString();
  EXPECT_TRUE(batch.err.contains(work + "/.corvane-k1")) << batch.err.toStdString();
  EXPECT_EQ(Entries(runner, work), QStringList({".corvane-k1=REPLACED", "c.txt=C"}));
  QFile kept(runner.LogPath());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), log);

  const ProcessResult undo = runner.Run({"/cli", "/undo"}, work);
  EXPECT_EQ(undo.out, kUndone);
  EXPECT_EQ(Entries(runner, work), QStringList({"b.txt=REPLACED", "c.txt=C"}));
  EXPECT_EQ(runner.Run({"/cli", "/pattern=d", "c.txt"}, work).exitCode, 0);
}

}  // namespace
}  // namespace corvane

#endif  // !Q_OS_WIN
