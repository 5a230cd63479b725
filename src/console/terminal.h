// The console on the process's standard input and output.
//
// When standard input is a terminal, it is put in the program's mode for the
// whole run (keys one by one, no echo, Ctrl-C and Ctrl-Z as signals) and the
// keyboard is read key by key; the saved settings come back on every way
// out. Otherwise input is a byte stream and is read line by line. Ctrl-C
// (SIGINT) stands for Ctrl-Break and is reported by the next console
// operation, also while output is blocked. The run-time error report goes
// to standard error when standard output cannot be written.
#pragma once

#include <memory>

#include "console/console.h"

namespace yearevents::console {

// Opens the console once for the run. The terminal is restored when the
// returned console is destroyed, at exit, and on SIGTERM, SIGHUP and SIGQUIT.
std::unique_ptr<Console> openStandardConsole();

}  // namespace yearevents::console
