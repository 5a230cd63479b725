#include "console/keys.h"

#include "console/text.h"

namespace yearevents::console {
namespace {

constexpr unsigned char escape = 0x1B;
constexpr int noCharacter = 128;
// An old-style mouse report: ESC [ M, then button, column and row, one byte each.
constexpr char mouseReport = 'M';
constexpr std::size_t mouseReportBytes = 3;

Key characterKey(std::string bytes) {
  const int code = characterCode(bytes);
  return {true, code, std::move(bytes)};
}

Key keyWithoutCharacter(int scanCode) { return {false, noCharacter + scanCode, {}}; }

// The first numeric parameter of a control sequence, as in "3" of ESC [ 3 ~
// or "1" of ESC [ 1 ; 5 A.
int firstParameter(const std::string& sequence) {
  int value = 0;
  for (std::size_t i = 2; i < sequence.size(); ++i) {
    const char c = sequence[i];
    if (c < '0' || c > '9') break;
    if (value < 1000) value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int scanCodeOfSequence(char final, int parameter) {
  struct Entry {
    char final;
    int scan;
  };
  // Cursor block and F1..F4: ESC [ A, ESC O A, ESC [ 1 ; 5 A, ESC O P, ...
  static constexpr Entry byFinal[] = {
      {'A', 72}, {'B', 80}, {'C', 77}, {'D', 75}, {'H', 71}, {'F', 79},
      {'E', 76}, {'P', 59}, {'Q', 60}, {'R', 61}, {'S', 62}, {'Z', 15},
  };
  // Editing block and function keys: ESC [ n ~.
  static constexpr Entry byNumber[] = {
      {1, 71},  {2, 82},  {3, 83},  {4, 79},  {5, 73},   {6, 81},   {7, 71},
      {8, 79},  {11, 59}, {12, 60}, {13, 61}, {14, 62},  {15, 63},  {17, 64},
      {18, 65}, {19, 66}, {20, 67}, {21, 68}, {23, 133}, {24, 134},
  };
  if (final == '~') {
    for (const Entry& e : byNumber)
      if (e.final == parameter) return e.scan;
    return 0;
  }
  for (const Entry& e : byFinal)
    if (e.final == final) return e.scan;
  return 0;
}

void KeyDecoder::startKey(unsigned char byte, std::vector<Key>& keys) {
  pending_.assign(1, static_cast<char>(byte));
  if (byte == escape) {
    state_ = State::AfterEscape;
    return;
  }
  const std::size_t length = utf8Length(byte);
  if (length > 1) {
    state_ = State::Utf8;
    bytesNeeded_ = length - 1;
    return;
  }
  state_ = State::Idle;
  keys.push_back(characterKey(std::move(pending_)));
  pending_.clear();
}

void KeyDecoder::finishSequence(char final, std::vector<Key>& keys) {
  int scan = scanCodeOfSequence(final, firstParameter(pending_));
  if (state_ == State::LinuxFunctionKey) {
    // The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
    scan = final >= 'A' && final <= 'E' ? 59 + (final - 'A') : 0;
  }
  state_ = State::Idle;
  pending_.clear();
  keys.push_back(keyWithoutCharacter(scan));
}

void KeyDecoder::abandonSequence(unsigned char byte, std::vector<Key>& keys) {
  // Not a sequence after all: what came is one key without a character, and
  // the byte starts afresh.
  state_ = State::Idle;
  pending_.clear();
  keys.push_back(keyWithoutCharacter(0));
  startKey(byte, keys);
}

void KeyDecoder::feed(unsigned char byte, std::vector<Key>& keys) {
  switch (state_) {
    case State::Idle:
      startKey(byte, keys);
      return;
    case State::AfterEscape:
      if (byte == '[') {
        pending_ += static_cast<char>(byte);
        state_ = State::ControlSequence;
      } else if (byte == 'O') {
        pending_ += static_cast<char>(byte);
        state_ = State::SingleShift;
      } else {
        // Escape, then a key of its own (which may be another Escape).
        state_ = State::Idle;
        pending_.clear();
        keys.push_back(characterKey(std::string(1, static_cast<char>(escape))));
        startKey(byte, keys);
      }
      return;
    case State::ControlSequence:
      if (byte == static_cast<unsigned char>(mouseReport) && pending_.size() == 2) {
        state_ = State::MouseReport;
        bytesNeeded_ = mouseReportBytes;
      } else if (byte == '[' && pending_.size() == 2) {
        pending_ += static_cast<char>(byte);
        state_ = State::LinuxFunctionKey;
      } else if (byte >= 0x20 && byte <= 0x3F) {
        if (pending_.size() < 32) pending_ += static_cast<char>(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        finishSequence(static_cast<char>(byte), keys);
      } else {
        abandonSequence(byte, keys);
      }
      return;
    case State::LinuxFunctionKey:
    case State::SingleShift:
      if (byte >= 0x40 && byte <= 0x7E) {
        finishSequence(static_cast<char>(byte), keys);
      } else {
        abandonSequence(byte, keys);
      }
      return;
    case State::MouseReport:
      // The three bytes may be any values, control characters included.
      if (--bytesNeeded_ == 0) {
        state_ = State::Idle;
        pending_.clear();
        keys.push_back(keyWithoutCharacter(0));
      }
      return;
    case State::Utf8:
      if ((byte & 0xC0) != 0x80) {
        // A broken character: what came of it is one key, the byte starts the next.
        state_ = State::Idle;
        keys.push_back(characterKey(std::move(pending_)));
        pending_.clear();
        startKey(byte, keys);
        return;
      }
      pending_ += static_cast<char>(byte);
      if (--bytesNeeded_ == 0) {
        state_ = State::Idle;
        keys.push_back(characterKey(std::move(pending_)));
        pending_.clear();
      }
      return;
  }
}

void KeyDecoder::timeOut(std::vector<Key>& keys) {
  switch (state_) {
    case State::Idle:
      return;
    case State::AfterEscape:
      keys.push_back(characterKey(std::string(1, static_cast<char>(escape))));
      break;
    case State::Utf8:
      keys.push_back(characterKey(std::move(pending_)));
      break;
    case State::ControlSequence:
    case State::LinuxFunctionKey:
    case State::SingleShift:
    case State::MouseReport:
      keys.push_back(keyWithoutCharacter(0));
      break;
  }
  state_ = State::Idle;
  pending_.clear();
}

}  // namespace yearevents::console
