// The console over plain byte streams, for input that is no keyboard (a
// pipe, a file, or memory in tests).
//
// Every line the year reader takes (ended by LF, a CR before it dropped, a
// last line without LF counted too, cut to 126 bytes) is echoed with a line
// end, as the screen would show it. The answer key is the first character of
// the next line, the rest of that line dropped; an empty line is Enter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/screen.h"

namespace yearevents::console {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // One byte, or EndOfInput when the stream has run out.
  virtual Status next(char& byte) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual Status write(std::string_view bytes) = 0;
  virtual Status flush() = 0;
};

class StreamConsole final : public Console {
 public:
  StreamConsole(ByteSource& in, ByteSink& out) : in_(in), out_(out) {}

  Status write(std::string_view text) override;
  Status readLine(std::string& line) override;
  Status readKey(int& code) override;
  Status flush() override { return out_.flush(); }

 private:
  // Reads one input line, keeping at most `limit` bytes of it.
  Status nextLine(std::string& line, std::size_t limit);

  ByteSource& in_;
  ByteSink& out_;
  Screen screen_;
  std::string shown_;
};

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
  Status next(char& byte) override;

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

class StringSink final : public ByteSink {
 public:
  Status write(std::string_view bytes) override;
  Status flush() override { return Status::Ok; }
  const std::string& bytes() const { return bytes_; }
  // Fail every write once `limit` bytes have been taken (a full disk).
  void failAfter(std::size_t limit) { limit_ = limit; }

 private:
  std::string bytes_;
  std::size_t limit_ = std::string::npos;
};

// A console that types `input` and keeps what the screen shows.
class MemoryConsole final : public Console {
 public:
  explicit MemoryConsole(std::string_view input) : in_(input), console_(in_, out_) {}

  Status write(std::string_view text) override { return console_.write(text); }
  Status readLine(std::string& line) override { return console_.readLine(line); }
  Status readKey(int& code) override { return console_.readKey(code); }
  Status flush() override { return console_.flush(); }

  const std::string& shown() const { return out_.bytes(); }
  void failWritesAfter(std::size_t limit) { out_.failAfter(limit); }

 private:
  StringSource in_;
  StringSink out_;
  StreamConsole console_;
};

}  // namespace yearevents::console
