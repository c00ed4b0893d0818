// The window's start: the main window with the program's arguments as files
// and folders to add, or, without a display, a message saying why not.
#pragma once

namespace corvane {

int RunWindowProgram(int argc, char* argv[]);

}  // namespace corvane
