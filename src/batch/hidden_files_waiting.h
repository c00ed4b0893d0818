// The files a batch left under hidden names (batch/batch_executor.h: a
// replaced file set aside, a case change's first step) that still stand:
// only the last batch's undo log names them, so a batch must not replace
// that log before an undo has brought them back.
#pragma once

#include <QString>
#include <QStringList>

#include "base/error.h"
#include "platform/file_system.h"

namespace corvane {

// The hidden files that the log at `logPath` names and that still stand.
QStringList HiddenFilesWaiting(FileSystem& fs, const QString& logPath);

// Ok where no hidden file waits for the undo of the log at `logPath`; else
// the error that tells the user to undo first.
Status CheckNoHiddenFilesWait(FileSystem& fs, const QString& logPath);

}  // namespace corvane
