// The bytes between the console and what stands behind it: a terminal or
// streams on the process's descriptors, a script in the tests, a terminal
// emulator in a web page. A port moves bytes and reports what happened
// outside the program (Ctrl-C, a stopped program continued); the consoles
// above it decode keys, edit the line, keep the screen and decide when
// output goes out.
#pragma once

#include <string_view>

namespace yearevents::console {

// What waiting for input brought.
enum class InputEvent {
  Byte,         // the next byte of input
  TimedOut,     // no byte within the wait
  Interrupted,  // Ctrl-C was pressed (the program's Ctrl-Break)
  Resumed,      // the program was stopped and has been continued: the rows it showed may be gone
  EndOfInput,
  Failed,
};

// What became of bytes written.
enum class OutputEvent {
  Written,      // all of them were taken
  Interrupted,  // Ctrl-C came while they could not be taken; the rest is lost
  Blocked,      // writing without waiting, not all could be taken at once; the rest is lost
  Failed,       // the screen cannot be written
};

class Port {
 public:
  Port() = default;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  virtual ~Port() = default;

  // Waits at most `timeoutMs` milliseconds (without limit when negative) for
  // the next byte of input. A Ctrl-C or a resumed program ends the wait.
  virtual InputEvent next(unsigned char& byte, int timeoutMs) = 0;
  // Whether the next input (a byte, or its end) is there, so that `next`
  // would not wait.
  virtual bool inputWaiting() = 0;
  // Writes `bytes` to the screen. With `mayWait`, waits as long as the screen
  // takes to take them, and a Ctrl-C ends the wait; without, writes only
  // what can be taken at once.
  virtual OutputEvent write(std::string_view bytes, bool mayWait) = 0;
  // Writes a report where it can be read while the screen cannot be written
  // (the error stream), as far as possible.
  virtual void writeDiagnostic(std::string_view bytes) = 0;
  // Whether Ctrl-C was pressed since it was last reported; reports it once.
  virtual bool takeInterrupt() = 0;
};

}  // namespace yearevents::console
