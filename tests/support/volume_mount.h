// VolumeMount: a file system of its own, mounted inside a temporary folder for
// one test, so that tests reach the places that belong to a volume's top
// folder (its trash) without touching the host's. Mounting needs root and the
// kind's tools; where either is missing, or the kernel refuses, mounted() is
// false and reason() says why, for GTEST_SKIP.
//
// path() is where a test puts its files; topDir() is the mount point, the top
// folder of the volume as /proc/self/mountinfo names it. They are the same
// folder for every kind but kBtrfsSubvolume: a subvolume is no mount of its
// own (mountinfo lists the Btrfs mount alone, though the subvolume has a
// device number of its own), so path() is the subvolume, one folder below
// topDir(). A bind mount, on the other hand, is a mount: its mount point is
// its top folder although its files lie on the temporary folder's volume.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvane::testing {

class VolumeMount {
 public:
  enum class Kind {
    kExt4,            // an image file through a loop device
    kXfs,             // likewise; skipped where mkfs.xfs is missing
    kBtrfsSubvolume,  // a subvolume made in a mounted Btrfs image
    kTmpfs,
    kBind,  // a folder of the temporary folder's volume bound onto another
  };

  explicit VolumeMount(Kind kind);
  // Unmounts (lazily where the volume is still busy) and detaches the loop
  // device; the image goes with the temporary folder.
  ~VolumeMount();
  VolumeMount(const VolumeMount&) = delete;
  VolumeMount& operator=(const VolumeMount&) = delete;

  // The kind's name, usable in a test's name.
  static const char* Name(Kind kind);

  bool mounted() const { return mounted_; }
  const QString& reason() const { return reason_; }
  Kind kind() const { return kind_; }
  // Where files go, without a final separator.
  QString path() const;
  // The mount point, without a final separator.
  QString topDir() const { return work_.filePath("mnt"); }
  QString file(const QString& relative) const { return path() + "/" + relative; }

 private:
  bool Mount();

  Kind kind_;
  QTemporaryDir work_;
  QString reason_;
  QString loopDevice_;  // attached by this object, detached by it
  bool mounted_ = false;
};

}  // namespace corvane::testing
