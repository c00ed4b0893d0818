#include "platform/listing_memo.h"

#include "platform/paths.h"

namespace corvane {
namespace {

// "/a/b" and "/a/b/" name one folder.
QString KeyOf(const QString& folder) { return JoinPath(folder, QString()); }

}  // namespace

bool ListingMemo::ListNames(const QString& folder, const TakeListedName& take) {
  const auto found = listings_.find(KeyOf(folder));
  if (found == listings_.end()) return ListAndRemember(folder, take);
  const Listing listing = std::move(found.value());
  listings_.erase(found);
  if (target().StampOf(folder) != listing.stamp) return ListAndRemember(folder, take);
  const char16_t* next = listing.units.data();
  for (const Name& name : listing.names) {
    take(QStringView(next, name.size), name.kind);
    next += name.size;
  }
  return true;
}

bool ListingMemo::ListAndRemember(const QString& folder, const TakeListedName& take) {
  // Taken first: a change while the folder is listed then shows in the next stamp.
  const std::optional<FolderStamp> stamp = target().StampOf(folder);
  if (!stamp) return target().ListNames(folder, take);
  Listing listing{*stamp, {}, {}};
  const bool listed = target().ListNames(folder, [&](QStringView name, FolderEntry::Kind kind) {
    listing.names.push_back({uint32_t(name.size()), kind});
    listing.units.insert(listing.units.end(), name.utf16(), name.utf16() + name.size());
    take(name, kind);
  });
  if (listed) listings_.insert(KeyOf(folder), std::move(listing));
  return listed;
}

}  // namespace corvane
