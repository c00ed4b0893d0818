// FileIdentity: which file a path leads to, independent of how the path is
// spelled (device and inode on Linux, volume serial and file ID on Windows).
//
// Used where the spelling cannot decide: whether a conflicting target is the
// source file itself (a case-only rename on a case-insensitive file system),
// and whether a folder scan has already entered a folder through a link.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t node = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what `path` leads to, links followed; nullopt when nothing
// can be found there.
std::optional<FileIdentity> IdentityOf(const QString& path);

// What tells one entry from another put in its place later: its identity,
// and its size and last-write time, which survive where identities do not
// (FAT numbers its files anew at every mount). The entry itself: a link is
// not followed.
struct FileSignature {
  FileIdentity identity;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // since the epoch
  friend bool operator==(const FileSignature&, const FileSignature&) = default;
};

std::optional<FileSignature> SignatureOf(const QString& path);

// Whether the entry signed `now` is the one signed `then`, untouched since:
// the same last-write time, and the same identity or (an identity numbered
// anew) the same size. An identity alone cannot tell: a file deleted and
// another made may get its node number again.
inline bool SameEntryAsBefore(const FileSignature& now, const FileSignature& then) {
  return now.modifiedNs == then.modifiedNs &&
         (now.identity == then.identity || now.size == then.size);
}

struct FileIdentityHash {
  size_t operator()(const FileIdentity& id) const {
    return std::hash<uint64_t>()(id.device * 0x9E3779B97F4A7C15ull ^ id.node);
  }
};

}  // namespace corvane
