/*
 * Shows a RenameItemList as a four-column table model and routes every change to that list through
 * methods that announce it to Qt views. rows_ is the row count the views were last told of, kept
 * apart from items_.count() so Append can grow the list first and announce the new rows
 * afterwards. Every change runs ListChanging first, which bumps version_ and drops verdicts_, so
 * status marks set by SetVerdicts never outlive the names or order they were made for. Drags
 * inside the list carry row numbers in a private format, and a drop is carried out through Reorder
 * rather than by the view.
 */
#include "ui/file_list_model.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocale>
#include <QMimeData>
#include <algorithm>

#include "base/english_text.h"
#include "batch/verdict_texts.h"
#include "collect/row_moves.h"
#include "collect/row_texts.h"
#include "i18n/translation.h"
#include "ui/verdict_look.h"

namespace corvane {
namespace {

// Beyond this many separate runs of rows, one reset costs the view less than
// a removal per run (each removal moves the rest of the list).
constexpr qsizetype kMostRemovalRuns = 64;

// The rows of a drag inside the list; no other program reads it.
const QString kRowsFormat = QStringLiteral("application/x-corvane-rows");

// Reads back the QList<int> that mimeData wrote and widens it to qsizetype for OrderAfterMovingTo.
QList<qsizetype> DraggedRows(const QMimeData& data) {
  QList<int> rows;
  QDataStream stream(data.data(kRowsFormat));
  stream >> rows;
  return {rows.begin(), rows.end()};
}

// An inclusive span of rows, with first no greater than last.
struct RowRun {
  int first;
  int last;
};

// `rows` sorted into runs of neighbours, the last run first.
QList<RowRun> RunsFromLast(QList<int> rows, int count) {
  // Sorting descending grows each run downward: rows {7,3,4,5} with count 8 give runs {7,7} then
  // {3,5}. Rows out of range are skipped, and a repeated row also passes row >= first - 1, so it
  // joins its run instead of starting a new one.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  QList<RowRun> runs;
  for (const int row : rows) {
    if (row < 0 || row >= count) continue;
    if (!runs.isEmpty() && row >= runs.back().first - 1) {
      runs.back().first = std::min(runs.back().first, row);
    } else {
      runs.append({row, row});
    }
  }
  return runs;
}

QList<qsizetype> RowsOf(const RowRun& run) {
  QList<qsizetype> rows;
  rows.reserve(run.last - run.first + 1);
  for (int row = run.first; row <= run.last; ++row) rows.append(row);
  return rows;
}

}  // namespace

// rows_ starts at the items already in the list, so the first Append announces only what it adds.
FileListModel::FileListModel(RenameItemList& items, QObject* parent)
    : QAbstractTableModel(parent), items_(items), rows_(int(items.count())) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows, so any valid parent has none.
  return parent.isValid() ? 0 : rows_;
}

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  // Alignment is answered for every column before the item is fetched; sizes are right-aligned so
  // their digits line up.
  if (role == Qt::TextAlignmentRole) {
    return index.column() == kSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  const TRenameItem& item = items_.at(index.row());
  // The new-name column answers more roles than the others once verdicts are set, so it is handled
  // apart.
  if (index.column() == kNewName) return NewNameData(item, index.row(), role);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case kOriginalName:
      return OriginalNameText(item);
    case kFolder:
      return FolderText(item);
    case kSize:
      return SizeText(item.Size, QLocale());
    default:
      return {};
  }
}

QVariant FileListModel::NewNameData(const TRenameItem& item, int row, int role) const {
  // Without verdicts the column shows only the planned name, and all other roles stay empty.
  if (verdicts_.isEmpty()) {
    return role == Qt::DisplayRole || role == Qt::ToolTipRole ? QVariant(item.NewName) : QVariant();
  }
  const RowVerdict& verdict = verdicts_.at(row);
  // shownName is null when SetVerdicts found it equal to the planned name, so only differing names
  // are stored.
  const QString& shown = verdict.shownName.isNull() ? item.NewName : verdict.shownName;
  // Built only for the roles that need the verdict's words: the tooltip and the accessible
  // description.
  const auto text = [&] {
    return Translate(VerdictText(
        ItemVerdict{verdict.kind, verdict.reason, {}, verdict.deletesReplaced}, item.NewName));
  };
  switch (role) {
    case Qt::DisplayRole:
      return shown;
    case Qt::ToolTipRole: {
      const QString said = text();
      // The tooltip puts the verdict's words under the name, or shows just the name when there are
      // none.
      return said.isEmpty() ? shown : shown + u'\n' + said;
    }
    case Qt::AccessibleDescriptionRole:
      return text();
    case Qt::DecorationRole:
      return VerdictIcon(verdict.kind);
    case Qt::BackgroundRole:
      return VerdictBackground(verdict.kind);
    case Qt::ForegroundRole:
      return VerdictForeground(verdict.kind);
    default:
      return {};
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    // Vertical headers and every other role fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (section) {
    case kOriginalName:
      return Translate(QStringLiteral(EN_TEXT("Original Name")));
    case kNewName:
      return Translate(QStringLiteral(EN_TEXT("New Name (preview)")));
    case kFolder:
      return Translate(QStringLiteral(EN_TEXT("Folder")));
    case kSize:
      return Translate(QStringLiteral(EN_TEXT("Size")));
    default:
      return {};
  }
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  // Rows are dropped between rows, never into one.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren |
         Qt::ItemIsDragEnabled;
}

// Only moves are offered and accepted, matching canDropMimeData, which refuses any other action.
Qt::DropActions FileListModel::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions FileListModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList FileListModel::mimeTypes() const { return {kRowsFormat}; }

QMimeData* FileListModel::mimeData(const QModelIndexList& indexes) const {
  QList<int> rows;
  for (const QModelIndex& index : indexes) {
    // A selected row has one index per column, so each row is collected once, in the order the
    // indexes come.
    if (index.isValid() && !rows.contains(index.row())) rows.append(index.row());
  }
  QByteArray encoded;
  QDataStream stream(&encoded, QIODevice::WriteOnly);
  stream << rows;
  // The new QMimeData goes to the caller, which under Qt's drag contract takes ownership of it.
  auto* data = new QMimeData;
  data->setData(kRowsFormat, encoded);
  return data;
}

bool FileListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                    const QModelIndex&) const {
  // A drop from another program lacks the private format and is refused.
  return data && action == Qt::MoveAction && data->hasFormat(kRowsFormat);
}

// Dropped on a row, the rows go before it; between rows, where the line shows.
bool FileListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent)) return false;
  // row is -1 when dropped onto an item or onto empty space: onto an item the rows go before it,
  // onto space below the last row they go to the end, rows_.
  const int target = row >= 0 ? row : (parent.isValid() ? parent.row() : rows_);
  // OrderAfterMovingTo gives the new order of the whole list, and Reorder applies it as a layout
  // change so selections follow the moved rows.
  Reorder(OrderAfterMovingTo(rows_, DraggedRows(*data), target));
  // The rows are in place already: the view must remove nothing afterwards.
  return false;
}

Status FileListModel::Append(const std::function<Status(RenameItemList&)>& append) {
  // The rows are announced after the list has grown: the views ask nothing
  // in between (one thread), and the number of new items is known only then.
  const qsizetype before = items_.count();
  const Status status = append(items_);
  const int count = int(items_.count());
  // ListChanging runs only when the count changed, so an append that added nothing keeps the
  // verdicts; the status is returned either way, so items added before a failure are still
  // announced.
  if (count != before) ListChanging();
  if (count > rows_) {
    // For example, with 5 rows shown and 8 items after the append, rows 5 to 7 are announced.
    beginInsertRows(QModelIndex(), rows_, count - 1);
    rows_ = count;
    endInsertRows();
  }
  return status;
}

void FileListModel::RemoveRows(const QList<int>& rows) {
  // Invalid and repeated rows drop out here; with no runs left nothing is removed and ListChanging
  // is not called.
  const QList<RowRun> runs = RunsFromLast(rows, rows_);
  if (runs.isEmpty()) return;
  ListChanging();
  // Many scattered rows are removed in one RemoveIndices call under a model reset, which makes
  // views drop their selection and current row.
  if (runs.size() > kMostRemovalRuns) {
    QList<qsizetype> all;
    for (const RowRun& run : runs) all.append(RowsOf(run));
    beginResetModel();
    items_.RemoveIndices(all);
    rows_ = int(items_.count());
    endResetModel();
    return;
  }
  // Runs go from the bottom up, so removing one leaves the row numbers of the runs still to come
  // unchanged.
  for (const RowRun& run : runs) {
    beginRemoveRows(QModelIndex(), run.first, run.last);
    items_.RemoveIndices(RowsOf(run));
    // rows_ follows items_ after each run, so the next beginRemoveRows is checked against the
    // current count.
    rows_ = int(items_.count());
    endRemoveRows();
  }
}

void FileListModel::Clear() {
  // Clear always resets and always counts as a change, even on an empty list.
  ListChanging();
  beginResetModel();
  items_.Clear();
  rows_ = 0;
  endResetModel();
}

void FileListModel::Reorder(const ItemOrder& order) {
  // An order whose size does not match the list is ignored, as is any order for fewer than two
  // rows, where nothing can move.
  if (qsizetype(order.size()) != rows_ || rows_ < 2) return;
  ListChanging();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newRowOf(order.size());
  // order[row] names the old row that now sits at row, so newRowOf is its inverse: order {2,0,1}
  // gives newRowOf {1,2,0}.
  for (size_t row = 0; row < order.size(); ++row) newRowOf[size_t(order[row])] = int(row);
  // Persistent indexes, such as the selection and current row, are moved to their items' new rows
  // between the two layout signals.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) {
    after.append(index.isValid() ? this->index(newRowOf[size_t(index.row())], index.column())
                                 : index);
  }
  items_.Reorder(order);
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::SetNewNames(QStringList&& names, const QList<qsizetype>& changedRows) {
  ListChanging();
  // Only the span from the first to the last entry of changedRows is repainted, which covers every
  // changed row only when they are listed in ascending order; ListChanging has already cleared the
  // verdicts even when none changed.
  items_.SetNewNames(std::move(names));
  if (changedRows.isEmpty()) return;
  emit dataChanged(index(int(changedRows.first()), kNewName),
                   index(int(changedRows.last()), kNewName), {Qt::DisplayRole});
}

void FileListModel::ApplyUpdates(const QList<ItemUpdate>& updates) {
  if (updates.isEmpty()) return;
  ListChanging();
  qsizetype first = updates.first().index;
  qsizetype last = first;
  for (const ItemUpdate& update : updates) {
    // Each item is copied, given its new path and put back, while the smallest and largest index
    // touched bound the one dataChanged.
    TRenameItem item = items_.at(update.index);
    AssignPath(item, update.newPath);
    items_.Replace(update.index, std::move(item));
    first = std::min(first, update.index);
    last = std::max(last, update.index);
  }
  // The repaint covers the columns from kOriginalName to kFolder, over the rows between the lowest
  // and highest index updated.
  emit dataChanged(index(int(first), kOriginalName), index(int(last), kFolder), {Qt::DisplayRole});
}

void FileListModel::SetVerdicts(const QList<ItemVerdict>& verdicts) {
  // Verdicts are taken only one per row of a non-empty list; a list that changed size since they
  // were worked out stays unmarked.
  if (verdicts.size() != rows_ || rows_ == 0) return;
  verdicts_.clear();
  verdicts_.reserve(verdicts.size());
  for (qsizetype i = 0; i < verdicts.size(); ++i) {
    const ItemVerdict& verdict = verdicts.at(i);
    // Only a shown name that differs from the planned one is copied; equal ones stay null so
    // NewNameData falls back on item.NewName.
    const QStringView shown = ShownName(verdict, items_.at(i).NewName);
    verdicts_.append({verdict.kind, verdict.reason, verdict.deletesReplaced,
                      shown == items_.at(i).NewName ? QString() : shown.toString()});
  }
  // No roles are named, since the column's text, colours and icon can all change.
  emit dataChanged(index(0, kNewName), index(rows_ - 1, kNewName));
}

void FileListModel::ListChanging() {
  // version_ goes up on every change, even when no verdicts are held.
  ++version_;
  if (verdicts_.isEmpty()) return;
  verdicts_.clear();
  // Rows that stay lose their marks; removed ones are announced as such.
  if (rows_ > 0) emit dataChanged(index(0, kNewName), index(rows_ - 1, kNewName));
}

void FileListModel::RetranslateHeaders() {
  // Every header is re-read, so views fetch their texts again through headerData's Translate
  // calls.
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace corvane
