// Keys from the bytes a terminal sends.
//
// A character key is one byte, or one UTF-8 character of several. Cursor and
// function keys arrive as sequences (ESC [ ... final, ESC O final) and become
// one key without a character, 128 plus its PC scan code; sequences not in
// the table, and old-style mouse reports (ESC [ M and three bytes), are
// swallowed whole as one such key. Only ESC [ and ESC O begin a sequence:
// ESC followed by any other byte is Escape, then that byte as a key of its
// own, so that Escape typed quickly or pasted still clears the line. A lone
// Escape is told from the start of a sequence by the absence of a next byte
// within a short wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yearevents::console {

struct Key {
  bool hasCharacter;
  int code;           // character code (1..255), or 128 + scan code
  std::string bytes;  // the character's bytes as typed; empty without a character
};

// How long to wait for the next byte of a sequence, in milliseconds.
inline constexpr int sequenceWaitMs = 40;

class KeyDecoder {
 public:
  // Takes one byte and appends the keys it completes.
  void feed(unsigned char byte, std::vector<Key>& keys);
  // No next byte came within the wait: completes the pending key.
  void timeOut(std::vector<Key>& keys);
  // Whether a key has begun and waits for more bytes.
  bool pending() const { return state_ != State::Idle; }

 private:
  enum class State {
    Idle,
    AfterEscape,
    ControlSequence,
    LinuxFunctionKey,
    SingleShift,
    MouseReport,
    Utf8
  };
  void startKey(unsigned char byte, std::vector<Key>& keys);
  void finishSequence(char final, std::vector<Key>& keys);
  void abandonSequence(unsigned char byte, std::vector<Key>& keys);

  State state_ = State::Idle;
  std::string pending_;          // bytes of the key begun so far
  std::size_t bytesNeeded_ = 0;  // of a UTF-8 character or a mouse report
};

// Scan code of a sequence's final byte and its first parameter (0 when none),
// or 0 for a sequence outside the table.
int scanCodeOfSequence(char final, int parameter);

}  // namespace yearevents::console
