/*
 * Creates an 8 MiB image file in a temporary folder, formats it as FAT with mkfs.vfat and mounts
 * it with fusefat at path(). Tests can then run against a volume of that kind. A missing tool or
 * /dev/fuse, a failing step, or a mount that does not take effect leaves mounted_ false, with
 * reason_ saying why. The destructor unmounts only when mounted_ is true.
 */
#include "support/fat_mount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace corvane::testing {
namespace {

// Looks in PATH first, then in /usr/sbin and /sbin, which a PATH may leave out. Returns an empty
// string when neither search finds the tool.
QString FindTool(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty()) path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"});
  return path;
}

// Runs a tool to its end (at most 30 s); returns its error output, or "" on success.
QString Run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  // On timeout the process is killed and waited for, so it is not left running. A tool that fails
  // to start also lands here, because waitForFinished then returns false.
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return tool + " did not finish";
  }
  // Success needs both a normal exit and exit code 0; a crash counts as failure.
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
  // Even when standard error is empty, the text starts with the tool's path, so it is never empty
  // and still marks failure.
  return tool + ": " + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
}

}  // namespace

FatMount::FatMount() {
  const QString mkfs = FindTool("mkfs.vfat");
  const QString fusefat = FindTool("fusefat");
  if (mkfs.isEmpty() || fusefat.isEmpty()) {
    reason_ = "mkfs.vfat or fusefat is not installed (dosfstools, fusefat)";
    return;
  }
  if (!QFile::exists("/dev/fuse")) {
    reason_ = "/dev/fuse is missing";
    return;
  }
  const QString image = work_.filePath("fat.img");
  QFile file(image);
  // 8 << 20 is 8388608 bytes. The checks run in order, so an invalid work folder stops before any
  // open is tried.
  if (!work_.isValid() || !file.open(QIODevice::WriteOnly) || !file.resize(8 << 20)) {
    reason_ = "cannot create the image file";
    return;
  }
  file.close();
  QDir().mkpath(path());
  reason_ = Run(mkfs, {image});
  // Mounting is tried only after formatting succeeds, so reason_ holds the first failure.
  if (reason_.isEmpty()) reason_ = Run(fusefat, {"-o", "rw+", image, path()});
  // fusefat may end well without mounting (a user FUSE refuses): the mount
  // point would then be a plain folder of the temporary folder's volume.
  struct stat mountPoint, parent;
  // A mounted folder lies on a different device from its parent. Equal st_dev values, or a failed
  // stat, mean the mount did not happen.
  if (reason_.isEmpty() && (::stat(QFile::encodeName(path()).constData(), &mountPoint) != 0 ||
                            ::stat(QFile::encodeName(work_.path()).constData(), &parent) != 0 ||
                            mountPoint.st_dev == parent.st_dev)) {
    reason_ = "fusefat did not mount the image";
  }
  mounted_ = reason_.isEmpty();
}

FatMount::~FatMount() {
  if (!mounted_) return;
  const QString fusermount = FindTool("fusermount");
  // If fusermount is missing or fails, umount is tried instead and its result is discarded.
  if (fusermount.isEmpty() || !Run(fusermount, {"-u", path()}).isEmpty()) {
    (void)Run(FindTool("umount"), {path()});
  }
}

// Returns files only, hidden ones included, sorted by name; folders are left out.
QStringList FatMount::List() const {
  return QDir(path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace corvane::testing
