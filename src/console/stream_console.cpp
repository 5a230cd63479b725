#include "console/stream_console.h"

#include "console/text.h"

namespace yearevents::console {

Status StreamConsole::write(std::string_view text) {
  shown_.clear();
  screen_.put(text, shown_);
  return out_.write(shown_);
}

Status StreamConsole::nextLine(std::string& line, std::size_t limit) {
  // Whatever was written must be on the screen before input is awaited.
  if (const Status s = out_.flush(); s != Status::Ok) return s;
  line.clear();
  bool anything = false;
  for (;;) {
    char byte = 0;
    const Status s = in_.next(byte);
    if (s == Status::EndOfInput && anything) break;  // a last line without LF
    if (s != Status::Ok) return s;
    anything = true;
    if (byte == '\n') break;
    if (line.size() <= limit) line += byte;  // one byte more, to see a CR before LF
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line = std::string(cutToLimit(line, limit));
  return Status::Ok;
}

Status StreamConsole::readLine(std::string& line) {
  if (const Status s = nextLine(line, maxTypedLine); s != Status::Ok) return s;
  if (const Status s = write(printable(line)); s != Status::Ok) return s;
  return write(lineEnd);
}

Status StreamConsole::readKey(int& code) {
  std::string line;
  if (const Status s = nextLine(line, 4); s != Status::Ok) return s;
  constexpr int enter = 13;
  code = line.empty() ? enter : characterCode(line);
  return Status::Ok;
}

Status StringSource::next(char& byte) {
  if (at_ >= bytes_.size()) return Status::EndOfInput;
  byte = bytes_[at_++];
  return Status::Ok;
}

Status StringSink::write(std::string_view bytes) {
  if (bytes_.size() + bytes.size() > limit_) return Status::WriteFailed;
  bytes_.append(bytes);
  return Status::Ok;
}

}  // namespace yearevents::console
