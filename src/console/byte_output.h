// Plain byte output to a file descriptor, for output that is no screen: the
// command-line formats on standard output and messages on standard error.
#pragma once

#include <cerrno>
#include <memory>
#include <string_view>

namespace yearevents::console {

// The outcome of a write: 0 when all bytes were taken, else the system's
// error number (EPIPE when the reader has gone).
using WriteError = int;

class ByteOutput {
 public:
  ByteOutput() = default;
  ByteOutput(const ByteOutput&) = delete;
  ByteOutput& operator=(const ByteOutput&) = delete;
  virtual ~ByteOutput() = default;
  // Writes all of `bytes`, or gives the error that stopped it.
  virtual WriteError write(std::string_view bytes) = 0;
};

// Standard output and standard error, unbuffered: the caller gathers its
// output in large blocks.
std::unique_ptr<ByteOutput> openStandardOutput();
std::unique_ptr<ByteOutput> openStandardError();

// Ends the program as a filter whose reader has gone: by SIGPIPE, as the
// system ends it when that signal is not ignored.
[[noreturn]] void endAsClosedPipe();

// Whether a write error means that the reader has gone.
inline bool readerHasGone(WriteError error) { return error == EPIPE; }

}  // namespace yearevents::console
