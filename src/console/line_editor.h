// The keyboard line reader as a state machine without I/O: keys in; out,
// what the screen must show (appended to the output, the screen's cursor
// kept up to date) and whether the line is done.
//
// Up to 126 bytes. Enter ends the line and shows as a line end. Backspace
// removes the last character, all bytes of it at once, and blanks exactly
// the columns it took; after a combining mark it writes the character the
// mark sat on again. Escape and Ctrl-U clear the line, Ctrl-D on an empty
// line ends the input, keys without a character are ignored. Every other key
// goes into the line as a pipe would carry it, control characters included,
// and is shown in its printable form (^I for a tab, ? for a byte that is no
// UTF-8), so that the same bytes give the same year, typed or piped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"

namespace yearevents::console {

struct EditStep {
  bool done = false;  // Enter: the line is complete, and a line end shown
  bool endOfInput = false;
};

class LineEditor {
 public:
  EditStep feed(const Key& key, Screen& screen, std::string& out);
  // Shows the typed text again at the cursor, after the screen lost it.
  void redraw(Screen& screen, std::string& out);
  const std::string& line() const { return line_; }

 private:
  struct Character {
    std::size_t offset;  // its bytes in the line
    std::size_t size;
    int columns;  // on the screen, in its printable form
    Place start;  // the cursor before it was shown
    Place place;  // where its printable form starts: the next row for a wide
                  // character that no longer fitted
  };
  void append(const std::string& bytes, Screen& screen, std::string& out);
  void show(Character& character, Screen& screen, std::string& out) const;
  void eraseLast(Screen& screen, std::string& out);
  std::string shown(const Character& character) const;

  std::string line_;
  std::vector<Character> characters_;
};

}  // namespace yearevents::console
