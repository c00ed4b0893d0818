/*
 * Splits file names at their last dot into a name and an extension, and fills an item's path, name
 * and extension from a full path.
 */
#include "engine/rename_item.h"

#include "platform/paths.h"

#include <QTimeZone>

namespace corvane {

QDateTime ZeroTime() {
  // Made once: every item added without its times asks for it.
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
  return zero;
}

NameAndExtView SplitFileNameView(QStringView fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0) return {fileName, QStringView()};
  // The extension keeps its dot and only the last dot splits: "a.tar.gz" gives "a.tar" and ".gz",
  // and ".profile" gives an empty name.
  return {fileName.left(dot), fileName.mid(dot)};
}

NameAndExt SplitFileName(QStringView fileName) {
  const NameAndExtView parts = SplitFileNameView(fileName);
  return {parts.name.toString(), parts.ext.toString()};
}

void AssignPath(TRenameItem& item, const QString& path) {
  item.OriginalPath = path;
  NameAndExt parts = SplitFileName(FileNameView(path));
  item.OriginalName = std::move(parts.name);
  item.Ext = std::move(parts.ext);
}

}  // namespace corvane
