// The undo log from any bytes, such as a kill or a hand edit may leave, and
// the promise that every operation read from it, written as the batch
// writes it, reads back the same.
#include "batch/undo_log.h"
#include "support/fuzz_input.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  QList<qint64> lineStarts;
  const QList<corvane::UndoLogEntry> entries = corvane::ParseUndoLog(bytes, &lineStarts);
  if (lineStarts.size() != entries.size()) std::abort();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (lineStarts[i] < 0 || lineStarts[i] >= bytes.size()) std::abort();
    if (i > 0 && lineStarts[i] <= lineStarts[i - 1]) std::abort();
  }
  QByteArray rewritten = corvane::UndoLogStart();
  QList<corvane::UndoLogEntry> writable;
  for (const corvane::UndoLogEntry& entry : entries) {
    if (!corvane::LogCanHoldPath(entry.oldPath) || !corvane::LogCanHoldPath(entry.newPath))
      continue;
    if (entry.oldPath.contains(QChar(0)) || entry.newPath.contains(QChar(0))) continue;
    rewritten += corvane::UndoLogLine(entry.oldPath, entry.newPath);
    writable.append(entry);
  }
  if (corvane::ParseUndoLog(rewritten) != writable) std::abort();
  return 0;
}
