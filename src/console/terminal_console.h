// The console on a terminal, over any port that carries its bytes: keys
// decoded from the bytes, the line edited as it is typed, every echo on the
// screen before the next wait, and after a stopped program is taken back,
// the row that was waiting shown again: the prompt and the typed text, or
// the question.
#pragma once

#include <memory>
#include <vector>

#include "console/keys.h"
#include "console/port_console.h"

namespace yearevents::console {

class TerminalConsole : public PortConsole {
 public:
  explicit TerminalConsole(Port& port) : PortConsole(port) {}
  explicit TerminalConsole(std::unique_ptr<Port> port) : PortConsole(std::move(port)) {}

  Status readLine(InputLine& line) override;
  Status readKey(int& code) override;

 private:
  // The next key, or `resumed` when the program was taken back after a stop.
  Status nextKey(Key& key, bool& resumed);

  KeyDecoder decoder_;
  std::vector<Key> keys_;  // decoded, not yet taken
};

}  // namespace yearevents::console
