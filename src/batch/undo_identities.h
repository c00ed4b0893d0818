// The batch's own files, told apart from files put in their place since: for
// each operation done, which file stands at its target afterwards (device
// and inode, size and last-write time: FAT numbers its files anew at every
// mount), kept in a file beside the undo log ("last_rename.ids"), so that
// the log keeps its form of two quoted paths a line.
//
// The first line names the log the notes belong to, by its identity: a log
// replaced or restored since makes the notes count for nothing, and the undo
// then takes each line at its word, as for a log without notes. Each further
// line is "OFFSET KIND DEVICE NODE SIZE MTIME_NS", OFFSET being where the operation's line
// starts in the log, KIND "M" for a file moved or copied, "T" for a replaced
// file moved to the trash, "S" for one set aside to be discarded; or "cut
// OFFSET" where the log's lines from OFFSET on were taken back. A kill loses
// at most the notes not yet written: their lines are taken at their word.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>

#include "base/error.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"

namespace corvane {

enum class DoneKind : char { kMoved = 'M', kToTrash = 'T', kSetAside = 'S' };

struct DoneNote {
  DoneKind kind = DoneKind::kMoved;
  FileSignature signature;
};

// Where the notes of the log at `logPath` are kept.
QString UndoIdentitiesPath(const QString& logPath);

class UndoIdentitiesWriter {
 public:
  UndoIdentitiesWriter(FileSystem& fs, QString logPath);
  // Notes the file now at `target`, the operation of the log line at
  // `offset` being done. Notes nothing where the notes cannot be written:
  // the undo then takes the line at its word.
  void NoteDone(qint64 offset, DoneKind kind, const QString& target);
  void NoteCut(qint64 offset);
  void Close();
  // Closes and removes the notes written, where the batch took back all it did.
  void Discard();

 private:
  bool Open();

  FileSystem& fs_;
  QString logPath_;
  std::unique_ptr<WritableFile> file_;
  bool failed_ = false;
};

// The notes of the log at `logPath` by the offsets of their lines; empty
// where there are none, or they belong to another log.
std::unordered_map<qint64, DoneNote> ReadUndoIdentities(FileSystem& fs, const QString& logPath);

}  // namespace corvane
