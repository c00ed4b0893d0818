#include "batch/hidden_files_waiting.h"

#include "batch/batch_texts.h"
#include "batch/undo_log.h"
#include "platform/paths.h"

namespace corvane {

QStringList HiddenFilesWaiting(FileSystem& fs, const QString& logPath) {
  QStringList waiting;
  if (!fs.FileExists(logPath)) return waiting;
  const Result<QByteArray> bytes = fs.ReadFile(logPath);
  // Most logs name no hidden file at all: they are not parsed.
  if (!bytes.ok() || !bytes->contains(QStringView(kHiddenWorkPrefix).toUtf8())) return waiting;
  for (const UndoLogEntry& entry : ParseUndoLog(*bytes)) {
    const QStringView name = FileNameView(entry.newPath);
    // A partial copy is only ever a copy: its source is still in place.
    if (IsHiddenWorkName(name) && !name.endsWith(u".part") &&
        fs.LookUp(entry.newPath) != EntryKind::kNone) {
      waiting.append(entry.newPath);
    }
  }
  return waiting;
}

Status CheckNoHiddenFilesWait(FileSystem& fs, const QString& logPath) {
  const QStringList waiting = HiddenFilesWaiting(fs, logPath);
  if (waiting.isEmpty()) return Status::Ok();
  return Error(QString::fromUtf16(batch_texts::kHiddenFilesWait),
               {QString::number(waiting.size()), waiting.first()}, Error::Code::kGeneric);
}

}  // namespace corvane
