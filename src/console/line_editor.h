// The keyboard line reader as a state machine without I/O: keys in, what the
// screen must show and whether the line is done out.
//
// Up to 126 bytes; Backspace removes the last character (all bytes of a
// UTF-8 character at once); Escape (and Ctrl-U) clear the line; Enter ends it
// and shows as a line end; keys without a character and other control
// characters are ignored; Ctrl-D on an empty line ends the input.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/keys.h"

namespace yearevents::console {

struct EditStep {
  std::size_t erase = 0;  // characters to remove before the cursor
  std::string show;       // text to show at the cursor
  bool done = false;      // Enter: the line is complete, show a line end
  bool endOfInput = false;
};

class LineEditor {
 public:
  EditStep feed(const Key& key);
  const std::string& line() const { return line_; }

 private:
  std::string line_;
  std::vector<std::size_t> characterSizes_;  // bytes of each character of the line
};

}  // namespace yearevents::console
