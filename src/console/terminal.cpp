#include "console/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "console/stream_console.h"
#include "console/text.h"

namespace yearevents::console {
namespace {

// --- Process-wide terminal and signal state -------------------------------
//
// Signal handlers can only reach plain globals. Ctrl-C and a resumed job are
// recorded as flags, with a byte into a pipe that wakes a waiting read.

volatile std::sig_atomic_t interruptPending = 0;
volatile std::sig_atomic_t resumedPending = 0;
int wakeRead = -1;
int wakeWrite = -1;

struct TerminalState {
  termios saved{};
  termios raw{};
  volatile std::sig_atomic_t active = 0;  // raw settings are in force
};
TerminalState terminal;

void wake() {
  if (wakeWrite < 0) return;
  const char byte = 0;
  const ssize_t ignored = ::write(wakeWrite, &byte, 1);
  (void)ignored;
}

void restoreTerminal() {
  if (terminal.active) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.saved);
}

void applyRawMode() {
  if (terminal.active) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw);
}

void onInterrupt(int /*signal*/) {
  const int savedErrno = errno;  // the interrupted code may be about to read errno
  interruptPending = 1;
  wake();
  errno = savedErrno;
}

// SIGTERM, SIGHUP, SIGQUIT: give the terminal back, then end as the signal
// would have ended the program.
void onTermination(int signal) {
  restoreTerminal();
  (void)std::signal(signal, SIG_DFL);
  (void)std::raise(signal);
}

void onSuspendRequest(int /*signal*/);

void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read must come back
  sigaction(signal, &action, nullptr);
}

// Ctrl-Z: give the terminal back before stopping; SIGCONT takes it again.
void onSuspendRequest(int /*signal*/) {
  const int savedErrno = errno;
  restoreTerminal();
  (void)std::signal(SIGTSTP, SIG_DFL);
  (void)std::raise(SIGTSTP);  // stops the process once this handler returns
  // cppcheck-suppress unreachableCode ; raise() returns here, the signal being blocked
  errno = savedErrno;
}

void onContinue(int /*signal*/) {
  const int savedErrno = errno;
  install(SIGTSTP, onSuspendRequest);
  applyRawMode();
  resumedPending = 1;
  wake();
  errno = savedErrno;
}

void openWakePipe() {
  int ends[2];
  if (pipe(ends) != 0) return;
  // Keep clear of descriptors 0 to 2, which may be closed and must stay so.
  for (int& end : ends) {
    const int moved = fcntl(end, F_DUPFD_CLOEXEC, 3);
    close(end);
    end = moved;
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
  }
  wakeRead = ends[0];
  wakeWrite = ends[1];
}

void drainWakePipe() {
  char bytes[64];
  while (::read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

bool takeInterrupt() {
  if (!interruptPending) return false;
  interruptPending = 0;
  return true;
}

bool takeResumed() {
  if (!resumedPending) return false;
  resumedPending = 0;
  return true;
}

bool enterRawMode() {
  if (tcgetattr(STDIN_FILENO, &terminal.saved) != 0) return false;
  terminal.raw = terminal.saved;
  terminal.raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  terminal.raw.c_cc[VMIN] = 1;
  terminal.raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw) != 0) return false;
  terminal.active = 1;
  (void)std::atexit(restoreTerminal);
  return true;
}

// --- Standard output -------------------------------------------------------

// Writes to standard output: at once on a terminal; gathered otherwise, and
// sent before every read and at the end.
class OutputStream final : public ByteSink {
 public:
  explicit OutputStream(bool gather) : gather_(gather) {}

  Status write(std::string_view bytes) override {
    if (takeInterrupt()) return Status::Break;
    pending_.append(bytes);
    if (gather_ && pending_.size() < gatherLimit) return Status::Ok;
    return flush();
  }

  Status flush() override {
    std::size_t sent = 0;
    while (sent < pending_.size()) {
      const ssize_t n = ::write(STDOUT_FILENO, pending_.data() + sent, pending_.size() - sent);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == EAGAIN) {
        pollfd out{STDOUT_FILENO, POLLOUT, 0};
        poll(&out, 1, -1);
      } else {
        pending_.clear();
        return Status::WriteFailed;
      }
    }
    pending_.clear();
    return Status::Ok;
  }

 private:
  static constexpr std::size_t gatherLimit = 1 << 16;
  bool gather_;
  std::string pending_;
};

// --- Standard input --------------------------------------------------------

enum class Wait { Byte, TimedOut, Resumed, Interrupted, EndOfInput, Failed };

// Reads standard input through a buffer, waiting with poll so that a signal
// or the end of a short wait can interrupt the wait.
class InputStream {
 public:
  // Waits at most `timeoutMs` (-1: without limit) for the next byte.
  Wait next(char& byte, int timeoutMs) {
    for (;;) {
      if (takeInterrupt()) return Wait::Interrupted;
      if (takeResumed()) return Wait::Resumed;
      if (at_ < filled_) {
        byte = buffer_[at_++];
        return Wait::Byte;
      }
      pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
      const int ready = poll(watched, wakeRead >= 0 ? 2 : 1, timeoutMs);
      if (ready < 0) {
        if (errno == EINTR) continue;
        return Wait::Failed;
      }
      if (ready == 0) return Wait::TimedOut;
      if (watched[1].revents != 0) drainWakePipe();
      if ((watched[0].revents & POLLNVAL) != 0) return Wait::Failed;
      if (watched[0].revents == 0) continue;
      const ssize_t n = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return Wait::Failed;
      }
      if (n == 0) return Wait::EndOfInput;
      at_ = 0;
      filled_ = static_cast<std::size_t>(n);
    }
  }

 private:
  char buffer_[4096]{};
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
};

Status statusOf(Wait wait) {
  switch (wait) {
    case Wait::Interrupted:
      return Status::Break;
    case Wait::EndOfInput:
      return Status::EndOfInput;
    case Wait::Failed:
      return Status::ReadFailed;
    case Wait::Byte:
    case Wait::TimedOut:
    case Wait::Resumed:
      break;
  }
  return Status::Ok;
}

class PipeInput final : public ByteSource {
 public:
  Status next(char& byte) override {
    for (;;) {
      const Wait wait = input_.next(byte, -1);
      if (wait == Wait::Byte) return Status::Ok;
      if (wait != Wait::Resumed && wait != Wait::TimedOut) return statusOf(wait);
    }
  }

 private:
  InputStream input_;
};

// --- The keyboard ----------------------------------------------------------

class TerminalConsole final : public Console {
 public:
  explicit TerminalConsole(bool gatherOutput) : out_(gatherOutput) {}
  ~TerminalConsole() override {
    (void)out_.flush();
    restoreTerminal();
    terminal.active = 0;
  }

  Status write(std::string_view text) override {
    shown_.clear();
    screen_.put(text, shown_);
    return out_.write(shown_);
  }

  Status readLine(std::string& line) override {
    if (const Status s = out_.flush(); s != Status::Ok) return s;
    LineEditor editor;
    for (;;) {
      Key key;
      bool resumed = false;
      if (const Status s = nextKey(key, resumed); s != Status::Ok) return s;
      if (resumed) {
        // Back from a stopped job: the shell has moved the cursor to a fresh row.
        screen_.startRow();
        if (const Status s = write(printable(editor.line())); s != Status::Ok) return s;
        continue;
      }
      const EditStep step = editor.feed(key);
      if (step.endOfInput) return Status::EndOfInput;
      if (const Status s = show(step); s != Status::Ok) return s;
      if (step.done) {
        line = editor.line();
        return Status::Ok;
      }
    }
  }

  Status readKey(int& code) override {
    if (const Status s = out_.flush(); s != Status::Ok) return s;
    for (;;) {
      Key key;
      bool resumed = false;
      if (const Status s = nextKey(key, resumed); s != Status::Ok) return s;
      if (resumed) continue;
      code = codeAtQuestion(key);
      return Status::Ok;
    }
  }

  Status flush() override { return out_.flush(); }

 private:
  // Enter reaches a terminal in non-canonical mode as LF (CR translated),
  // Backspace as DEL; the answer sees the keys' own codes.
  static int codeAtQuestion(const Key& key) {
    if (!key.hasCharacter) return key.code;
    if (key.code == '\n') return '\r';
    if (key.code == 0x7F) return '\b';
    return key.code;
  }

  Status show(const EditStep& step) {
    shown_.clear();
    for (std::size_t i = 0; i < step.erase; ++i) screen_.eraseBack(shown_);
    screen_.put(step.show, shown_);
    if (step.done) screen_.put(lineEnd, shown_);
    if (shown_.empty()) return Status::Ok;
    return out_.write(shown_);
  }

  Status nextKey(Key& key, bool& resumed) {
    while (keys_.empty()) {
      char byte = 0;
      const Wait wait = in_.next(byte, decoder_.pending() ? sequenceWaitMs : -1);
      switch (wait) {
        case Wait::Byte:
          decoder_.feed(static_cast<unsigned char>(byte), keys_);
          break;
        case Wait::TimedOut:
          decoder_.timeOut(keys_);
          break;
        case Wait::Resumed:
          resumed = true;
          return Status::Ok;
        case Wait::Interrupted:
        case Wait::EndOfInput:
        case Wait::Failed:
          return statusOf(wait);
      }
    }
    // cppcheck-suppress containerOutOfBounds ; the loop above leaves a key
    key = std::move(keys_.front());
    keys_.erase(keys_.begin());
    return Status::Ok;
  }

  OutputStream out_;
  InputStream in_;
  KeyDecoder decoder_;
  std::vector<Key> keys_;
  Screen screen_;
  std::string shown_;
};

// Input that is no keyboard: whole lines from the stream.
class StreamStandardConsole final : public Console {
 public:
  explicit StreamStandardConsole(bool gatherOutput) : out_(gatherOutput), console_(in_, out_) {}
  ~StreamStandardConsole() override { (void)out_.flush(); }

  Status write(std::string_view text) override { return console_.write(text); }
  Status readLine(std::string& line) override { return console_.readLine(line); }
  Status readKey(int& code) override { return console_.readKey(code); }
  Status flush() override { return console_.flush(); }

 private:
  PipeInput in_;
  OutputStream out_;
  StreamConsole console_;
};

}  // namespace

std::unique_ptr<Console> openStandardConsole() {
  // A closed pipe must show as a failed write, not end the program unseen.
  (void)std::signal(SIGPIPE, SIG_IGN);
  openWakePipe();
  install(SIGINT, onInterrupt);
  const bool gatherOutput = isatty(STDOUT_FILENO) == 0;
  if (isatty(STDIN_FILENO) != 0 && enterRawMode()) {
    install(SIGTERM, onTermination);
    install(SIGHUP, onTermination);
    install(SIGQUIT, onTermination);
    install(SIGTSTP, onSuspendRequest);
    install(SIGCONT, onContinue);
    return std::make_unique<TerminalConsole>(gatherOutput);
  }
  return std::make_unique<StreamStandardConsole>(gatherOutput);
}

}  // namespace yearevents::console
