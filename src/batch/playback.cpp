/*
 * Plays one group of batch items in memory and writes a verdict for each, without touching the
 * disk. Play first sets the key state (ofAFolder_, keyFrom_, folderFolds_), because every hash a
 * Wish holds is taken over Key. It then finds every item's Wish, lists the folders targets crowd
 * into, and judges the items in list order. Judge asks changed_ (what earlier items freed or took)
 * first, then FreeNames listings, then the file system. Done writes each outcome back into
 * changed_, so every later item sees the earlier ones.
 */
#include "batch/playback.h"

#include "base/prefetch.h"
#include "base/two_threads.h"
#include "batch/fate.h"
#include "batch/verdict_groups.h"
#include "platform/paths.h"

namespace corvane {
namespace {

ItemVerdict CannotBeMade(CannotBeMadeReason reason, const QString& source) {
  return {VerdictKind::kCannotBeMade, reason, source};
}

}  // namespace

Playback::Playback(const QList<TRenameItem>& items, const BatchSettings& settings, FileSystem& fs,
                   BatchSources& sources)
    : items_(items), s_(settings), fs_(fs), sources_(sources), entries_(fs), freeNames_(fs) {}

QStringView Playback::Key(const QString& path) {
  // keyFrom_ stays 0 outside a folder's group, so the whole path is the key; in a folder "/a/"
  // (keyFrom_ 3), "/a/X.txt" keys as "X.txt".
  const QStringView key = QStringView(path).sliced(keyFrom_);
  if (ofAFolder_ ? !folderFolds_ : !entries_.FoldsIn(FolderView(path))) return key;
  // The folded text is kept in a deque, whose push_back leaves earlier elements in place, so the
  // views returned earlier stay valid.
  foldedKeys_.push_back(FolderView(key).toString() + FoldedName(FileNameView(key)));
  return foldedKeys_.back();
}

Playback::Wish Playback::WishOf(const TRenameItem& item) {
  Wish wish;
  const QString& source = item.OriginalPath;
  if (item.NewName.isEmpty()) {
    wish.decided = CannotBeMade(CannotBeMadeReason::kNoNewName, source);
    return wish;
  }
  NameFault fault;
  // On failure `fault` tells why: kTooLong keeps its reason, and every other fault counts as an
  // invalid name.
  Result<QString> joined = BatchTargetPath(s_, source, item.NewName, &fault);
  if (!joined.ok()) {
    wish.decided = CannotBeMade(fault == NameFault::kTooLong ? CannotBeMadeReason::kTooLong
                                                             : CannotBeMadeReason::kInvalidName,
                                source);
  } else if (s_.mode == BatchMode::RenameInPlace && *joined == source) {
    // Renaming an item onto its own path is decided here and never enters changed_.
    wish.decided = ItemVerdict{VerdictKind::kUnchanged, {}, source};
  } else {
    wish.target = std::move(joined).value();
    // A new name carrying a folder part moves the file out of its folder, which makes Play give up
    // a folder's group.
    if (s_.mode == BatchMode::RenameInPlace && !FolderView(item.NewName).isEmpty()) {
      leftFolder_ = true;
    }
    // In a folder's group the target lies in that folder, or the group is given up.
    wish.nameFrom = ofAFolder_ ? keyFrom_ : FolderView(wish.target).size();
    // Hashes are taken here, before judging starts, so Judge only looks them up.
    wish.targetHash = PathTextHash(Key(wish.target));
    wish.nameKey = FreeNames::NameKey(QStringView(wish.target).sliced(wish.nameFrom));
    wish.sourceHash = PathTextHash(Key(source));
  }
  return wish;
}

bool Playback::Play(const std::vector<qsizetype>& indexes, bool oneFolder, bool mayUseAThread,
                    ItemVerdict* verdicts) {
  // An empty `indexes` never counts as a folder's group, since indexes[0] is read below.
  ofAFolder_ = oneFolder && s_.mode == BatchMode::RenameInPlace && !indexes.empty();
  if (ofAFolder_) {
    const QStringView folder = FolderView(items_[indexes[0]].OriginalPath);
    keyFrom_ = folder.size();
    folderFolds_ = entries_.FoldsIn(folder);
  }
  // A folder's group lists the folder while it finds what its items ask for.
  const auto listTheFolder = [&] {
    if (ofAFolder_) {
      freeNames_.Expect(QStringView(items_[indexes[0]].OriginalPath).first(keyFrom_),
                        qsizetype(indexes.size()));
    }
  };
  // Two threads are asked for only in a folder's group of at least kSplitFrom items; listTheFolder
  // touches freeNames_ alone, apart from what FindWishes fills.
  OnTwoThreads(
      mayUseAThread && ofAFolder_ && qsizetype(indexes.size()) >= kSplitFrom,
      [&] { FindWishes(indexes); }, listTheFolder);
  // The verdicts stay unset, as Play's contract says.
  if (ofAFolder_ && leftFolder_) return false;
  // Room for two entries per item: each item may free its source and take its target.
  changed_.emplace(qsizetype(indexes.size()) * 2);
  ListCrowdedFolders();
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < indexes.size(); ++i) {
    if (i + kAhead < indexes.size() && !wishes_[i + kAhead].decided) {
      changed_->Prefetch(wishes_[i + kAhead].targetHash);
      changed_->Prefetch(wishes_[i + kAhead].sourceHash);
    }
    // Judging in list order matters: Done's entries decide what later items find taken.
    verdicts[indexes[i]] = Judge(indexes[i], wishes_[i]);
  }
  return true;
}

void Playback::FindWishes(const std::vector<qsizetype>& indexes) {
  wishes_.reserve(indexes.size());
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < indexes.size(); ++i) {
    if (i + kAhead < indexes.size()) {
      const TRenameItem& ahead = items_[indexes[i + kAhead]];
      PrefetchText(ahead.OriginalPath);
      PrefetchText(ahead.NewName);
    }
    // wishes_[i] always belongs to indexes[i]; Play and ListCrowdedFolders rely on that pairing.
    wishes_.push_back(WishOf(items_[indexes[i]]));
  }
}

// Folders that many targets go to are listed before the first lookup.
void Playback::ListCrowdedFolders() {
  // Counts runs of consecutive undecided wishes sharing a target folder. Targets in /a/, /a/, /b/,
  // /a/ give Expect(/a/, 2), Expect(/b/, 1), Expect(/a/, 1); decided wishes are passed over
  // without breaking a run.
  QStringView folder;
  qsizetype count = 0;
  for (const Wish& wish : wishes_) {
    if (wish.decided) continue;
    const QStringView next = QStringView(wish.target).first(wish.nameFrom);
    if (next != folder) {
      if (count > 0) freeNames_.Expect(folder, count);
      folder = next;
      count = 0;
    }
    ++count;
  }
  if (count > 0) freeNames_.Expect(folder, count);
}

ItemVerdict Playback::Judge(qsizetype index, const Wish& wish) {
  if (wish.decided) return *wish.decided;
  // Null when no earlier item has freed or taken the target.
  const Change* change = changed_->Find(Key(wish.target), wish.targetHash);
  const EntryKind kind = KindAt(change, wish.target, wish.nameFrom, wish.nameKey);
  if (kind == EntryKind::kFolder) {
    TargetFacts facts;
    facts.folder = true;
    // With only `folder` set, DecideFate tells whether the folder blocks the item; if not, the
    // taken test below handles it.
    if (DecideFate(s_, facts) == Fate::kFolderInTheWay) {
      return CannotBeMade(CannotBeMadeReason::kFolderAtTarget, items_[index].OriginalPath);
    }
  }
  if (!IsTaken(kind)) return Done(VerdictKind::kRenamed, index, wish, wish.target, wish.targetHash);
  // Passes on whether the batch touched the target, so a path it took is never compared with the
  // source on disk.
  return Resolve(index, wish, change != nullptr);
}

// What stands at `path` as far as the verdicts tell: a name the batch freed
// or took holds a file of the batch or nothing (never a folder).
EntryKind Playback::KindAt(const Change* change, const QString& path, qsizetype nameFrom,
                           size_t nameKey) {
  // A recorded path is taken (a file of the batch) or freed (nothing).
  if (change) return change->taken ? EntryKind::kFile : EntryKind::kNone;
  // Nothing is changed before the verdicts are all made: a listing stays
  // true, and the batch's own names are already in changed_.
  if (freeNames_.CertainlyFreeIn(QStringView(path).first(nameFrom), nameKey)) {
    return EntryKind::kNone;
  }
  return fs_.LookUp(path);
}

bool Playback::Taken(const Change* change, const QString& path, qsizetype nameFrom,
                     size_t nameKey) {
  return IsTaken(KindAt(change, path, nameFrom, nameKey));
}

bool Playback::Taken(const QString& path) {
  const qsizetype nameFrom = FolderView(path).size();
  const QStringView key = Key(path);
  // Computes for an arbitrary path what a Wish holds ready; numbered candidates come through here.
  return Taken(changed_->Find(key, PathTextHash(key)), path, nameFrom,
               FreeNames::NameKey(QStringView(path).sliced(nameFrom)));
}

ItemVerdict Playback::Resolve(qsizetype index, const Wish& wish, bool changed) {
  const QString& source = items_[index].OriginalPath;
  // Only a target the batch has not touched can be the source itself.
  const TargetFacts facts{true, [&] { return !changed && fs_.IsSameFile(source, wish.target); },
                          [&] { return IsFileOfTheBatch(wish.target); }};
  switch (DecideFate(s_, facts)) {
    case Fate::kRenamed:
    case Fate::kCaseChange:
      return Done(VerdictKind::kRenamed, index, wish, wish.target, wish.targetHash);
    case Fate::kNumbered:
      return Numbered(index, wish);
    case Fate::kSkipped:
      return {VerdictKind::kSkipped, {}, source};
    case Fate::kReplaces: {
      ItemVerdict verdict = Done(VerdictKind::kReplaces, index, wish, wish.target, wish.targetHash);
      // The replaced file is deleted outright when no trash takes it.
      verdict.deletesReplaced = !TrashCanTake(wish.target);
      return verdict;
    }
    case Fate::kCannotBeMade:
    case Fate::kFolderInTheWay:
      break;
  }
  // kCannotBeMade and kFolderInTheWay both end here as a taken name.
  return CannotBeMade(CannotBeMadeReason::kNameTaken, source);
}

ItemVerdict Playback::Numbered(qsizetype index, const Wish& wish) {
  Result<QString> numbered =
      numberedNames_.Next([this](const QString& path) { return Taken(path); },
                          FolderPart(wish.target), FileNamePart(wish.target));
  // Any numbering failure is reported as a name too long.
  if (!numbered.ok()) return CannotBeMade(CannotBeMadeReason::kTooLong, items_[index].OriginalPath);
  // The deque keeps the numbered text alive while changed_ holds views into it.
  numberedTargets_.push_back(std::move(numbered).value());
  const QString& target = numberedTargets_.back();
  return Done(VerdictKind::kNumbered, index, wish, target, PathTextHash(Key(target)));
}

// `target` is text that outlives the playback.
ItemVerdict Playback::Done(VerdictKind kind, qsizetype index, const Wish& wish,
                           const QString& target, size_t targetHash) {
  // A copy leaves its source in place; a move or rename frees the source's name, also for the
  // numbering.
  if (s_.mode != BatchMode::CopyToFolder) {
    const QString& source = items_[index].OriginalPath;
    changed_->Set(Key(source), wish.sourceHash, Change{false, false});
    numberedNames_.Freed(source);
  }
  // The target is marked taken and as a file of the batch, for IsFileOfTheBatch.
  changed_->Set(Key(target), targetHash, Change{true, true});
  return {kind, {}, target};
}

// The files of one folder share their trash: it is asked once per folder.
bool Playback::TrashCanTake(const QString& path) {
  const QStringView folder = FolderView(path);
  // Only the last folder's answer is kept: items alternating between two folders ask each time.
  if (!trashAnswer_ || trashAnswer_->first != folder) {
    trashAnswer_.emplace(folder.toString(), fs_.TrashCanTake(path));
  }
  return trashAnswer_->second;
}

// As the batch decides it (batch/batch_files.h): a file an earlier item put
// there, or the source of an item the batch moves or copies, reached by any
// spelling.
bool Playback::IsFileOfTheBatch(const QString& path) {
  const QStringView key = Key(path);
  // A freed source is recorded with ofTheBatch false.
  if (const Change* change = changed_->Find(key, PathTextHash(key))) return change->ofTheBatch;
  const std::optional<EntryKey> entry = entries_.Of(path);
  return entry && sources_.Holds(*entry, path);
}

}  // namespace corvane
