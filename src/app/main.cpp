// Start-up of the corvane executable. The terminal mode (/cli, help, version)
// runs without a window and needs no display; any other start opens the main
// window, with the arguments as files and folders to add.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "batch/undo_log.h"
#include "cli/command_line.h"
#include "cli/console_sink.h"
#include "cli/run_command_line.h"
#include "engine/engine_context.h"
#include "i18n/user_language.h"
#include "platform/file_system.h"

#ifdef CORVANE_WINDOW_MODULE
#include "app/window_module.h"
#else
#include "app/window_main.h"
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#endif
#ifdef CORVANE_MIMALLOC
#include <mimalloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#endif

namespace {

corvane::StopRequest stopRequest;

#ifdef Q_OS_UNIX
// Ctrl+C and kill end a running batch between two files, with its log
// complete; at any other time they end the program as usual.
extern "C" void OnStopSignal(int signal) {
  if (stopRequest.armed()) {
    stopRequest.Request(signal);
    return;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
#else
void CatchStopSignals() {}
#endif

#ifdef CORVANE_MIMALLOC
// mimalloc 2's segment size, and its alignment.
constexpr std::uintptr_t kSegmentSize = std::uintptr_t{32} << 20;

// Address space that mimalloc takes its segments from before it maps any of
// its own, advised to fault in pages of 2 MiB. Only reserved: a page costs
// memory once touched. Its own mappings of large blocks (the item list of a
// large folder) would otherwise fault in 4 KiB at a time.
void GiveLargePageArena() {
  constexpr std::size_t kArenaSize = std::size_t{1} << 30;
  void* mapped = mmap(nullptr, kArenaSize + kSegmentSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) return;
  const std::uintptr_t start =
      (reinterpret_cast<std::uintptr_t>(mapped) + kSegmentSize - 1) & ~(kSegmentSize - 1);
  void* arena = reinterpret_cast<void*>(start);
  madvise(arena, kArenaSize, MADV_HUGEPAGE);
  mi_arena_id_t id;
  if (!mi_manage_os_memory_ex(arena, kArenaSize, /*is_committed=*/true, /*is_large=*/false,
                              /*is_zero=*/true, /*numa_node=*/-1, /*exclusive=*/false, &id)) {
    munmap(mapped, kArenaSize + kSegmentSize);
  }
}
#endif

// A terminal batch of 100,000 files touches about 100 MB; in pages of 4 KiB
// that is some 27,000 page faults, and a fault costs a virtual machine some
// 10 microseconds: as much as a fifth of the renames themselves. Pages of
// 2 MiB take far fewer. mimalloc's first segment, mapped before main in
// small pages, is advised apart; the parts of it not yet touched then fault
// in large pages too. Memory freed is kept rather than given back: a run that
// frees a phase's memory and fills it again in the next would otherwise
// fault it in and zero it a second time.
void AskForLargePages() {
#ifdef CORVANE_MIMALLOC
  mi_option_enable(mi_option_large_os_pages);
  mi_option_disable(mi_option_allow_decommit);
  // The segment mapped before main was made allowed to decommit: what it
  // frees would still be given back after this delay, which no run reaches.
  constexpr long kOneDayInMs = 24L * 60 * 60 * 1000;
  mi_option_set(mi_option_decommit_delay, kOneDayInMs);
  void* probe = mi_malloc(1);
  const std::uintptr_t segment = reinterpret_cast<std::uintptr_t>(probe) & ~(kSegmentSize - 1);
  mi_free(probe);
  // Only a hint: where it does not apply, nothing changes.
  madvise(reinterpret_cast<void*>(segment), kSegmentSize, MADV_HUGEPAGE);
  GiveLargePageArena();
#endif
}

int RunTerminal(int argc, char* argv[]) {
  AskForLargePages();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
  corvane::LoadTranslationsForUser();

  QTextStream out(stdout);
  QTextStream err(stderr);
  corvane::ConsoleSink sink(out, err);
  CatchStopSignals();
  const corvane::CommandLineServices services{corvane::RealFileSystem(),
                                              corvane::UndoLogPath(),
                                              corvane::EngineContext::FromSystem(),
                                              &stopRequest,
                                              corvane::StandardErrorIfTerminal(),
                                              /*processEndsAfterRun=*/true};
  // After QCoreApplication, which may take out arguments of its own.
  return corvane::RunCommandLine(corvane::ProgramArguments(argc, argv), corvane::RenameOptions(),
                                 sink, services);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (corvane::IsCommandLineRun(corvane::ProgramArguments(argc, argv))) {
    return RunTerminal(argc, argv);
  }
#ifdef CORVANE_WINDOW_MODULE
  return corvane::RunWindowModule(argc, argv);
#else
  return corvane::RunWindowProgram(argc, argv);
#endif
}
