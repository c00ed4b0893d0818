/*
 * Supplies a POSIX file system whose low-level calls can be made to fail on purpose.
 * SimulatedCalls passes calls to RealPosixCalls unless its copy of SimulatedErrnos says otherwise:
 * it can fail the next rename or link with a set errno, cap the total bytes written, skip syncs,
 * and run a hook before changes. Each file system built this way consumes its own copy of these
 * settings.
 */
#include "support/simulated_file_system.h"

#include <QtGlobal>
#ifndef Q_OS_WIN

#include "platform/posix_calls.h"

#include <cerrno>
#include <utility>

namespace corvane {
namespace {

class SimulatedCalls final : public RealPosixCalls {
 public:
  explicit SimulatedCalls(SimulatedErrnos errnos) : errnos_(std::move(errnos)) {}

  void BeforeChange() override {
    if (errnos_.beforeChange) errnos_.beforeChange();
  }
  int RenameNoReplace(EntryAt from, EntryAt to) override {
    // Returns the preset errno once, then resets it to 0, so only the first call fails.
    if (const int err = Take(errnos_.renameNoReplace)) return err;
    return RealPosixCalls::RenameNoReplace(from, to);
  }
  int Link(EntryAt from, EntryAt to) override {
    if (const int err = Take(errnos_.link)) return err;
    return RealPosixCalls::Link(from, to);
  }
  int WriteAt(int fd, const char* data, size_t size, off_t offset) override {
    // A negative roomOnDisk means no limit. Otherwise the room shrinks by each write: with 10
    // bytes of room, writing 4 leaves 6, and a later 8-byte write stores 6 bytes and returns
    // ENOSPC.
    if (errnos_.roomOnDisk < 0 || qint64(size) <= errnos_.roomOnDisk) {
      if (errnos_.roomOnDisk >= 0) errnos_.roomOnDisk -= qint64(size);
      return RealPosixCalls::WriteAt(fd, data, size, offset);
    }
    // What fits is written, as a real disk would, before the refusal.
    const size_t fits = size_t(errnos_.roomOnDisk);
    errnos_.roomOnDisk = 0;
    if (const int err = RealPosixCalls::WriteAt(fd, data, fits, offset)) return err;
    return ENOSPC;
  }
  int SyncFileData(int fd) override {
    // With skipSyncs set, syncs report success without syncing.
    return errnos_.skipSyncs ? 0 : RealPosixCalls::SyncFileData(fd);
  }
  int SyncFolderEntries(int fd) override {
    return errnos_.skipSyncs ? 0 : RealPosixCalls::SyncFolderEntries(fd);
  }

 private:
  static int Take(int& simulated) { return std::exchange(simulated, 0); }

  SimulatedErrnos errnos_;
};

}  // namespace

std::unique_ptr<FileSystem> NewRealFileSystemForTests(SimulatedErrnos errnos) {
  return NewPosixFileSystem(std::make_unique<SimulatedCalls>(std::move(errnos)));
}

}  // namespace corvane

#endif  // !Q_OS_WIN
