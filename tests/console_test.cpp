// The console layer without a terminal: characters, the 80-column screen,
// keys from byte sequences, the line editor and the stream console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "console/stream_console.h"
#include "console/text.h"

namespace yearevents::console {
namespace {

TEST(Text, PrintableShowsControlsSafely) {
  struct Case {
    std::string typed, shown;
  };
  const Case cases[] = {
      {"2024", "2024"},
      {"\t20\x1b[2J", "^I20^[[2J"},    // a pasted escape sequence is shown, not obeyed
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 stays
      {"\xff\xc3", "??"},              // bytes that are no UTF-8
      {"\xc2\x9b", "?"},               // a C1 control
      {"\x7f", "^?"},
      {"\xed\xa0\x80", "???"},  // a surrogate is no character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(printable(c.typed), c.shown);
  }
}

TEST(Text, CharacterCodes) {
  EXPECT_EQ(characterCode("J"), 74);
  EXPECT_EQ(characterCode("j"), 106);
  EXPECT_EQ(characterCode("\xc3\xa9"), 0xE9);
  EXPECT_EQ(characterCode("\xe2\x82\xac"), '?');  // beyond 255
  EXPECT_EQ(characterCode("\xc3"), 0xC3);         // a broken character: its byte
}

TEST(Text, CutToLimitKeepsWholeCharacters) {
  EXPECT_EQ(cutToLimit("abcdef", 4), "abcd");
  EXPECT_EQ(cutToLimit("ab\xc3\xa9z", 3), "ab");
  EXPECT_EQ(cutToLimit("ab\xc3\xa9z", 4), "ab\xc3\xa9");
  EXPECT_EQ(cutToLimit("a\xe2\x82\xac", 3), "a");
  EXPECT_EQ(cutToLimit(std::string(130, 'x'), maxTypedLine).size(), 126U);
}

TEST(Screen, LineEndAfterTheLastColumn) {
  Screen screen;
  std::string out;
  screen.put(std::string(40, 'a'), out);
  EXPECT_EQ(screen.column(), 40);
  screen.put(std::string(40, 'b'), out);
  EXPECT_EQ(out, std::string(40, 'a') + std::string(40, 'b') + "\r\n");
  EXPECT_EQ(screen.column(), 0);
  out.clear();
  screen.put("x\r\n", out);
  EXPECT_EQ(screen.column(), 0);
}

TEST(Screen, AUtf8CharacterInTheLastColumnIsNotSplit) {
  Screen screen;
  std::string out;
  screen.put(std::string(79, 'a') + "\xc3\xa9" + "z", out);
  EXPECT_EQ(out, std::string(79, 'a') + "\xc3\xa9\r\nz");
  EXPECT_EQ(screen.column(), 1);
}

TEST(Screen, EraseBackIntoTheRowAbove) {
  Screen screen;
  std::string out;
  screen.put("ab", out);
  out.clear();
  screen.eraseBack(out);
  EXPECT_EQ(out, "\b \b");
  EXPECT_EQ(screen.column(), 1);
  screen.put(std::string(79, 'c'), out);
  EXPECT_EQ(screen.column(), 0);
  out.clear();
  screen.eraseBack(out);
  EXPECT_EQ(out, "\x1b[A\x1b[80G \x1b[80G");
  EXPECT_EQ(screen.column(), 79);
}

std::vector<Key> decode(const std::string& bytes, bool timeOutAtEnd = true) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (const char c : bytes) decoder.feed(static_cast<unsigned char>(c), keys);
  if (timeOutAtEnd) decoder.timeOut(keys);
  return keys;
}

TEST(KeyDecoder, SequencesBecomeOneKeyEach) {
  struct Case {
    std::string bytes;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"j", {106}},
      {"\x1b[A", {128 + 72}},  // cursor up
      {"\x1bOA", {128 + 72}},  // cursor up, application mode
      {"\x1b[D", {128 + 75}},
      {"\x1b[1;5C", {128 + 77}},  // Ctrl+Right
      {"\x1bOH", {128 + 71}},     // Home
      {"\x1b[3~", {128 + 83}},    // Delete
      {"\x1b[6~", {128 + 81}},    // Page Down
      {"\x1bOP", {128 + 59}},     // F1
      {"\x1b[15~", {128 + 63}},   // F5
      {"\x1b[24~", {128 + 134}},  // F12
      {"\x1b[[B", {128 + 60}},    // F2 on the Linux console
      {"\x1b[99~", {128}},        // unknown: swallowed whole
      {"\x1b[200~x", {128, 'x'}},
      {"\x1b", {27}},  // a lone Escape, after the wait
      {"\x1b\x1b[A", {27, 128 + 72}},
      {"\x1bx", {128}},      // Alt+x
      {"\xc3\xa9", {0xE9}},  // one UTF-8 character, one key
      {"\xe2\x82\xacJ", {'?', 'J'}},
      {"\xc3J", {0xC3, 'J'}},  // a broken character, then a key
      {"\x1b[", {128}},        // a sequence cut short by the wait
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(printable(c.bytes));
    std::vector<int> codes;
    for (const Key& key : decode(c.bytes)) codes.push_back(key.code);
    EXPECT_EQ(codes, c.codes);
  }
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceSplitAcrossReads) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.feed(0x1b, keys);
  EXPECT_TRUE(decoder.pending());
  decoder.feed('[', keys);
  EXPECT_TRUE(keys.empty());
  decoder.feed('B', keys);
  ASSERT_EQ(keys.size(), 1U);
  EXPECT_FALSE(keys[0].hasCharacter);
  EXPECT_EQ(keys[0].code, 128 + 80);
  EXPECT_FALSE(decoder.pending());
}

// Keys typed in bursts: the bytes of one burst arrive together, and the
// decoder's wait runs out between bursts (as between a person's key presses).
std::vector<Key> decodeBursts(const std::vector<std::string>& bursts) {
  std::vector<Key> keys;
  for (const auto& burst : bursts) {
    const auto more = decode(burst);
    keys.insert(keys.end(), more.begin(), more.end());
  }
  return keys;
}

struct EditCase {
  std::vector<std::string> keys;  // bursts of bytes as a terminal sends them
  std::string line;
  std::string shown;
  bool done;
};

TEST(LineEditor, EditsAndEcho) {
  const EditCase cases[] = {
      {{"2024\n"}, "2024", "2024|", true},
      {{"20x\x7f", "24\r"}, "2024", "20x<24|", true},
      {{"2\b\b1\n"}, "1", "2<1|", true},
      {{"abc", "\x1b", "12\n"}, "12", "abc<<<12|", true},  // Escape clears the line
      {{"99\x15"
        "7\n"},
       "7",
       "99<<7|",
       true},                                                 // so does Ctrl-U
      {{"1", "\x1b[A", "\x1b[D", "2\n"}, "12", "12|", true},  // cursor keys are ignored
      {{"\xc3\xa9\x7f", "5\n"}, "5", "\xc3\xa9<5|", true},    // a UTF-8 character goes at once
      {{"1\t2\n"}, "12", "12|", true},                        // other control characters too
      {{"12"}, "12", "12", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(printable(c.keys.front()));
    LineEditor editor;
    std::string shown;
    bool done = false;
    for (const Key& key : decodeBursts(c.keys)) {
      const EditStep step = editor.feed(key);
      shown += std::string(step.erase, '<') + step.show + (step.done ? "|" : "");
      done = step.done;
      if (done) break;
    }
    EXPECT_EQ(editor.line(), c.line);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(done, c.done);
  }
}

TEST(LineEditor, TakesAtMost126Bytes) {
  LineEditor editor;
  for (const Key& key : decode(std::string(130, '7'))) editor.feed(key);
  EXPECT_EQ(editor.line(), std::string(126, '7'));
  // A two-byte character that no longer fits is refused whole.
  LineEditor full;
  for (const Key& key : decode(std::string(125, '7') + "\xc3\xa9")) full.feed(key);
  EXPECT_EQ(full.line(), std::string(125, '7'));
}

TEST(LineEditor, CtrlDOnAnEmptyLineEndsTheInput) {
  LineEditor editor;
  EXPECT_TRUE(editor.feed(decode("\x04")[0]).endOfInput);
  LineEditor typing;
  typing.feed(decode("1")[0]);
  EXPECT_FALSE(typing.feed(decode("\x04")[0]).endOfInput);
}

TEST(StreamConsole, LinesAreEchoedAsTheScreenShowsThem) {
  MemoryConsole console("  2024 x\r\n\nlast");
  std::string line;
  ASSERT_EQ(console.readLine(line), Status::Ok);
  EXPECT_EQ(line, "  2024 x");
  ASSERT_EQ(console.readLine(line), Status::Ok);
  EXPECT_EQ(line, "");
  ASSERT_EQ(console.readLine(line), Status::Ok);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(console.readLine(line), Status::EndOfInput);
  EXPECT_EQ(console.shown(), "  2024 x\r\n\r\nlast\r\n");
}

TEST(StreamConsole, LongLinesAreCutAndWrapAtColumn80) {
  MemoryConsole console(std::string(200, '1') + "\n");
  std::string line;
  ASSERT_EQ(console.readLine(line), Status::Ok);
  EXPECT_EQ(line, std::string(126, '1'));
  EXPECT_EQ(console.shown(), std::string(80, '1') + "\r\n" + std::string(46, '1') + "\r\n");
}

TEST(StreamConsole, AnswerKeyIsTheFirstCharacterOfTheNextLine) {
  struct Case {
    std::string input;
    int code;
  };
  const Case cases[] = {{"j\n", 106}, {"Ja graag\n", 74},   {"\n", 13},      {"\r\n", 13},
                        {"n", 'n'},   {"\xc3\xa9\n", 0xE9}, {"\x1b[A\n", 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE(printable(c.input));
    MemoryConsole console(c.input);
    int code = 0;
    ASSERT_EQ(console.readKey(code), Status::Ok);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(console.shown(), "");  // the answer is not echoed
    EXPECT_EQ(console.readKey(code), Status::EndOfInput);
  }
}

TEST(StreamConsole, AFailedWriteIsReported) {
  MemoryConsole console("");
  console.failWritesAfter(3);
  EXPECT_EQ(console.write("abc"), Status::Ok);
  EXPECT_EQ(console.write("d"), Status::WriteFailed);
}

}  // namespace
}  // namespace yearevents::console
