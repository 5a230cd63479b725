#include "dialogue/entry_writers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace yearevents {
namespace {

// The numbers 0 to 99 right-aligned in two columns: " 0" to "99".
constexpr std::array<char, 200> twoColumns = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = i < 10 ? ' ' : static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The digits of 00 to 99, two characters each.
constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Blanks enough for any field and for the entries' blank tails.
constexpr std::string_view blanks = "                                                ";

constexpr std::size_t labelWidth = 15;

}  // namespace

void EntryText::append(std::string_view text) {
  const std::size_t count = std::min(text.size(), chars_.size() - size_);
  if (count == 0) return;  // an empty view may have no data at all
  std::memcpy(chars_.data() + size_, text.data(), count);
  size_ += count;
}

void EntryText::appendBlanks(std::size_t count) {
  while (count > 0) {
    const std::size_t part = std::min(count, blanks.size());
    append(blanks.substr(0, part));
    count -= part;
  }
}

template <std::size_t Count>
void EntryText::appendFixed(const char* text) {
  if (size_ + Count > chars_.size()) return;
  std::memcpy(chars_.data() + size_, text, Count);
  size_ += Count;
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

template <std::size_t Width>
void EntryText::appendField(std::int32_t value) {
  static_assert(Width >= 2 && Width <= 5);
  if (value >= 0 && value < 100) {
    // Day, month, hours and minutes: blanks, then the two columns.
    appendFixed<Width - 2>(blanks.data());
    appendFixed<2>(&twoColumns[2 * static_cast<std::size_t>(value)]);
    return;
  }
  constexpr std::int32_t fieldLimit = Width == 5 ? 100000 : Width == 4 ? 10000 : 1000;
  if (value <= -fieldLimit / 10 || value >= fieldLimit) {
    appendNumber(value, Width);  // longer than its field: the rest moves right
    return;
  }
  // The field filled from the right: two digits at a time, then the sign.
  std::array<char, Width> field{};
  std::memcpy(field.data(), blanks.data(), Width);
  auto magnitude = static_cast<std::uint32_t>(value < 0 ? -value : value);
  std::size_t at = Width;
  while (magnitude >= 10) {
    at -= 2;
    std::memcpy(&field[at], &digitPairs[std::size_t{2} * (magnitude % 100)], 2);
    magnitude /= 100;
  }
  if (magnitude > 0 || at == Width) field[--at] = static_cast<char>('0' + magnitude);
  if (value < 0) field[--at] = '-';
  appendFixed<Width>(field.data());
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

YearField::YearField(Year year) {
  EntryText text;
  text.appendField<5>(year);
  const std::string_view written = text.view();
  size_ = std::min(written.size(), chars_.size());
  std::memcpy(chars_.data(), written.data(), size_);
}

void EntryText::appendDate(std::string_view label, CalendarDate date, const YearField& year) {
  if (label.size() == labelWidth) {
    appendFixed<labelWidth>(label.data());
  } else {
    append(label);
  }
  appendField<2>(date.day);
  appendField<3>(date.month);
  const std::string_view written = year.view();
  if (written.size() == 5) {
    appendFixed<5>(written.data());
  } else {
    append(written);
  }
}

void EntryText::appendTime(ShownTime time) {
  // The shown time is whole hours 0..24 and minutes 0..59.
  appendField<4>(static_cast<std::int32_t>(time.hours));
  appendFixed<1>(":");
  appendField<2>(static_cast<std::int32_t>(time.minutes));
}

bool EntryText::putCommonDate(std::string_view label, CalendarDate date, const YearField& year) {
  // The common entry: a label of 15, day and month of up to two digits and a
  // year that fits its 5 columns, written field by field without checks.
  const std::string_view written = year.view();
  if (label.size() != labelWidth || written.size() != 5 || date.day < 0 || date.day >= 100 ||
      date.month < 0 || date.month >= 100)
    return false;
  char* at = chars_.data();
  std::memcpy(at, label.data(), labelWidth);
  std::memcpy(at + 15, &twoColumns[2 * static_cast<std::size_t>(date.day)], 2);
  at[17] = ' ';
  std::memcpy(at + 18, &twoColumns[2 * static_cast<std::size_t>(date.month)], 2);
  std::memcpy(at + 20, written.data(), 5);
  size_ = 25;
  return true;
}

EntryText eventLine(std::string_view label, CalendarDate date, const YearField& year) {
  EntryText text;
  if (!text.putCommonDate(label, date, year)) text.appendDate(label, date, year);
  text.appendFixed<15>(blanks.data());
  return text;
}

EntryText seasonLine(std::string_view label, CalendarDate date, const YearField& year, Real hours,
                     Real minutes) {
  EntryText text;
  if (!text.putCommonDate(label, date, year)) text.appendDate(label, date, year);
  text.appendTime(shownTime(hours, minutes));
  text.appendFixed<48>(blanks.data());
  return text;
}

EntryText eventLine(std::string_view label, CalendarDate date) {
  return eventLine(label, date, YearField(date.year));
}

EntryText seasonLine(std::string_view label, CalendarDate date, Real hours, Real minutes) {
  return seasonLine(label, date, YearField(date.year), hours, minutes);
}

ShownTime shownTime(Real hours, Real minutes) {
  if (minutes < 0) return {0, 0};
  ShownTime shown{hours, std::round(minutes)};
  if (shown.minutes >= 60) shown = {hours + 1, 0};
  if (shown.hours >= 24) shown = {24, 0};
  return shown;
}

}  // namespace yearevents
