/*
 * ListEntries stores a compact copy of a folder's names with its stamp, keyed by the folder's path
 * ending in a delimiter; ListNames takes that copy out once and replays it through `take` if the
 * stamp is still equal, otherwise it asks the target. The names lie packed in one char16_t buffer,
 * each with a length and kind.
 */
#include "platform/listing_memo.h"

#include "platform/paths.h"

namespace corvane {
namespace {

// "/a/b" and "/a/b/" name one folder.
QString KeyOf(const QString& folder) { return JoinPath(folder, QString()); }

}  // namespace

std::optional<QList<FolderEntry>> ListingMemo::ListEntries(const QString& folder) {
  // Taken first: a change while the folder is listed then shows in the next stamp.
  const std::optional<FolderStamp> stamp = target().StampOf(folder);
  std::optional<QList<FolderEntry>> entries = target().ListEntries(folder);
  // With no stamp or no listing nothing is remembered and the target's answer is returned as it
  // came.
  if (!stamp || !entries) return entries;
  Listing listing{*stamp, {}, {}};
  listing.names.reserve(size_t(entries->size()));
  qsizetype units = 0;
  // Units are counted first so the buffer is allocated once: names of 3 and 5 units reserve 8.
  for (const FolderEntry& entry : *entries) units += FileNameView(entry.path).size();
  listing.units.reserve(size_t(units));
  for (const FolderEntry& entry : *entries) {
    const QStringView name = FileNameView(entry.path);
    listing.names.push_back({uint32_t(name.size()), entry.kind});
    listing.units.insert(listing.units.end(), name.utf16(), name.utf16() + name.size());
  }
  // QHash::insert replaces any earlier listing of the same folder.
  listings_.insert(KeyOf(folder), std::move(listing));
  return entries;
}

bool ListingMemo::ListNames(const QString& folder, const TakeListedName& take) {
  const auto found = listings_.find(KeyOf(folder));
  if (found == listings_.end()) return target().ListNames(folder, take);
  // Removed before the stamp is compared, so a stale listing is dropped as well.
  const Listing listing = std::move(found.value());
  listings_.erase(found);
  if (target().StampOf(folder) != listing.stamp) return target().ListNames(folder, take);
  const char16_t* next = listing.units.data();
  for (const Name& name : listing.names) {
    // Each view points into the local copy, which lives only until return; `take` must copy any
    // name it keeps.
    take(QStringView(next, name.size), name.kind);
    next += name.size;
  }
  return true;
}

}  // namespace corvane
