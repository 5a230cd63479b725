// Report entries: fixed-width text without line ends, so that an 80-column
// screen shows the report as a grid of 40-column cells.
//
//   moon entry, 40 characters:    label(15) day(2) month(3) year(5) 15 blanks
//   season entry, 80 characters:  label(15) day(2) month(3) year(5) hours(4) ":"
//                                 minutes(2) 48 blanks
//
// A number longer than its field is written in full and pushes the rest right.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "astro/model_constants.h"
#include "calendar/calendar.h"
#include "console/console.h"

namespace yearevents {

using model::Real;

// The time as the report shows it: minutes rounded; 60 minutes carried into
// the hour; nothing after 24:00 (shown as 24:00) and nothing before 0:00
// (shown as 0:00), which the model's far case can give by a minute or two.
struct ShownTime {
  Real hours;
  Real minutes;
};
ShownTime shownTime(Real hours, Real minutes);

// The year as the entries of that year write it, in its field of 5 columns
// (wider for a longer number): formatted once for all entries of a report.
class YearField {
 public:
  explicit YearField(Year year);
  std::string_view view() const { return {chars_.data(), size_}; }

 private:
  std::array<char, 11> chars_{};  // up to "-2147483648"
  std::size_t size_ = 0;
};

// One entry's text, built in place.
class EntryText {
 public:
  void append(std::string_view text);
  void appendBlanks(std::size_t count);
  // A whole number right-aligned in `width` columns, "-" before a negative value.
  void appendNumber(std::int32_t value, std::size_t width);
  // A Real written as a whole number: rounded to nearest, halves away from
  // zero, "-" whenever the value is negative (-0.3 gives -0).
  void appendRounded(Real value, std::size_t width);
  std::string_view view() const { return {chars_.data(), size_}; }

  // The label, then day, month and year in their fields: at once where all
  // fit (false otherwise, nothing written), or field by field.
  bool putCommonDate(std::string_view label, CalendarDate date, const YearField& year);
  void appendDate(std::string_view label, CalendarDate date, const YearField& year);
  // Hours, the colon and minutes in their fields.
  void appendTime(ShownTime time);
  // A number of 2 to 5 columns, with a fast path for 0..99.
  template <std::size_t Width>
  void appendField(std::int32_t value);
  template <std::size_t Count>
  void appendFixed(const char* text);

 private:
  void appendDigits(bool negative, std::uint64_t magnitude, std::size_t width);

  // Longest entry: a season entry with an 11-character year, 86 characters.
  std::array<char, 96> chars_;
  std::size_t size_ = 0;
};

EntryText eventLine(std::string_view label, CalendarDate date);
EntryText seasonLine(std::string_view label, CalendarDate date, Real hours, Real minutes);
// The same with the year's field formatted beforehand.
EntryText eventLine(std::string_view label, CalendarDate date, const YearField& year);
EntryText seasonLine(std::string_view label, CalendarDate date, const YearField& year, Real hours,
                     Real minutes);

template <class Screen>
console::Status writeEventLine(Screen& screen, std::string_view label, CalendarDate date) {
  return screen.write(eventLine(label, date).view());
}

template <class Screen>
console::Status writeSeasonLine(Screen& screen, std::string_view label, CalendarDate date,
                                Real hours, Real minutes) {
  return screen.write(seasonLine(label, date, hours, minutes).view());
}

}  // namespace yearevents
