// A port that plays a script of typed bytes and outside events and keeps
// what the program writes: the terminal's bytes, in memory, for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/port.h"

namespace yearevents::console {

struct ScriptStep {
  enum class Kind {
    Typed,      // bytes that arrive together, as from one key or one paste
    Pause,      // the user waits: no input is there, a sequence's short wait runs out
    Interrupt,  // Ctrl-C
    Resume,     // the program was stopped (Ctrl-Z) and is taken back (fg)
  };
  Kind kind;
  std::string bytes;  // of Typed
};

inline ScriptStep typed(std::string_view bytes) {
  return {ScriptStep::Kind::Typed, std::string(bytes)};
}
inline const ScriptStep pause{ScriptStep::Kind::Pause, {}};
inline const ScriptStep interrupt{ScriptStep::Kind::Interrupt, {}};
inline const ScriptStep stopAndResume{ScriptStep::Kind::Resume, {}};

class ScriptPort final : public Port {
 public:
  // All of `input` there at once, as in a file; the end of input after it.
  explicit ScriptPort(std::string_view input);
  explicit ScriptPort(std::vector<ScriptStep> script);

  InputEvent next(unsigned char& byte, int timeoutMs) override;
  bool inputWaiting() override;
  OutputEvent write(std::string_view bytes, bool mayWait) override;
  void writeDiagnostic(std::string_view bytes) override { diagnostics_.append(bytes); }
  bool takeInterrupt() override;

  // Everything the screen was given, and what it had been given at each pause.
  const std::string& written() const { return written_; }
  const std::vector<std::string>& writtenAtPauses() const { return writtenAtPauses_; }
  const std::string& diagnostics() const { return diagnostics_; }
  std::size_t writeCalls() const { return writeCalls_; }

  // Every write fails once `limit` bytes have been taken (a full disk).
  void failWritesAfter(std::size_t limit) { failLimit_ = limit; }
  // The screen takes `limit` bytes and then no more (a pager that stopped
  // reading); a write that waits for it is ended by a Ctrl-C.
  void blockWritesAfter(std::size_t limit) { blockLimit_ = limit; }

 private:
  void advance();

  std::vector<ScriptStep> script_;
  std::size_t step_ = 0;
  std::size_t at_ = 0;  // within a Typed step
  std::string written_;
  std::vector<std::string> writtenAtPauses_;
  std::string diagnostics_;
  std::size_t writeCalls_ = 0;
  std::size_t failLimit_ = std::string::npos;
  std::size_t blockLimit_ = std::string::npos;
};

}  // namespace yearevents::console
