// The notes beside the undo log of which file each operation left at its
// target: written as operations are done, read back only for their own log,
// and forgotten for lines the log took back.
#include "batch/undo_identities.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

class UndoIdentitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Create({"log.csv"}, "Original,New\r\n"); }
  QString LogPath() const { return dir_.file("log.csv"); }
  testing::TempFolder dir_;
};

TEST_F(UndoIdentitiesTest, NotesAreReadBackByOffsetAndCutWithTheirLines) {
  dir_.Create({"a", "b", "c"}, "x");
  UndoIdentitiesWriter writer(RealFileSystem(), LogPath());
  writer.NoteDone(14, DoneKind::kToTrash, dir_.file("a"));
  writer.NoteDone(30, DoneKind::kMoved, dir_.file("b"));
  writer.NoteCut(30);  // b's line was taken back
  writer.NoteDone(30, DoneKind::kSetAside, dir_.file("c"));
  writer.NoteDone(50, DoneKind::kMoved, dir_.file("missing"));  // nothing to note
  writer.Close();

  const auto notes = ReadUndoIdentities(RealFileSystem(), LogPath());
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes.at(14).kind, DoneKind::kToTrash);
  EXPECT_EQ(notes.at(14).signature, SignatureOf(dir_.file("a")).value());
  EXPECT_EQ(notes.at(30).kind, DoneKind::kSetAside);
  EXPECT_EQ(notes.at(30).signature, SignatureOf(dir_.file("c")).value());
}

// A log replaced since (another batch, or the earlier log put back) makes
// the notes count for nothing: its lines are taken at their word.
TEST_F(UndoIdentitiesTest, NotesOfAnotherLogCountForNothing) {
  dir_.Create({"a"}, "x");
  UndoIdentitiesWriter writer(RealFileSystem(), LogPath());
  writer.NoteDone(14, DoneKind::kMoved, dir_.file("a"));
  writer.Close();
  ASSERT_EQ(ReadUndoIdentities(RealFileSystem(), LogPath()).size(), 1u);
  // Made while the first log still holds its node, so it cannot get that node.
  dir_.Create({"other.csv"}, "Original,New\r\n");
  ASSERT_TRUE(QFile::remove(LogPath()));
  ASSERT_TRUE(QFile::rename(dir_.file("other.csv"), LogPath()));
  EXPECT_TRUE(ReadUndoIdentities(RealFileSystem(), LogPath()).empty());
}

// A file keeps being the batch's where its identity changed but its size and
// time did not (FAT numbers files anew at each mount); a node number given
// again to a file made since is not enough.
TEST(SameEntryAsBeforeTest, TimeAndIdentityOrSize) {
  const FileSignature then{{1, 100}, 5, 1000};
  const struct {
    FileSignature now;
    bool same;
  } cases[] = {
      {{{1, 100}, 5, 1000}, true},
      {{{1, 100}, 9, 1000}, true},   // the size alone changed: still that node
      {{{1, 200}, 5, 1000}, true},   // numbered anew
      {{{1, 100}, 9, 2000}, false},  // the node given again to a file made since
      {{{1, 200}, 5, 1001}, false},
      {{{1, 200}, 6, 1000}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameEntryAsBefore(c.now, then), c.same);
}

}  // namespace
}  // namespace corvane
