// The cursor column of an 80-column text screen.
//
// Right after a character lands in the last column the screen goes on at the
// start of the next row; this layer writes that line end itself, so the
// report's grid of 40-column cells holds on a terminal of any width from 80
// up, and in a captured transcript.
#pragma once

#include <string>
#include <string_view>

namespace yearevents::console {

class Screen {
 public:
  static constexpr int width = 80;

  // Appends `text` to `out` as it reaches the screen, with a line end after
  // each character that fills the last column. Text comes in whole UTF-8
  // characters; each counts one column.
  void put(std::string_view text, std::string& out);
  // Appends what removes the character before the cursor, also when it stands
  // in the last column of the row above.
  void eraseBack(std::string& out);
  // The cursor stands at the start of a row (after a resumed job, say).
  void startRow() { column_ = 0; }
  int column() const { return column_; }

 private:
  int column_ = 0;  // characters on the cursor's row, 0..79
};

}  // namespace yearevents::console
