// The port of the terminal on the web page (xterm.js). The page keeps the
// typed bytes; `next` waits for the next one without holding up the page:
// emscripten's Asyncify suspends the program there and resumes it when the
// page hands over a byte. The page's side of the port is the module's
// `terminalPort` object (page/page.js), one for each run of the dialogue.
#pragma once

#include <string_view>

#include "console/port.h"

namespace yearevents::web {

class BrowserPort final : public console::Port {
 public:
  console::InputEvent next(unsigned char& byte, int timeoutMs) override;
  bool inputWaiting() override;
  // The terminal takes everything at once.
  console::OutputEvent write(std::string_view bytes, bool mayWait) override;
  void writeDiagnostic(std::string_view bytes) override;
  // Ctrl-C on the page, or the page ending this run (another edition, Opnieuw).
  bool takeInterrupt() override;
};

}  // namespace yearevents::web
