// The process-wide state behind the console on the standard descriptors:
// the terminal's settings and the signals. Signal handlers reach only plain
// globals, so this state lives here once; everything else asks.
#pragma once

#include <cstddef>

namespace yearevents::console::signals {

// Records Ctrl-C (SIGINT), and ignores SIGPIPE so that a closed pipe shows
// as a failed write. A SIGINT that was ignored when the program started
// stays ignored, as shells expect of a job in the background.
void watchInterrupt();

// When standard input is a terminal: saves its settings and puts it in the
// program's mode (keys one by one, no echo, Ctrl-C and Ctrl-Z signals even
// where the terminal had them off). The settings come back on the way out:
// at leaveTerminalMode, at exit, on SIGTERM, SIGHUP and SIGQUIT, and while
// the program is stopped. False when there is no terminal.
bool enterTerminalMode();
void leaveTerminalMode();

// Whether Ctrl-C was pressed since it was last taken.
bool takeInterrupt();
// Whether the program was stopped and has been continued since this was
// last taken (a SIGCONT without a stop does not count).
bool takeResumed();

// A descriptor that becomes readable when a signal arrives, for waits that
// must end then; -1 when there is none. drainWakeUps empties it.
int wakeUpDescriptor();
void drainWakeUps();

struct WriteResult {
  long written;      // bytes taken, or -1
  int error;         // errno when none were taken
  bool interrupted;  // Ctrl-C was pending or came while the write was blocked
};

// One write(2) that a Ctrl-C ends at once while it is blocked or would
// block (a full pipe, a pager that stopped reading, Ctrl-S); such a Ctrl-C
// is taken. `mayBlock` is false for descriptors that never make a write
// wait (files, /dev/null).
WriteResult writeUnlessInterrupted(int descriptor, const char* bytes, std::size_t size,
                                   bool mayBlock);

}  // namespace yearevents::console::signals
