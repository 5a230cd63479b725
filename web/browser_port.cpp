#include "browser_port.h"

#include <emscripten.h>

#include <cstddef>

namespace {

// What the page's `next` gives besides a byte (0..255).
constexpr int timedOut = -1;
constexpr int interrupted = -2;

// clang-format off
EM_ASYNC_JS(int, awaitTypedByte, (int timeoutMs), {
  return await Module.terminalPort.next(timeoutMs);
});

EM_JS(int, typedInputWaiting, (), {
  return Module.terminalPort.waiting() ? 1 : 0;
});

EM_JS(void, showOnTerminal, (const char* bytes, std::size_t size), {
  Module.terminalPort.write(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, reportOnPage, (const char* bytes, std::size_t size), {
  Module.terminalPort.diagnostic(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(int, takePageInterrupt, (), {
  return Module.terminalPort.takeInterrupt() ? 1 : 0;
});
// clang-format on

}  // namespace

namespace yearevents::web {

using console::InputEvent;
using console::OutputEvent;

InputEvent BrowserPort::next(unsigned char& byte, int timeoutMs) {
  const int typed = awaitTypedByte(timeoutMs);
  if (typed == timedOut) return InputEvent::TimedOut;
  if (typed == interrupted) return InputEvent::Interrupted;
  byte = static_cast<unsigned char>(typed);
  return InputEvent::Byte;
}

bool BrowserPort::inputWaiting() { return typedInputWaiting() != 0; }

OutputEvent BrowserPort::write(std::string_view bytes, bool /*mayWait*/) {
  showOnTerminal(bytes.data(), bytes.size());
  return OutputEvent::Written;
}

void BrowserPort::writeDiagnostic(std::string_view bytes) {
  reportOnPage(bytes.data(), bytes.size());
}

bool BrowserPort::takeInterrupt() { return takePageInterrupt() != 0; }

}  // namespace yearevents::web
