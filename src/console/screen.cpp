#include "console/screen.h"

namespace yearevents::console {

namespace {

constexpr bool plainAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

}  // namespace

void Screen::put(std::string_view text, std::string& out) {
  // Report entries are plain ASCII: take such runs a row's rest at a time.
  while (!text.empty() && plainAscii(static_cast<unsigned char>(text.front()))) {
    std::size_t run = 0;
    const auto room = static_cast<std::size_t>(width - column_);
    while (run < text.size() && run < room && plainAscii(static_cast<unsigned char>(text[run])))
      ++run;
    out.append(text.substr(0, run));
    text.remove_prefix(run);
    column_ += static_cast<int>(run);
    if (column_ == width) {
      out += "\r\n";
      column_ = 0;
    }
  }
  bool rowFull = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xC0) == 0x80;
    if (rowFull && !continuation) {
      out += "\r\n";
      rowFull = false;
    }
    out += c;
    if (c == '\r') {
      column_ = 0;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    } else if (byte >= 0x20 && byte != 0x7F && !continuation) {
      if (++column_ == width) {
        column_ = 0;
        rowFull = true;
      }
    }
  }
  if (rowFull) out += "\r\n";
}

void Screen::eraseBack(std::string& out) {
  if (column_ > 0) {
    out += "\b \b";
    --column_;
    return;
  }
  // The character stands in the last column of the row above: go there,
  // blank it, and stay in that column.
  out += "\x1b[A\x1b[80G \x1b[80G";
  column_ = width - 1;
}

}  // namespace yearevents::console
