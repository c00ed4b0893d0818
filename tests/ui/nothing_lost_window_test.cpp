// What the window says before a batch that may cost a file or stop: the
// Rename question names each file that no trash can take and the item a
// folder blocks, and a batch whose predecessor left hidden files waiting
// offers the undo instead of renaming.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "platform/file_system_wrapper.h"
#include "ui/window_fixture.h"

namespace corvane {
namespace {

using testing::WindowTest;

// Every volume refuses a trash, as a card whose top folder is read-only.
class NoTrashFileSystem : public FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;
  Result<QString> TrashPlaceFor(const QString&) override {
    return Error(QStringLiteral("No trash on this volume"), Error::Code::kNotSupported);
  }
  bool TrashCanTake(const QString&) override { return false; }
};

struct WithoutTrash {
  NoTrashFileSystem noTrash{RealFileSystem()};
};

class NothingLostWindowTest : public WithoutTrash, public WindowTest {
 protected:
  NothingLostWindowTest() : WindowTest(QString(), noTrash) {}
  void RenameAToB(int conflict) {
    Find<QLineEdit>("edtFind")->setText("a");
    Find<QLineEdit>("edtReplace")->setText("b");
    window_.settings()
        .findChild<QComboBox*>(QStringLiteral("cbConflict"))
        ->setCurrentIndex(conflict);
    Click("btnPreview");
    // The verdicts come from the preview's worker.
    QCoreApplication::processEvents();
    while (Find<PreviewWorker>("previewWorker")->busy()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  static constexpr int kOverwrite = 1;
};

TEST_F(NothingLostWindowTest, QuestionNamesTheFilesDeletedAndTheBatchCountsThem) {
  const QStringList paths = temp_.Create({"in/a.txt"}, "A");
  temp_.Create({"in/b.txt"}, "B");
  Drop(paths);
  RenameAToB(kOverwrite);
  EXPECT_EQ(Status(),
            QString::fromUtf8("Files: 1 \u00B7 1 replace a file \u00B7 1 deleted, not trashed"));
  dialogs_.AnswerNextQuestion(true);
  Click("btnRename");
  ASSERT_EQ(dialogs_.questions.size(), 1);
  EXPECT_EQ(dialogs_.questions.first(),
            "Corvane|Proceed to rename files as shown in the preview?\n"
            "1 replace a file \u00B7 1 deleted, not trashed\n" +
                paths[0] + " -> b.txt  [replaces the file b.txt, deleted: no trash can take it]");
  EXPECT_EQ(temp_.List("in"), QStringList({"b.txt"}));
  EXPECT_EQ(temp_.Read("in/b.txt"), "A");
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(
      Messages().first().endsWith("Replaced files that no trash could take, deleted for good: 1."))
      << Messages().first().toStdString();
}

TEST_F(NothingLostWindowTest, QuestionNamesTheItemAFolderBlocks) {
  const QStringList paths = temp_.Create({"in/a.txt"}, "A");
  temp_.CreateFolder("in/b.txt");
  Drop(paths);
  RenameAToB(kOverwrite);
  dialogs_.AnswerNextQuestion(false);
  Click("btnRename");
  ASSERT_EQ(dialogs_.questions.size(), 1);
  EXPECT_EQ(dialogs_.questions.first(),
            "Corvane|Proceed to rename files as shown in the preview?\n1 cannot be made\n" +
                paths[0] + " -> b.txt  [cannot be made: a folder stands at b.txt]");
  EXPECT_EQ(temp_.Read("in/a.txt"), "A");
}

TEST_F(NothingLostWindowTest, HiddenFilesOfTheLastBatchAreBroughtBackBeforeANewOne) {
  const QStringList paths = temp_.Create({"in/c.txt"}, "C");
  temp_.Create({"in/.corvane-k1"}, "REPLACED");
  temp_.Create({"appdata/last_rename.csv"}, "Original,New\r\n\"" + temp_.file("in/b.txt").toUtf8() +
                                                "\",\"" + temp_.file("in/.corvane-k1").toUtf8() +
                                                "\"\r\n");
  Drop(paths);
  RenameAToB(kOverwrite);
  dialogs_.AnswerNextQuestion(true);
  Click("btnRename");
  ASSERT_EQ(dialogs_.questions.size(), 1);
  EXPECT_TRUE(dialogs_.questions.first().endsWith("Undo the last rename now?"))
      << dialogs_.questions.first().toStdString();
  EXPECT_TRUE(dialogs_.questions.first().contains(temp_.file("in/.corvane-k1")));
  // The undo ran instead of the batch.
  EXPECT_EQ(temp_.List("in"), QStringList({"b.txt", "c.txt"}));
  EXPECT_EQ(temp_.Read("in/b.txt"), "REPLACED");
}

}  // namespace
}  // namespace corvane
