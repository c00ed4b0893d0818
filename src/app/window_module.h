// The window as a module of its own (Linux): loaded only when the window
// opens, so that a terminal run never loads the toolkit's GUI libraries and
// the dozens of libraries behind them.
#pragma once

namespace corvane {

// Exit status when the module cannot be loaded, as the dynamic loader's own
// for a missing library.
inline constexpr int kExitWindowModuleMissing = 127;

// Loads the module from beside the executable, else from where an install
// puts it, and runs its window with the arguments.
int RunWindowModule(int argc, char* argv[]);

}  // namespace corvane
