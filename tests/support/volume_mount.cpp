#include "support/volume_mount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace corvane::testing {
namespace {

QString FindTool(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty()) path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"});
  return path;
}

// Runs a tool to its end (at most 60 s: mkfs of a large sparse image); returns
// its error output, or "" on success. `out` takes its standard output.
QString Run(const QString& tool, const QStringList& args, QString* out = nullptr) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return tool + " did not finish";
  }
  if (out != nullptr) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
  const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
  return tool + " " + args.join(' ') + ": " + (err.isEmpty() ? "failed" : err);
}

// A sparse file of `bytes`: the file systems' least sizes cost no disk.
bool MakeImage(const QString& path, qint64 bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.resize(bytes);
}

struct Format {
  const char* mkfs;
  const char* package;
  qint64 bytes;  // the least the tool formats, roughly
  QStringList options;
};

Format FormatOf(VolumeMount::Kind kind) {
  switch (kind) {
    case VolumeMount::Kind::kExt4:
      return {"mkfs.ext4", "e2fsprogs", 16ll << 20, {"-q", "-F"}};
    case VolumeMount::Kind::kXfs:
      return {"mkfs.xfs", "xfsprogs", 300ll << 20, {"-q", "-f"}};
    case VolumeMount::Kind::kBtrfsSubvolume:
      return {"mkfs.btrfs", "btrfs-progs", 128ll << 20, {"-q", "-f"}};
    case VolumeMount::Kind::kTmpfs:
    case VolumeMount::Kind::kBind:
      break;
  }
  return {nullptr, nullptr, 0, {}};
}

}  // namespace

const char* VolumeMount::Name(Kind kind) {
  switch (kind) {
    case Kind::kExt4:
      return "Ext4";
    case Kind::kXfs:
      return "Xfs";
    case Kind::kBtrfsSubvolume:
      return "BtrfsSubvolume";
    case Kind::kTmpfs:
      return "Tmpfs";
    case Kind::kBind:
      return "BindMount";
  }
  return "Unknown";
}

VolumeMount::VolumeMount(Kind kind) : kind_(kind) {
  if (!work_.isValid()) {
    reason_ = "cannot create a temporary folder";
  } else if (::geteuid() != 0) {
    reason_ = "mounting a file system needs root";
  } else if (!QDir().mkpath(topDir())) {
    reason_ = "cannot create the mount point";
  } else {
    mounted_ = Mount();
  }
}

QString VolumeMount::path() const {
  return kind_ == Kind::kBtrfsSubvolume ? topDir() + "/subvolume" : topDir();
}

bool VolumeMount::Mount() {
  const QString mount = FindTool("mount");
  if (mount.isEmpty()) {
    reason_ = "mount is not installed";
    return false;
  }
  if (kind_ == Kind::kTmpfs) {
    reason_ = Run(mount, {"-t", "tmpfs", "-o", "size=16m,mode=0755", "tmpfs", topDir()});
    return reason_.isEmpty();
  }
  if (kind_ == Kind::kBind) {
    const QString source = work_.filePath("bound");
    if (!QDir().mkpath(source)) {
      reason_ = "cannot create the folder to bind";
      return false;
    }
    reason_ = Run(mount, {"--bind", source, topDir()});
    return reason_.isEmpty();
  }

  const Format format = FormatOf(kind_);
  const QString mkfs = FindTool(format.mkfs);
  const QString losetup = FindTool("losetup");
  if (mkfs.isEmpty() || losetup.isEmpty()) {
    reason_ = QStringLiteral("%1 or losetup is not installed (%2, mount)")
                  .arg(format.mkfs, format.package);
    return false;
  }
  const QString image = work_.filePath("volume.img");
  if (!MakeImage(image, format.bytes)) {
    reason_ = "cannot create the image file";
    return false;
  }
  reason_ = Run(mkfs, format.options + QStringList{image});
  if (!reason_.isEmpty()) return false;
  // The loop device is attached here rather than by mount -o loop so that
  // the destructor knows which one to detach, even after a lazy unmount.
  QString device;
  reason_ = Run(losetup, {"--find", "--show", image}, &device);
  if (!reason_.isEmpty()) return false;
  loopDevice_ = device;
  reason_ = Run(mount, {device, topDir()});
  if (!reason_.isEmpty()) {
    (void)Run(losetup, {"-d", loopDevice_});
    loopDevice_.clear();
    return false;
  }
  if (kind_ == Kind::kBtrfsSubvolume) {
    const QString btrfs = FindTool("btrfs");
    reason_ = btrfs.isEmpty() ? QStringLiteral("btrfs is not installed (btrfs-progs)")
                              : Run(btrfs, {"-q", "subvolume", "create", path()});
    // The destructor unmounts: the loop device is known.
    if (!reason_.isEmpty()) return false;
  }
  return true;
}

VolumeMount::~VolumeMount() {
  if (mounted_ || !loopDevice_.isEmpty()) {
    const QString umount = FindTool("umount");
    if (!Run(umount, {topDir()}).isEmpty()) {
      // Still busy (a process the test killed may hold a file open): the
      // volume goes once the last user lets go.
      (void)Run(umount, {"-l", topDir()});
    }
  }
  // Detaching a device still in use marks it to go with its last user.
  if (!loopDevice_.isEmpty()) (void)Run(FindTool("losetup"), {"-d", loopDevice_});
}

}  // namespace corvane::testing
