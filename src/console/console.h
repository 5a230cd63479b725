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

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // Writes text at the cursor on an 80-column screen; a character landing in
  // the last column moves the cursor to the start of the next row.
  virtual Status write(std::string_view text) = 0;
  // Reads one typed line (at most 126 bytes) with echo; Enter shows as a line end.
  virtual Status readLine(std::string& line) = 0;
  // Waits for one key, without echo and without Enter. A key with a character
  // gives its code (1..255); a key without one gives 128 plus its scan code.
  virtual Status readKey(int& code) = 0;
  // Makes sure everything written so far has reached the screen.
  virtual Status flush() = 0;
};

}  // namespace yearevents::console
