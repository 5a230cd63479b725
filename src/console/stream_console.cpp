#include "console/stream_console.h"

#include "console/text.h"

namespace yearevents::console {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

Status StreamConsole::nextLine(InputLine& line, std::size_t limit) {
  std::string& text = line.text;
  text.clear();
  line.cut = false;
  bool anything = false;
  for (;;) {
    if (const Status s = flushBeforeWait(); s != Status::Ok) return s;
    unsigned char byte = 0;
    const InputEvent event = port().next(byte, -1);
    if (event == InputEvent::Resumed || event == InputEvent::TimedOut) continue;
    if (event == InputEvent::EndOfInput && anything) break;  // a last line without a line end
    if (event != InputEvent::Byte) return statusOf(event);
    if (afterLoneCr_) {
      afterLoneCr_ = false;
      if (byte == '\n') continue;
    }
    anything = true;
    if (byte == '\n') break;
    if (byte == '\r') {
      afterLoneCr_ = true;
      break;
    }
    // One byte beyond the limit tells whether the character at the limit is whole.
    if (text.size() <= limit) {
      text += static_cast<char>(byte);
    } else if (!isBlank(byte)) {
      line.cut = true;
    }
    if (atInputStart_) {
      if (text == byteOrderMark) {
        text.clear();
        anything = false;
        atInputStart_ = false;
      } else if (!byteOrderMark.starts_with(text)) {
        atInputStart_ = false;
      }
    }
  }
  atInputStart_ = false;
  const std::size_t kept = cutToLimit(text, limit).size();
  for (std::size_t i = kept; i < text.size(); ++i)
    if (!isBlank(static_cast<unsigned char>(text[i]))) line.cut = true;
  text.resize(kept);
  return Status::Ok;
}

Status StreamConsole::readLine(InputLine& line) {
  if (const Status s = nextLine(line, maxTypedLine); s != Status::Ok) return s;
  if (const Status s = write(printable(line.text)); s != Status::Ok) return s;
  return write(lineEnd);
}

Status StreamConsole::readKey(int& code) {
  InputLine line;
  if (const Status s = nextLine(line, 4); s != Status::Ok) return s;
  constexpr int enter = 13;
  code = line.text.empty() ? enter : characterCode(line.text);
  return Status::Ok;
}

}  // namespace yearevents::console
