#include "console/text.h"

#include "console/columns_table.h"

namespace yearevents::console {
namespace {

template <std::size_t N>
constexpr bool inTable(const CodePointRange (&table)[N], std::uint32_t codePoint) {
  std::size_t low = 0;
  std::size_t high = N;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (codePoint < table[middle].first) {
      high = middle;
    } else if (codePoint > table[middle].last) {
      low = middle + 1;
    } else {
      return true;
    }
  }
  return false;
}

// Below the first entry, every character takes one column.
constexpr std::uint32_t firstWithoutOneColumn = 0x300;
static_assert(zeroColumnCharacters[0].first == firstWithoutOneColumn);
static_assert(twoColumnCharacters[0].first > firstWithoutOneColumn);

}  // namespace

int columnsOf(std::uint32_t codePoint) {
  if (codePoint < firstWithoutOneColumn) return 1;
  if (inTable(zeroColumnCharacters, codePoint)) return 0;
  if (inTable(twoColumnCharacters, codePoint)) return 2;
  return 1;
}

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

DecodedCharacter decodeUtf8(std::string_view text, std::size_t at) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(at);
  const std::size_t length = utf8Length(lead);
  if (length == 0 || at + length > text.size()) return {lead, 0};
  if (length == 1) return {lead, 1};
  std::uint32_t code = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byteAt(at + i);
    if ((next & 0xC0) != 0x80) return {lead, 0};
    code = (code << 6) | (next & 0x3FU);
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF are no characters.
  constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return {lead, 0};
  return {code, length};
}

int characterCode(std::string_view character) {
  if (character.empty()) return 0;
  const DecodedCharacter decoded = decodeUtf8(character, 0);
  if (decoded.length == 0) return static_cast<unsigned char>(character[0]);
  return decoded.codePoint <= 255 ? static_cast<int>(decoded.codePoint) : '?';
}

std::string printable(std::string_view typed) {
  std::string shown;
  shown.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size();) {
    const auto byte = static_cast<unsigned char>(typed[i]);
    if (byte < 0x20 || byte == 0x7F) {
      shown += '^';
      shown += static_cast<char>(byte ^ 0x40);
      ++i;
      continue;
    }
    const DecodedCharacter decoded = decodeUtf8(typed, i);
    if (decoded.length == 0 || (decoded.codePoint >= 0x80 && decoded.codePoint <= 0x9F)) {
      shown += '?';
      i += decoded.length == 0 ? 1 : decoded.length;
      continue;
    }
    shown.append(typed.substr(i, decoded.length));
    i += decoded.length;
  }
  return shown;
}

std::string_view cutToLimit(std::string_view line, std::size_t limit) {
  if (line.size() <= limit) return line;
  std::size_t end = limit;
  // Step back over continuation bytes to the start of the character that
  // would be cut, unless that character is complete within the limit.
  std::size_t start = end;
  while (start > 0 && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80 && end - start < 3)
    --start;
  if (start < end && decodeUtf8(line, start).length > end - start) end = start;
  return line.substr(0, end);
}

}  // namespace yearevents::console
