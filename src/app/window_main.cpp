#include "app/window_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcessEnvironment>
#include <QTextStream>
#include <cstdio>

#include "base/build_info.h"
#include "batch/undo_log.h"
#include "cli/command_line.h"
#include "cli/run_command_line.h"
#include "engine/engine_context.h"
#include "i18n/translation.h"
#include "i18n/user_language.h"
#include "platform/file_system.h"
#include "ui/display_check.h"
#include "ui/startup.h"
#include "update_ui/startup_update.h"

namespace corvane {
namespace {

// Without a display the toolkit would abort the process; say why instead.
int RefuseWithoutDisplay(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
  LoadTranslationsForUser();
  QTextStream err(stderr);
  err << Translate(QString::fromUtf16(kNoDisplayText)) << '\n';
  return kExitNoDisplay;
}

int RunWindow(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QtDialogs dialogs;
  const WindowServices services{RealFileSystem(), UndoLogPath(), EngineContext::FromSystem()};
  // The version check comes before the window: a mandatory update, or an
  // update being installed, ends the program without one.
  const auto checkForUpdate = [&dialogs] {
    const UpdateUiServices update{[&dialogs](const QString& text) {
                                    dialogs.ShowMessage(nullptr, Dialogs::Kind::kError,
                                                        QCoreApplication::applicationName(), text);
                                  },
                                  [](const QUrl& address) { QDesktopServices::openUrl(address); }};
    return RunStartupUpdateCheck(kVersionText, update);
  };
  const std::unique_ptr<TFormMain> window =
      StartMainWindow(app, dialogs, services, ProgramArguments(argc, argv), checkForUpdate);
  if (!window) return kExitCompleted;
  return app.exec();
}

}  // namespace

int RunWindowProgram(int argc, char* argv[]) {
  if (!DisplayAvailable(ProgramArguments(argc, argv), QProcessEnvironment::systemEnvironment())) {
    return RefuseWithoutDisplay(argc, argv);
  }
  return RunWindow(argc, argv);
}

}  // namespace corvane

#ifdef CORVANE_WINDOW_MODULE
// The entry the executable looks up once it has loaded the window's module.
extern "C" __attribute__((visibility("default"))) int corvane_window_main(int argc, char* argv[]) {
  return corvane::RunWindowProgram(argc, argv);
}
#endif
