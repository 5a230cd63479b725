#include "console/terminal_console.h"

#include "console/line_editor.h"

namespace yearevents::console {
namespace {

// Enter reaches a terminal in non-canonical mode as LF (CR translated) or CR,
// Backspace as DEL; the answer sees the keys' own codes.
int codeAtQuestion(const Key& key) {
  if (!key.hasCharacter) return key.code;
  if (key.code == '\n') return '\r';
  if (key.code == 0x7F) return '\b';
  return key.code;
}

}  // namespace

Status TerminalConsole::nextKey(Key& key, bool& resumed) {
  while (keys_.empty()) {
    if (const Status s = flushBeforeWait(); s != Status::Ok) return s;
    unsigned char byte = 0;
    const InputEvent event = port().next(byte, decoder_.pending() ? sequenceWaitMs : -1);
    switch (event) {
      case InputEvent::Byte:
        decoder_.feed(byte, keys_);
        break;
      case InputEvent::TimedOut:
        decoder_.timeOut(keys_);
        break;
      case InputEvent::Resumed:
        resumed = true;
        return Status::Ok;
      case InputEvent::Interrupted:
      case InputEvent::EndOfInput:
      case InputEvent::Failed:
        return statusOf(event);
    }
  }
  // cppcheck-suppress containerOutOfBounds ; the loop above leaves a key
  key = std::move(keys_.front());
  keys_.erase(keys_.begin());
  return Status::Ok;
}

Status TerminalConsole::readLine(InputLine& line) {
  const Reading reading(*this);
  LineEditor editor;
  for (;;) {
    Key key;
    bool resumed = false;
    if (const Status s = nextKey(key, resumed); s != Status::Ok) return s;
    if (resumed) {
      redrawWaitingRows();
      editor.redraw(screen(), pending());
      continue;
    }
    const EditStep step = editor.feed(key, screen(), pending());
    if (step.endOfInput) return Status::EndOfInput;
    if (step.done) {
      line.text = editor.line();
      line.cut = false;  // the editor takes no more than a line holds
      return Status::Ok;
    }
  }
}

Status TerminalConsole::readKey(int& code) {
  const Reading reading(*this);
  for (;;) {
    Key key;
    bool resumed = false;
    if (const Status s = nextKey(key, resumed); s != Status::Ok) return s;
    if (resumed) {
      redrawWaitingRows();
      continue;
    }
    code = codeAtQuestion(key);
    return Status::Ok;
  }
}

}  // namespace yearevents::console
