#include "console/script_port.h"

#include <algorithm>
#include <utility>

namespace yearevents::console {

ScriptPort::ScriptPort(std::string_view input) : script_{typed(input)} {}

ScriptPort::ScriptPort(std::vector<ScriptStep> script) : script_(std::move(script)) {}

void ScriptPort::advance() {
  ++step_;
  at_ = 0;
}

InputEvent ScriptPort::next(unsigned char& byte, int timeoutMs) {
  while (step_ < script_.size()) {
    const ScriptStep& step = script_[step_];
    switch (step.kind) {
      case ScriptStep::Kind::Typed:
        if (at_ < step.bytes.size()) {
          byte = static_cast<unsigned char>(step.bytes[at_++]);
          return InputEvent::Byte;
        }
        advance();
        break;
      case ScriptStep::Kind::Pause:
        writtenAtPauses_.push_back(written_);
        advance();
        if (timeoutMs >= 0) return InputEvent::TimedOut;
        break;
      case ScriptStep::Kind::Interrupt:
        advance();
        return InputEvent::Interrupted;
      case ScriptStep::Kind::Resume:
        advance();
        return InputEvent::Resumed;
    }
  }
  return timeoutMs >= 0 ? InputEvent::TimedOut : InputEvent::EndOfInput;
}

bool ScriptPort::inputWaiting() {
  while (step_ < script_.size() && script_[step_].kind == ScriptStep::Kind::Typed &&
         at_ == script_[step_].bytes.size())
    advance();
  return step_ == script_.size() || script_[step_].kind == ScriptStep::Kind::Typed;
}

bool ScriptPort::takeInterrupt() {
  (void)inputWaiting();  // passes over bursts already read
  if (step_ == script_.size() || script_[step_].kind != ScriptStep::Kind::Interrupt) return false;
  advance();
  return true;
}

OutputEvent ScriptPort::write(std::string_view bytes, bool mayWait) {
  ++writeCalls_;
  if (written_.size() + bytes.size() > failLimit_) return OutputEvent::Failed;
  if (written_.size() + bytes.size() > blockLimit_) {
    written_.append(bytes.substr(0, blockLimit_ - std::min(blockLimit_, written_.size())));
    return mayWait ? OutputEvent::Interrupted : OutputEvent::Blocked;
  }
  written_.append(bytes);
  return OutputEvent::Written;
}

}  // namespace yearevents::console
