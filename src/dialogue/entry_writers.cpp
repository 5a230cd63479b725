#include "dialogue/entry_writers.h"

#include <algorithm>
#include <cmath>

namespace yearevents {

void EntryText::append(std::string_view text) {
  const std::size_t count = std::min(text.size(), chars_.size() - size_);
  std::copy_n(text.data(), count, chars_.data() + size_);
  size_ += count;
}

void EntryText::appendBlanks(std::size_t count) {
  count = std::min(count, chars_.size() - size_);
  std::fill_n(chars_.data() + size_, count, ' ');
  size_ += count;
}

void EntryText::appendDigits(bool negative, std::uint64_t magnitude, std::size_t width) {
  std::array<char, 24> digits{};
  std::size_t length = 0;
  do {
    digits[digits.size() - 1 - length] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++length;
  } while (magnitude != 0);
  if (negative) digits[digits.size() - 1 - length++] = '-';
  if (length < width) appendBlanks(width - length);
  append({digits.data() + digits.size() - length, length});
}

void EntryText::appendNumber(std::int32_t value, std::size_t width) {
  const auto wide = static_cast<std::int64_t>(value);
  appendDigits(wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide), width);
}

void EntryText::appendRounded(Real value, std::size_t width) {
  // std::round rounds halves away from zero; the magnitudes here are small.
  const Real magnitude = std::min(std::round(std::fabs(value)), 0x1p63);
  appendDigits(value < 0, static_cast<std::uint64_t>(magnitude), width);
}

namespace {

void appendDate(EntryText& text, std::string_view label, CalendarDate date) {
  text.append(label);
  text.appendNumber(date.day, 2);
  text.appendNumber(date.month, 3);
  text.appendNumber(date.year, 5);
}

}  // namespace

EntryText eventLine(std::string_view label, CalendarDate date) {
  EntryText text;
  appendDate(text, label, date);
  text.appendBlanks(15);
  return text;
}

EntryText seasonLine(std::string_view label, CalendarDate date, Real hours, Real minutes) {
  const ShownTime shown = shownTime(hours, minutes);
  EntryText text;
  appendDate(text, label, date);
  text.appendRounded(shown.hours, 4);
  text.append(":");
  text.appendRounded(shown.minutes, 2);
  text.appendBlanks(48);
  return text;
}

ShownTime shownTime(Real hours, Real minutes) {
  if (minutes < 0) return {0, 0};
  ShownTime shown{hours, std::round(minutes)};
  if (shown.minutes >= 60) shown = {hours + 1, 0};
  if (shown.hours >= 24) shown = {24, 0};
  return shown;
}

}  // namespace yearevents
