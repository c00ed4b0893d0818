// PosixCalls: the few system calls through which the POSIX file system meets
// behaviour that only some file systems show (no RENAME_NOREPLACE, no hard
// links, a full disk), so that each of those ways can be taken on any disk: a
// PosixCalls that answers one of them differently gives a file system that
// takes that way. RealPosixCalls makes the calls themselves; one that changes
// a few derives from it.
#pragma once

#include <QtGlobal>
#ifndef Q_OS_WIN

#include "platform/file_system.h"

#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace corvane {

// An entry as the *at system calls name it: `name` inside the folder open as
// `folder`, or a whole path when `folder` is AT_FDCWD.
struct EntryAt {
  int folder;
  const char* name;
};

class PosixCalls {
 public:
  virtual ~PosixCalls() = default;
  // Runs before every system call that changes the disk.
  virtual void BeforeChange() = 0;
  // renameat2 with RENAME_NOREPLACE: 0 or an errno (ENOSYS where the system
  // has no renameat2).
  virtual int RenameNoReplace(EntryAt from, EntryAt to) = 0;
  // linkat(2): 0 or an errno.
  virtual int Link(EntryAt from, EntryAt to) = 0;
  // Writes all `size` bytes at `offset` (pwrite, through interruptions and
  // short writes): 0 or an errno.
  virtual int WriteAt(int fd, const char* data, size_t size, off_t offset) = 0;
  // Makes what was written to the file (fdatasync) or the entries of the
  // folder (fsync) survive a power cut: 0 or an errno.
  virtual int SyncFileData(int fd) = 0;
  virtual int SyncFolderEntries(int fd) = 0;
};

class RealPosixCalls : public PosixCalls {
 public:
  void BeforeChange() override {}
  int RenameNoReplace(EntryAt from, EntryAt to) override;
  int Link(EntryAt from, EntryAt to) override;
  int WriteAt(int fd, const char* data, size_t size, off_t offset) override;
  int SyncFileData(int fd) override;
  int SyncFolderEntries(int fd) override;
};

// The POSIX file system making its calls through `calls`.
std::unique_ptr<FileSystem> NewPosixFileSystem(std::unique_ptr<PosixCalls> calls);

}  // namespace corvane

#endif  // !Q_OS_WIN
