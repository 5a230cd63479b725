// The console as the dialogue sees it: text out, a typed line in, one key in.
//
// Every operation reports its outcome; a pending Ctrl-C (the program's
// Ctrl-Break) is reported by the next operation, once.
#pragma once

#include <string>
#include <string_view>

namespace yearevents::console {

enum class Status {
  Ok,
  Break,        // Ctrl-C was pressed; reported once, then cleared
  EndOfInput,   // the keyboard (or the file behind standard input) has run out
  ReadFailed,   // reading the keyboard failed
  WriteFailed,  // the screen (or whatever stands behind standard output) refused text
};

// A line end on the console: carriage return, line feed.
inline constexpr std::string_view lineEnd = "\r\n";

// One line as read, without its line end.
struct InputLine {
  std::string text;  // at most 126 bytes, whole UTF-8 characters
  // The line ran on beyond `text` with more than blanks (bytes 0 to 32):
  // something was written there that `text` no longer holds.
  bool cut = false;
};

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // Writes text at the cursor on an 80-column screen; a character landing in
  // the last column moves the cursor to the start of the next row.
  virtual Status write(std::string_view text) = 0;
  // Writes text of printable ASCII only (the program's own texts and report
  // entries): one column a character, so the screen need not look at each.
  virtual Status writePlain(std::string_view text) { return write(text); }
  // Reads one typed line (at most 126 bytes kept) with echo; Enter shows as a line end.
  virtual Status readLine(InputLine& line) = 0;
  // Waits for one key, without echo and without Enter. A key with a character
  // gives its code (1..255); a key without one gives 128 plus its scan code.
  virtual Status readKey(int& code) = 0;
  // Makes sure everything written so far has reached the screen.
  virtual Status flush() = 0;
  // Writes the run-time error report where it can be read: on the screen,
  // or on the error stream once the screen can no longer be written.
  virtual Status writeErrorReport(std::string_view report) = 0;
};

}  // namespace yearevents::console
