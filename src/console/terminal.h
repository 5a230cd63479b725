// The console on the process's standard input and output.
//
// When standard input is a terminal, it is put in non-canonical mode without
// echo for the whole run (signals stay on) and the keyboard is read key by
// key; the saved settings come back on every way out. Otherwise input is a
// byte stream and is read line by line. Ctrl-C (SIGINT) stands for
// Ctrl-Break and is reported by the next console operation.
#pragma once

#include <memory>

#include "console/console.h"

namespace yearevents::console {

// Opens the console once for the run. The terminal is restored when the
// returned console is destroyed, at exit, and on SIGTERM, SIGHUP and SIGQUIT.
std::unique_ptr<Console> openStandardConsole();

}  // namespace yearevents::console
