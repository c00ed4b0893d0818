/*
 * Builds the notice of a completed batch: on Windows a fixed AppData text, elsewhere the log's
 * folder shortened against home, and both add the count of replaced files deleted for good when it
 * is above zero.
 */
#include "batch/completed_notice.h"

#include "batch/batch_texts.h"
#include "platform/paths.h"

namespace corvane {

QString FolderShownFromHome(const QString& folder, const QString& home) {
  QString shown = folder;
  while (shown.size() > 1 && shown.endsWith(u'/')) shown.chop(1);
  // An empty or root home is not abbreviated.
  if (home.isEmpty() || home == QStringLiteral("/")) return shown;
  if (shown == home) return QStringLiteral("~");
  // The separator keeps /home/uv from matching home /home/u, and /home/u/logs/ becomes ~/logs once
  // the trailing slash is cut.
  if (shown.startsWith(home + u'/')) return u'~' + shown.sliced(home.size());
  return shown;
}

Notice BatchCompletedNotice(const QString& logPath, qsizetype deletedReplaced,
                            const QString& home) {
  const QString deleted = QString::number(deletedReplaced);
#ifdef Q_OS_WIN
  Q_UNUSED(logPath);
  Q_UNUSED(home);
  if (deletedReplaced > 0) {
    return Notice::Information(QString::fromUtf16(batch_texts::kBatchCompletedDeleted), {deleted});
  }
  return Notice::Information(QString::fromUtf16(batch_texts::kBatchCompleted));
#else
  const QString folder = FolderShownFromHome(FolderPart(logPath), home);
  if (deletedReplaced > 0) {
    return Notice::Information(QString::fromUtf16(batch_texts::kBatchCompletedDeletedIn),
                               {folder, deleted});
  }
  return Notice::Information(QString::fromUtf16(batch_texts::kBatchCompletedIn), {folder});
#endif
}

}  // namespace corvane
