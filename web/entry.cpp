// The page's two ways into the programs, one module for both editions:
// the dialogue on the page's terminal, and the command line on the form.
// Each call is a run of its own, as a fresh start of the program would be;
// nothing is kept from one run to the next.
#include <emscripten.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser_port.h"
#include "cli/command_line.h"
#include "console/byte_output.h"
#include "console/terminal_console.h"
#include "dialogue/dialogue.h"

namespace {

using yearevents::Edition;

// clang-format off
EM_JS(int, deliverCommandOutput, (int stream, const char* bytes, std::size_t size), {
  return Module.commandOutput(stream, HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
// clang-format on

constexpr int standardOutput = 1;
constexpr int standardError = 2;

// Standard output or standard error of a command-line run, handed to the
// page block by block. The page keeps it all in memory, up to a limit of its
// own; beyond that the run ends as on a full file.
class PageOutput final : public yearevents::console::ByteOutput {
 public:
  explicit PageOutput(int stream) : stream_(stream) {}
  yearevents::console::WriteError write(std::string_view bytes) override {
    return deliverCommandOutput(stream_, bytes.data(), bytes.size()) != 0 ? 0 : EFBIG;
  }

 private:
  int stream_;
};

template <Edition E>
int dialogue() {
  yearevents::web::BrowserPort port;
  yearevents::console::TerminalConsole console(port);
  const int status = yearevents::runDialogue<E>(console);
  (void)console.flush();
  return status;
}

template <Edition E>
int commandLine(const char* name, std::string_view arguments, double now) {
  // The arguments come one to a line; argv[0] is the program's name.
  std::vector<std::string> words{name};
  for (std::size_t from = 0; from < arguments.size();) {
    std::size_t end = arguments.find('\n', from);
    if (end == std::string_view::npos) end = arguments.size();
    words.emplace_back(arguments.substr(from, end - from));
    from = end + 1;
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  PageOutput out(standardOutput);
  PageOutput err(standardError);
  const yearevents::cli::Environment environment{nullptr, static_cast<long long>(now)};
  return yearevents::cli::runCommandLine<E>(static_cast<int>(words.size()), argv.data(), out, err,
                                            environment);
}

}  // namespace

extern "C" {

// Runs the dialogue until it ends and gives its exit status; the page awaits it.
EMSCRIPTEN_KEEPALIVE int run_dialogue(int julian) {
  return julian != 0 ? dialogue<Edition::Julian>() : dialogue<Edition::Gregorian>();
}

// Runs the command line with `arguments` (one to a line, without the
// program's name) and gives its exit status; `now` is the current time in
// seconds since 1970, for the calendar's time stamp.
EMSCRIPTEN_KEEPALIVE int run_command_line(int julian, const char* arguments, double now) {
  return julian != 0 ? commandLine<Edition::Julian>("yearevents-jul", arguments, now)
                     : commandLine<Edition::Gregorian>("yearevents-greg", arguments, now);
}
}  // extern "C"
