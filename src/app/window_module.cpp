/*
 * Loads the window's shared library at run time and calls its exported entry with the program's
 * arguments. It tries the library beside the executable, then the one under
 * CORVANE_WINDOW_FROM_BIN relative to that folder, and prints the last loader error when neither
 * gives the entry.
 */
#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace corvane {
namespace {

constexpr char kModuleName[] = "corvane_window.so";

std::string ExecutableFolder() {
  char path[PATH_MAX];
  // readlink does not end the text with a zero, so only `n` bytes are used.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string exe(path, size_t(n));
  // The trailing slash is kept, so "/opt/c/bin/corvane" gives "/opt/c/bin/".
  return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace

int RunWindowModule(int argc, char* argv[]) {
  const std::string folder = ExecutableFolder();
  std::string error;
  for (const std::string& candidate :
       {folder + kModuleName, folder + CORVANE_WINDOW_FROM_BIN "/" + kModuleName}) {
    void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = ::dlerror();
      continue;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "corvane_window_main"));
    if (entry) return entry(argc, argv);
    error = ::dlerror();
    // A library that loads but lacks the entry ends the search without trying the next candidate.
    break;
  }
  std::fprintf(stderr, "corvane: cannot load the window: %s\n", error.c_str());
  return kExitWindowModuleMissing;
}

}  // namespace corvane
