// ListingMemo: a FileSystem that keeps the names of each folder listed
// through ListEntries, with the folder's stamp taken before the listing, and
// answers the next ListNames of that folder from them while the folder's
// stamp is unchanged. A terminal run lists the folder it adds, and its batch
// lists the same folder again to tell which names are free; the second
// listing then costs a stat instead of reading the whole folder.
//
// Equal stamps mean nothing in the folder changed in between, as far as its
// times can tell (platform/folder_entries.h); what relies on a listing
// already takes that risk, and every rename that never replaces catches a
// name taken since. A folder without a stamp is never remembered.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/file_system_wrapper.h"

namespace corvane {

class ListingMemo : public FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;

  std::optional<QList<FolderEntry>> ListEntries(const QString& folder) override;
  // Answered from memory once per remembered listing: a folder listed again
  // later is most likely one the batch has changed since.
  bool ListNames(const QString& folder, const TakeListedName& take) override;

 private:
  // The names lie one after the other in Listing::units, in listing order.
  struct Name {
    uint32_t size;  // a name holds at most a few hundred units
    FolderEntry::Kind kind;
  };
  struct Listing {
    FolderStamp stamp;
    std::vector<char16_t> units;
    std::vector<Name> names;
  };

  QHash<QString, Listing> listings_;  // by the folder's path with its final separator
};

}  // namespace corvane
