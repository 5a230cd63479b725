#include "console/screen.h"

#include <algorithm>
#include <cstring>

#include "console/text.h"

namespace yearevents::console {
namespace {

constexpr bool plainAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// The length of the run of plain ASCII (one column each) at the start of
// `text`, at most `limit`: eight bytes at a time while all eight are plain.
std::size_t plainAsciiRun(std::string_view text, std::size_t limit) {
  constexpr std::uint64_t ones = 0x0101010101010101U;
  constexpr std::uint64_t highBits = 0x8080808080808080U;
  limit = std::min(limit, text.size());
  std::size_t run = 0;
  while (run + 8 <= limit) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + run, 8);
    // Some byte is under 0x20 exactly when `below` has a high bit set, and
    // some byte is 0x7F or above exactly when `above` has (the classic tests
    // for a byte less than, or more than, a constant in a word).
    const std::uint64_t below = (eight - 0x20 * ones) & ~eight;
    const std::uint64_t above = (eight + (0x80 - 0x7F) * ones) | eight;
    if (((below | above) & highBits) != 0) break;
    run += 8;
  }
  while (run < limit && plainAscii(static_cast<unsigned char>(text[run]))) ++run;
  return run;
}

// The first code point past the C1 controls, which take no column.
constexpr std::uint32_t afterC1Controls = 0xA0;

// "ESC [ n G": the cursor to column n (counted from 1) of its row.
void appendColumn(int column, std::string& out) {
  out += "\x1b[";
  out += std::to_string(column + 1);
  out += 'G';
}

}  // namespace

void Screen::endRow(std::string& out) {
  out += "\r\n";
  ++cursor_.row;
  cursor_.column = 0;
}

void Screen::put(std::string_view text, std::string& out) {
  if (text == "\r\n") {  // the dialogue's line end, the most common text of all
    out.append(text);
    cursor_.column = 0;
    ++cursor_.row;
    return;
  }
  // Once a character has filled the last column, the line end waits for the
  // next character that takes a column, so that combining marks stay with it.
  bool rowFull = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (plainAscii(byte)) {
      // Report entries are plain ASCII: such runs go a row's rest at a time.
      if (rowFull) endRow(out);
      const std::size_t run =
          plainAsciiRun(text.substr(at), static_cast<std::size_t>(width - cursor_.column));
      out.append(text.data() + at, run);
      at += run;
      cursor_.column += static_cast<int>(run);
      rowFull = cursor_.column == width;
      continue;
    }
    if (byte < 0x80) {
      // Control characters: the line end's two, Backspace, and others that move nothing.
      if (rowFull) {
        endRow(out);
        rowFull = false;
      }
      out += static_cast<char>(byte);
      ++at;
      if (byte == '\r') {
        cursor_.column = 0;
      } else if (byte == '\n') {
        ++cursor_.row;
      } else if (byte == '\b' && cursor_.column > 0) {
        --cursor_.column;
      }
      continue;
    }
    const DecodedCharacter decoded = decodeUtf8(text, at);
    const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
    int columns = 1;  // a byte that is no character shows as one replacement character
    if (decoded.length != 0)
      columns = decoded.codePoint < afterC1Controls ? 0 : columnsOf(decoded.codePoint);
    if (columns > 0) {
      if (rowFull) {
        endRow(out);
        rowFull = false;
      }
      if (cursor_.column + columns > width) endRow(out);  // a wide character is never split
    }
    out.append(text.substr(at, length));
    at += length;
    cursor_.column += columns;
    rowFull = rowFull || cursor_.column == width;
  }
  if (rowFull) endRow(out);
}

void Screen::putPlain(std::string_view text, std::string& out) {
  // The room for the text and its line ends, taken at once; then each row's
  // part goes straight in.
  const auto firstRoom = static_cast<std::size_t>(width - cursor_.column);
  const std::size_t rowEnds =
      text.size() < firstRoom ? 0 : 1 + (text.size() - firstRoom) / static_cast<std::size_t>(width);
  std::size_t at = out.size();
  out.resize(at + text.size() + 2 * rowEnds);
  char* const bytes = out.data();
  constexpr auto fullRow = static_cast<std::size_t>(width);
  while (!text.empty()) {
    const std::size_t run = std::min(text.size(), static_cast<std::size_t>(width - cursor_.column));
    if (run == fullRow) {
      std::memcpy(bytes + at, text.data(), fullRow);  // a whole row, of a size known here
    } else {
      std::memcpy(bytes + at, text.data(), run);
    }
    at += run;
    text.remove_prefix(run);
    cursor_.column += static_cast<int>(run);
    if (cursor_.column == width) {
      bytes[at] = '\r';
      bytes[at + 1] = '\n';
      at += 2;
      ++cursor_.row;
      cursor_.column = 0;
    }
  }
}

Place Screen::placeFor(int columns) const {
  if (columns > 0 && cursor_.column + columns > width) return {cursor_.row + 1, 0};
  return cursor_;
}

void Screen::moveBackTo(Place place, std::string& out) {
  if (place.row == cursor_.row) {
    out.append(static_cast<std::size_t>(cursor_.column - place.column), '\b');
  } else {
    const std::int64_t up = cursor_.row - place.row;
    out += "\x1b[";
    if (up > 1) out += std::to_string(up);
    out += 'A';
    appendColumn(place.column, out);
  }
  cursor_ = place;
}

void Screen::clearBackTo(Place place, std::string& out) {
  if (place.row == cursor_.row) {
    const auto count = static_cast<std::size_t>(cursor_.column - place.column);
    out.append(count, '\b');
    out.append(count, ' ');
    out.append(count, '\b');
    cursor_ = place;
    return;
  }
  // From the start of the cursor's row, then from `place` to the end of its row.
  if (cursor_.column > 0) {
    out += '\r';
    out.append(static_cast<std::size_t>(cursor_.column), ' ');
    out += '\r';
    cursor_.column = 0;
  }
  moveBackTo(place, out);
  out.append(static_cast<std::size_t>(width - place.column), ' ');
  appendColumn(place.column, out);
}

void Screen::startRow() {
  ++cursor_.row;
  cursor_.column = 0;
}

}  // namespace yearevents::console
