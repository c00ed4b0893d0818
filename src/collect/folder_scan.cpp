#include "collect/folder_scan.h"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/two_threads.h"
#include "collect/ntfs_name_order.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace corvane {
namespace {

// One folder being walked: its path, its entries and the next one to look at.
// The entries are read whole before any subfolder is entered, so a deep tree
// never holds more than one folder open at a time.
// Windows lists a folder in NTFS order already; other systems list it in an
// order of their own (hash order on Linux), which would number the files at
// random, so their entries are put in that order here.
void PutInListingOrder([[maybe_unused]] QList<FolderEntry>& entries) {
#ifndef Q_OS_WIN
  constexpr size_t kEntriesWorthAThread = 4096;
  // The names are gathered into one buffer first: the sort then reads
  // within a few megabytes instead of jumping between 100,000 strings made
  // in hash order. Each path is made anew, in the new order, so that every
  // later pass over the items walks memory forwards.
  struct Named {
    qsizetype start;
    uint32_t size;    // a name holds at most a few hundred units
    uint32_t folder;  // in `folders`: a listing names one, but nothing here relies on it
    FolderEntry::Kind kind;
  };
  std::vector<char16_t> buffer;
  QStringList folders;
  std::vector<Named> named;
  named.reserve(size_t(entries.size()));
  for (const FolderEntry& entry : std::as_const(entries)) {
    const QStringView folder = FolderView(entry.path);
    if (folders.isEmpty() || folders.last() != folder) folders.append(folder.toString());
    const QStringView name = QStringView(entry.path).sliced(folder.size());
    named.push_back({qsizetype(buffer.size()), uint32_t(name.size()), uint32_t(folders.size() - 1),
                     entry.kind});
    buffer.insert(buffer.end(), name.utf16(), name.utf16() + name.size());
  }
  std::vector<QStringView> names;  // made once `buffer` no longer moves
  names.reserve(named.size());
  for (const Named& entry : named) names.emplace_back(buffer.data() + entry.start, entry.size);
  const std::vector<uint32_t> order = NtfsOrder(names);
  QList<FolderEntry> sorted(entries.size());
  FolderEntry* const out = sorted.data();
  const auto makePaths = [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      const uint32_t i = order[k];
      out[k] = {JoinPath(folders.at(named[i].folder), names[i]), named[i].kind};
    }
  };
  // A large folder's paths are made in two halves at once, each in order.
  const size_t half = order.size() / 2;
  OnTwoThreads(
      order.size() >= kEntriesWorthAThread, [&] { makePaths(0, half); },
      [&] { makePaths(half, order.size()); });
  entries = std::move(sorted);
#endif
}

struct OpenFolder {
  QString path;
  QList<FolderEntry> entries;
  qsizetype next = 0;
};

class FolderScan {
 public:
  FolderScan(QStringList& files, bool includeSubfolders, FileSystem& fs, const StopRequest* stop,
             ProgressReport* progress, std::vector<bool>* listedAsFiles)
      : includeSubfolders_(includeSubfolders),
        fs_(fs),
        stop_(stop),
        progress_(progress),
        files_(files),
        listedAsFiles_(listedAsFiles) {}

  bool Run(const QString& folder) {
    Enter(folder);
    while (!stack_.empty()) {
      if (stop_ && stop_->requested()) return false;
      Step();
    }
    return true;
  }

 private:
  void Enter(const QString& folder) {
    const std::optional<FileIdentity> identity = fs_.IdentityOf(folder);
    if (!identity || !entered_.insert(*identity).second) return;
    std::optional<QList<FolderEntry>> entries = fs_.ListEntries(folder);
    if (!entries) return;
    PutInListingOrder(*entries);
    stack_.push_back({folder, std::move(*entries), 0});
  }

  void Step() {
    OpenFolder& top = stack_.back();
    if (top.next == top.entries.size()) {
      stack_.pop_back();
      return;
    }
    FolderEntry& entry = top.entries[top.next++];
    if (IsSubfolderToSearch(entry)) {
      const QString subfolder = entry.path;  // Enter grows stack_, where `entry` lives
      Enter(subfolder);
    } else if (entry.kind != FolderEntry::Kind::kFolder) {
      if (listedAsFiles_) listedAsFiles_->push_back(entry.kind == FolderEntry::Kind::kFile);
      files_.append(std::move(entry.path));  // each entry is looked at once
      if (progress_) progress_->Advanced(files_.size(), ProgressReport::kUnknownTotal);
    }
  }

  // Links and entries of file systems that do not tell their kind cost a stat,
  // and only when subfolders are searched: without them, a link to a folder is
  // returned like a file and AddFile passes it over.
  bool IsSubfolderToSearch(const FolderEntry& entry) const {
    if (!includeSubfolders_) return false;
    if (entry.kind != FolderEntry::Kind::kUnknown) return entry.kind == FolderEntry::Kind::kFolder;
    return fs_.FolderExists(entry.path);
  }

  const bool includeSubfolders_;
  FileSystem& fs_;
  const StopRequest* stop_;
  ProgressReport* progress_;
  std::vector<OpenFolder> stack_;
  std::unordered_set<FileIdentity, FileIdentityHash> entered_;
  QStringList& files_;
  std::vector<bool>* listedAsFiles_;
};

}  // namespace

QStringList CollectFolderFiles(const QString& folder, bool includeSubfolders, FileSystem& fs) {
  QStringList files;
  FolderScan(files, includeSubfolders, fs, nullptr, nullptr, nullptr).Run(folder);
  return files;
}

bool CollectFolderFiles(QStringList& files, const QString& folder, bool includeSubfolders,
                        FileSystem& fs, const StopRequest* stop, ProgressReport* progress,
                        std::vector<bool>* listedAsFiles) {
  return FolderScan(files, includeSubfolders, fs, stop, progress, listedAsFiles).Run(folder);
}

}  // namespace corvane
