#include "console/line_editor.h"

#include "console/console.h"
#include "console/text.h"

namespace yearevents::console {
namespace {

constexpr int endOfTransmission = 4;  // Ctrl-D
constexpr int backspace = 8;
constexpr int lineFeed = 10;
constexpr int carriageReturn = 13;
constexpr int killLine = 21;  // Ctrl-U
constexpr int escape = 27;
constexpr int deleteKey = 127;

// Columns of printable text, and those of its first character.
struct TextColumns {
  int total = 0;
  int first = 0;
};

TextColumns columnsOfText(std::string_view text) {
  TextColumns columns;
  for (std::size_t at = 0; at < text.size();) {
    const DecodedCharacter decoded = decodeUtf8(text, at);
    const int these = decoded.length == 0 ? 1 : columnsOf(decoded.codePoint);
    if (at == 0) columns.first = these;
    columns.total += these;
    at += decoded.length == 0 ? 1 : decoded.length;
  }
  return columns;
}

}  // namespace

std::string LineEditor::shown(const Character& character) const {
  return printable(std::string_view(line_).substr(character.offset, character.size));
}

void LineEditor::show(Character& character, Screen& screen, std::string& out) const {
  const std::string text = shown(character);
  character.start = screen.cursor();
  character.place = screen.placeFor(columnsOfText(text).first);
  screen.put(text, out);
}

void LineEditor::append(const std::string& bytes, Screen& screen, std::string& out) {
  if (line_.size() + bytes.size() > maxTypedLine) return;
  Character added{line_.size(), bytes.size(), 0, {}, {}};
  line_ += bytes;
  added.columns = columnsOfText(shown(added)).total;
  show(added, screen, out);
  characters_.push_back(added);
}

void LineEditor::eraseLast(Screen& screen, std::string& out) {
  const Character last = characters_.back();
  characters_.pop_back();
  line_.resize(last.offset);
  if (last.columns > 0) {
    screen.clearBackTo(last.place, out);
    if (last.start != last.place) screen.moveBackTo(last.start, out);
    return;
  }
  // A mark without columns: write the character it sat on again, with the
  // marks before it but without this one. A mark at the start stays shown.
  std::size_t base = characters_.size();
  while (base > 0 && characters_[base - 1].columns == 0) --base;
  if (base == 0) return;
  --base;
  screen.moveBackTo(characters_[base].start, out);
  for (std::size_t i = base; i < characters_.size(); ++i) show(characters_[i], screen, out);
}

EditStep LineEditor::feed(const Key& key, Screen& screen, std::string& out) {
  EditStep step;
  if (!key.hasCharacter) return step;
  switch (key.code) {
    case carriageReturn:
    case lineFeed:
      screen.put(lineEnd, out);
      step.done = true;
      return step;
    case backspace:
    case deleteKey:
      if (!characters_.empty()) eraseLast(screen, out);
      return step;
    case escape:
    case killLine:
      while (!characters_.empty()) eraseLast(screen, out);
      return step;
    case endOfTransmission:
      if (line_.empty()) {
        step.endOfInput = true;
        return step;
      }
      break;  // within a line, Ctrl-D is text like any other control character
    default:
      break;
  }
  append(key.bytes, screen, out);
  return step;
}

void LineEditor::redraw(Screen& screen, std::string& out) {
  for (Character& character : characters_) show(character, screen, out);
}

}  // namespace yearevents::console
