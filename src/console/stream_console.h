// The console over input that is no keyboard (a pipe, a file, or a script
// in tests): input is read line by line.
//
// A line ends at LF, at CR LF or at a lone CR, and a last line without a
// line end counts too. A UTF-8 byte-order mark at the very start of the
// input is passed over. Every line the year reader takes is echoed with a
// line end, as the screen would show it, cut to 126 bytes; whether more than
// blanks was cut off is told with the line. The answer key is the first
// character of the next line, the rest of that line dropped; an empty line
// is Enter.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console/port_console.h"
#include "console/script_port.h"

namespace yearevents::console {

class StreamConsole : public PortConsole {
 public:
  explicit StreamConsole(Port& port) : PortConsole(port) {}
  explicit StreamConsole(std::unique_ptr<Port> port) : PortConsole(std::move(port)) {}

  Status readLine(InputLine& line) override;
  Status readKey(int& code) override;

 private:
  // Reads one input line, keeping at most `limit` bytes of it.
  Status nextLine(InputLine& line, std::size_t limit);

  bool atInputStart_ = true;  // no byte of input taken yet
  bool afterLoneCr_ = false;  // the last line ended at CR: a LF right after it belongs to it
};

namespace detail {
struct ScriptHolder {
  ScriptPort script;
};
}  // namespace detail

// A console that types `input` (all there at once, as from a file) and
// keeps what the screen shows.
class MemoryConsole final : private detail::ScriptHolder, public StreamConsole {
 public:
  explicit MemoryConsole(std::string_view input)
      : ScriptHolder{ScriptPort(input)}, StreamConsole(script) {}

  // Everything written so far, as the screen shows it.
  const std::string& shown() {
    (void)flush();
    return script.written();
  }
  void failWritesAfter(std::size_t limit) { script.failWritesAfter(limit); }
};

}  // namespace yearevents::console
