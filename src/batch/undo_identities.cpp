/*
 * Keeps the notes file beside the undo log: for each done operation, the signature of the file
 * left at its target. The writer opens lazily on the first NoteDone, after writing a header with
 * the log's device and node. Each operation appends offset, kind and signature; NoteCut appends
 * cut markers. A failed write sets failed_ and stops all further notes. The reader needs a header
 * matching the log's current identity, replays cut lines in order, and skips malformed lines.
 */
#include "batch/undo_identities.h"

#include "platform/paths.h"

namespace corvane {
namespace {

QByteArray IdentityText(const FileIdentity& id) {
  return QByteArray::number(id.device) + ' ' + QByteArray::number(id.node);
}

QByteArray SignatureText(const FileSignature& s) {
  return IdentityText(s.identity) + ' ' + QByteArray::number(s.size) + ' ' +
         QByteArray::number(s.modifiedNs);
}

}  // namespace

QString UndoIdentitiesPath(const QString& logPath) {
  QString path = logPath;
  // "last_rename.csv" gives "last_rename.ids"; a path without ".csv", such as "log.txt", gives
  // "log.txt.ids".
  if (path.endsWith(QStringLiteral(".csv"))) path.chop(4);
  return path + QStringLiteral(".ids");
}

UndoIdentitiesWriter::UndoIdentitiesWriter(FileSystem& fs, QString logPath)
    : fs_(fs), logPath_(std::move(logPath)) {}

// Opened once the first operation is done: the new log is in place by then,
// and its identity is the one the notes name.
bool UndoIdentitiesWriter::Open() {
  // Failure is final: once failed, it never retries.
  if (file_ || failed_) return !failed_;
  // Without the log's identity there is no header to write, so the notes fail.
  const std::optional<FileIdentity> log = fs_.IdentityOf(logPath_);
  Result<std::unique_ptr<WritableFile>> file =
      log ? fs_.NewWritableFile(UndoIdentitiesPath(logPath_))
          : Result<std::unique_ptr<WritableFile>>(Error(QStringLiteral("no log")));
  if (!file.ok() || !(*file)->Append("log " + IdentityText(*log) + '\n').ok()) {
    failed_ = true;
    return false;
  }
  file_ = std::move(file).value();
  return true;
}

void UndoIdentitiesWriter::NoteDone(qint64 offset, DoneKind kind, const QString& target) {
  const std::optional<FileSignature> signature = fs_.SignatureOf(target);
  // A target with no signature is not noted and does not open the file.
  if (!signature || !Open()) return;
  if (!file_
           ->Append(QByteArray::number(offset) + ' ' + char(kind) + ' ' +
                    SignatureText(*signature) + '\n')
           .ok()) {
    failed_ = true;
  }
}

void UndoIdentitiesWriter::NoteCut(qint64 offset) {
  if (!file_) return;  // nothing noted yet, nothing to take back
  if (!file_->Append("cut " + QByteArray::number(offset) + '\n').ok()) failed_ = true;
}

void UndoIdentitiesWriter::Close() {
  // Close errors are ignored: unreadable notes only make the undo take lines at their word.
  if (file_) (void)file_->Close();
  file_.reset();
}

void UndoIdentitiesWriter::Discard() {
  if (!file_) return;
  Close();
  (void)fs_.DeleteFile(UndoIdentitiesPath(logPath_));
}

std::unordered_map<qint64, DoneNote> ReadUndoIdentities(FileSystem& fs, const QString& logPath) {
  std::unordered_map<qint64, DoneNote> notes;
  const std::optional<FileIdentity> log = fs.IdentityOf(logPath);
  const Result<QByteArray> text = fs.ReadFile(UndoIdentitiesPath(logPath));
  if (!log || !text.ok()) return notes;
  const QList<QByteArray> lines = text->split('\n');
  // A missing or different header discards every note.
  if (lines.isEmpty() || lines[0] != "log " + IdentityText(*log)) return notes;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> fields = lines[i].split(' ');
    bool ok = false;
    if (fields.size() == 2 && fields[0] == "cut") {
      const qint64 from = fields[1].toLongLong(&ok);
      // A cut erases the notes at offsets from `from` on; notes written after it, for lines logged
      // again, are kept.
      if (ok) std::erase_if(notes, [from](const auto& note) { return note.first >= from; });
      continue;
    }
    // Lines of the wrong shape are skipped, including the empty one after the final newline.
    if (fields.size() != 6 || fields[1].size() != 1) continue;
    const qint64 offset = fields[0].toLongLong(&ok);
    // `all` stays true only if the offset and all four numbers parse.
    bool all = ok;
    const auto number = [&all](const QByteArray& field) {
      bool read = false;
      const qint64 value = field.toLongLong(&read);
      all = all && read;
      return value;
    };
    const FileSignature signature{{uint64_t(number(fields[2])), uint64_t(number(fields[3]))},
                                  number(fields[4]),
                                  number(fields[5])};
    const char kind = fields[1][0];
    if (!all || (kind != 'M' && kind != 'T' && kind != 'S')) continue;
    // A later note for the same offset replaces the earlier one.
    notes[offset] = DoneNote{DoneKind(kind), signature};
  }
  return notes;
}

}  // namespace corvane
