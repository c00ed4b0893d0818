/*
 * Keeps the batch's items in row order beside index_, which counts their OriginalPath values, and
 * each adding, replacing or removing member updates index_ in the same step unless unindexed_ is
 * set. AppendUnindexed drops the index and makes later changes skip it; MakeIndex rebuilds it from
 * items_ on the next IsFileInList, after which updates resume. Clear returns the list to the
 * indexed state.
 */
#include "collect/item_list.h"

#include <algorithm>
#include <vector>

#include "platform/paths.h"

namespace corvane {

RenameItemList::RenameItemList(PathRule rule)
    : index_(rule == PathRule::kWindows ? &PathTextHashWindowsRule : &PathTextHash,
             rule == PathRule::kWindows ? &SamePathTextWindowsRule : &SamePathText) {}

void RenameItemList::Append(TRenameItem item) {
  if (!unindexed_) index_.Add(item.OriginalPath);
  items_.append(std::move(item));
}

void RenameItemList::AppendUnindexed(TRenameItem item) {
  if (!unindexed_) {
    // The index is emptied rather than kept part-filled: MakeIndex later adds every item,
    // including those appended before this call.
    index_.Clear();
    unindexed_ = true;
  }
  items_.append(std::move(item));
}

// Const because IsFileInList is; it fills the mutable index from all items in one pass, after
// reserving room for them.
void RenameItemList::MakeIndex() const {
  if (!unindexed_) return;
  index_.Reserve(items_.size());
  for (const TRenameItem& item : items_) index_.Add(item.OriginalPath);
  unindexed_ = false;
}

void RenameItemList::Replace(qsizetype index, TRenameItem item) {
  TRenameItem& slot = items_[index];
  if (!unindexed_) {
    // Removing the old path before adding the new one keeps the count right when both are the same
    // entry.
    index_.Remove(slot.OriginalPath);
    index_.Add(item.OriginalPath);
  }
  slot = std::move(item);
}

void RenameItemList::RemoveAt(qsizetype index) {
  if (!unindexed_) index_.Remove(items_.at(index).OriginalPath);
  items_.removeAt(index);
}

void RenameItemList::RemoveIndices(QList<qsizetype> indices) {
  // One compaction pass instead of removing one index after another: removing
  // thousands of selected rows from a long list would otherwise move the tail
  // once per row.
  std::vector<bool> doomed(size_t(items_.size()), false);
  bool any = false;
  for (const qsizetype index : indices) {
    if (index < 0 || index >= items_.size()) continue;
    doomed[size_t(index)] = true;
    any = true;
  }
  if (!any) return;
  qsizetype kept = 0;
  for (qsizetype i = 0; i < items_.size(); ++i) {
    if (doomed[size_t(i)]) {
      if (!unindexed_) index_.Remove(items_.at(i).OriginalPath);
    } else {
      // Kept items slide down over removed ones in their original order, and the tail is cut off
      // once afterwards.
      if (kept != i) items_[kept] = std::move(items_[i]);
      ++kept;
    }
  }
  items_.resize(kept);
}

void RenameItemList::Clear() {
  items_.clear();
  index_.Clear();
  unindexed_ = false;
}

void RenameItemList::Reorder(const std::vector<qsizetype>& order) {
  Q_ASSERT(qsizetype(order.size()) == items_.size());
  QList<TRenameItem> reordered;
  reordered.reserve(items_.size());
  for (const qsizetype from : order) reordered.append(std::move(items_[from]));
  items_ = std::move(reordered);
}

void RenameItemList::Reserve(qsizetype total) {
  ReserveUnindexed(total);
  if (!unindexed_) index_.Reserve(total);
}

void RenameItemList::ReserveUnindexed(qsizetype total) {
  // Growth at least doubles: with capacity 100, a total of 120 reserves 200, so a run of small
  // reservations rarely reallocates.
  if (total > items_.capacity()) items_.reserve(std::max(total, 2 * items_.capacity()));
}

bool RenameItemList::IsFileInList(const QString& path) const {
  MakeIndex();
  return index_.Contains(path);
}

void RenameItemList::SetNewNames(const QStringList& names) {
  const qsizetype n = std::min(items_.size(), names.size());
  for (qsizetype i = 0; i < n; ++i) items_[i].NewName = names.at(i);
}

void RenameItemList::SetNewNames(QStringList&& names) {
  const qsizetype n = std::min(items_.size(), names.size());
  for (qsizetype i = 0; i < n; ++i) items_[i].NewName.swap(names[i]);
}

void RenameItemList::KeepTakenTimes(const QList<TakenTimeRead>& read) {
  for (const TakenTimeRead& taken : read) {
    if (taken.row >= 0 && taken.row < items_.size()) items_[taken.row].TakenLocal = taken.local;
  }
}

}  // namespace corvane
