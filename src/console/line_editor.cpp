#include "console/line_editor.h"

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

}  // namespace

EditStep LineEditor::feed(const Key& key) {
  EditStep step;
  if (!key.hasCharacter) return step;
  switch (key.code) {
    case carriageReturn:
    case lineFeed:
      step.done = true;
      return step;
    case backspace:
    case deleteKey:
      if (!characterSizes_.empty()) {
        line_.resize(line_.size() - characterSizes_.back());
        characterSizes_.pop_back();
        step.erase = 1;
      }
      return step;
    case escape:
    case killLine:
      step.erase = characterSizes_.size();
      line_.clear();
      characterSizes_.clear();
      return step;
    case endOfTransmission:
      step.endOfInput = line_.empty();
      return step;
    default:
      break;
  }
  if (key.bytes.size() == 1 && static_cast<unsigned char>(key.bytes[0]) < 0x20) return step;
  if (line_.size() + key.bytes.size() > maxTypedLine) return step;
  line_ += key.bytes;
  characterSizes_.push_back(key.bytes.size());
  step.show = printable(key.bytes);
  return step;
}

}  // namespace yearevents::console
