// Where the completed batch's notice says the undo log was saved.
#include "batch/completed_notice.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CompletedNoticeTest, FolderBelowTheHomeFolderStartsWithTilde) {
  struct Case {
    const char* folder;
    const char* home;
    const char* shown;
  };
  // Each case checks one rule: the trailing slash is dropped, and a folder equal to home shows as
  // a bare "~". "/home/anne" is not below "/home/ann", so sharing a string prefix is not enough.
  // An empty or root home leaves the path as it is.
  const Case cases[] = {
      {"/home/ann/.local/share/Larkwell/Corvane/", "/home/ann", "~/.local/share/Larkwell/Corvane"},
      {"/home/ann/", "/home/ann", "~"},
      {"/home/anne/data/", "/home/ann", "/home/anne/data"},
      {"/srv/logs/Larkwell/Corvane/", "/home/ann", "/srv/logs/Larkwell/Corvane"},
      {"/home/ann/x/", "", "/home/ann/x"},
      {"/home/ann/x/", "/", "/home/ann/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderShownFromHome(c.folder, c.home), c.shown) << c.folder << " in " << c.home;
  }
}

TEST(CompletedNoticeTest, NamesTheLogsFolderWhereThereIsNoAppData) {
  // The log's folder lies below "/home/ann", so off Windows it fills the "%s" argument as
  // "~/.local/share/Larkwell/Corvane".
  const Notice notice = BatchCompletedNotice(
      "/home/ann/.local/share/Larkwell/Corvane/last_rename.csv", 0, "/home/ann");
  EXPECT_EQ(notice.kind, Notice::Kind::kInformation);
#ifdef Q_OS_WIN
  // On Windows the text names AppData itself and takes no argument.
  EXPECT_EQ(notice.text, "Batch completed. A CSV log has been saved in AppData.");
  EXPECT_TRUE(notice.args.isEmpty());
#else
  EXPECT_EQ(notice.text, "Batch completed. A CSV log has been saved in %s.");
  EXPECT_EQ(notice.args, QStringList({"~/.local/share/Larkwell/Corvane"}));
#endif
}

}  // namespace
}  // namespace corvane
