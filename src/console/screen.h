// The cursor of an 80-column text screen.
//
// Right after a character lands in the last column the screen goes on at the
// start of the next row; this layer writes that line end itself, so the
// report's grid of 40-column cells holds on a terminal of any width from 80
// up, and in a captured transcript. Characters take the columns a terminal
// gives them (columnsOf): a wide character that no longer fits in the row
// starts the next one, and combining marks stay with the character before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yearevents::console {

// A place on the screen: rows counted from the start of the run, columns from 0.
struct Place {
  std::int64_t row = 0;
  int column = 0;
  bool operator==(const Place&) const = default;
};

class Screen {
 public:
  static constexpr int width = 80;

  // Appends `text` to `out` as it reaches the screen, with a line end after
  // each character that fills the last column. Text comes in whole UTF-8
  // characters; a byte that is none takes one column.
  void put(std::string_view text, std::string& out);
  // The same for text of printable ASCII only, a row's rest at a time.
  void putPlain(std::string_view text, std::string& out);
  // Where a character of `columns` columns written now would start.
  Place placeFor(int columns) const;
  // Appends the cursor movement from the cursor to `place`, earlier on the screen.
  void moveBackTo(Place place, std::string& out);
  // Appends what blanks the screen from `place` up to the cursor, and moves
  // back there; the cells lie on at most two rows (those of one character).
  void clearBackTo(Place place, std::string& out);
  // The cursor stands at the start of a fresh row (after a resumed job, say).
  void startRow();

  Place cursor() const { return cursor_; }
  int column() const { return cursor_.column; }

 private:
  void endRow(std::string& out);
  Place cursor_;  // column 0..79
};

}  // namespace yearevents::console
