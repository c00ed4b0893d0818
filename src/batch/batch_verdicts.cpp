/*
 * Predicts each item's fate without changing the disk. Groups of items are played into one verdict
 * array indexed by item, with a second thread for a large batch. When folder groups fail, the
 * whole list is replayed as a single group, and the verdicts are then scanned for the first stop
 * and tallied.
 */
#include "batch/batch_verdicts.h"

#include <atomic>

#include "base/two_threads.h"
#include "batch/playback.h"
#include "batch/verdict_groups.h"

namespace corvane {
namespace {

// Plays every group, on this thread and, for a large batch, on one more.
// False when groups of folders turn out not to be (see batch/verdict_groups.h).
bool PlayGroups(const QList<TRenameItem>& items, const BatchSettings& settings, FileSystem& fs,
                const ItemGroups& groups, bool folders, ItemVerdict* verdicts) {
  BatchSources sources(items, settings, fs);
  std::atomic<size_t> next = 0;
  std::atomic<bool> allGroups = true;
  // A second thread is used only with at least two groups and kSplitFrom items or more.
  const bool split = groups.size() >= 2 && items.size() >= kSplitFrom;
  const auto playSome = [&] {
    // fetch_add gives each group to one thread only: with groups 0 to 2, the threads take 0 and 1,
    // the first to finish takes 2, and a later claim of 3 ends the loop. After a failed group,
    // neither thread claims another.
    for (size_t g; allGroups && (g = next.fetch_add(1)) < groups.size();) {
      Playback playback(items, settings, fs, sources);
      if (!playback.Play(groups[g], folders, !split, verdicts)) allGroups = false;
    }
  };
  OnTwoThreads(split, playSome, playSome);
  return allGroups;
}

void Count(VerdictCounts& counts, const ItemVerdict& verdict) {
  // Counted apart from the kind; kRenamed has no tally of its own.
  if (verdict.deletesReplaced) ++counts.deleted;
  switch (verdict.kind) {
    case VerdictKind::kUnchanged:
      ++counts.unchanged;
      break;
    case VerdictKind::kRenamed:
      break;
    case VerdictKind::kNumbered:
      ++counts.numbered;
      break;
    case VerdictKind::kSkipped:
      ++counts.skipped;
      break;
    case VerdictKind::kReplaces:
      ++counts.replaces;
      break;
    case VerdictKind::kCannotBeMade:
      ++counts.cannotBeMade;
      break;
  }
}

}  // namespace

BatchVerdicts JudgeBatch(const QList<TRenameItem>& items, const RenameOptions& options,
                         FileSystem& fs) {
  BatchVerdicts out;
  const std::optional<BatchSettings> settings = SettingsOfBatch(options, out.notice);
  if (!settings) return out;
  out.verdicts.resize(items.size());
  ItemVerdict* verdicts = out.verdicts.data();
  if (!PlayGroups(items, *settings, fs, VerdictGroups(items, *settings), true, verdicts)) {
    PlayGroups(items, *settings, fs, OneGroup(items.size()), false, verdicts);
  }
  for (qsizetype i = 0; i < items.size(); ++i) {
    // stopsAt is an optional, so an item 0 that cannot be made is kept. With items 2 and 5 unmade,
    // stopsAt is 2 and cannotBeMade is 2.
    if (out.verdicts[i].kind == VerdictKind::kCannotBeMade && !out.stopsAt) out.stopsAt = i;
    Count(out.counts, out.verdicts[i]);
  }
  return out;
}

}  // namespace corvane
