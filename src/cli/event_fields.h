// What the machine-readable formats say of one event: its name, the calendar
// its date is written in, the Julian Day Number of its day and that day's
// proleptic Gregorian date.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "astro/year_events.h"
#include "calendar/calendar.h"
#include "calendar/date_of_day.h"
#include "dialogue/entry_writers.h"

namespace yearevents::cli {

// The event's name in the formats' `event` column.
constexpr std::string_view eventName(EventKind kind) {
  constexpr std::string_view names[] = {"full_moon",     "new_moon",          "march_equinox",
                                        "june_solstice", "september_equinox", "december_solstice"};
  return names[static_cast<std::size_t>(kind)];
}

// The event's Dutch name, as a calendar entry's title.
constexpr std::string_view dutchEventName(EventKind kind) {
  constexpr std::string_view names[] = {"Volle maan", "Nieuwe maan", "Lentepunt",
                                        "Zomerpunt",  "Herfstpunt",  "Winterpunt"};
  return names[static_cast<std::size_t>(kind)];
}

enum class CalendarOfDate { Julian, Gregorian, JulianBeforeChrist, GregorianBeforeChrist };

// The calendar a date of the report is written in: Julian for AD dates up
// to 4 October 1582 and for the year 0 (which has the days of AD 1),
// Gregorian from 15 October 1582, and the edition's rule before Christ.
template <Edition E>
constexpr CalendarOfDate calendarOf(CalendarDate date) {
  if (date.year < 0)
    return E == Edition::Julian ? CalendarOfDate::JulianBeforeChrist
                                : CalendarOfDate::GregorianBeforeChrist;
  return inGregorianCalendar(date) ? CalendarOfDate::Gregorian : CalendarOfDate::Julian;
}

constexpr std::string_view calendarName(CalendarOfDate calendar) {
  constexpr std::string_view names[] = {"julian", "gregorian", "julian-bc", "gregorian-bc"};
  return names[static_cast<std::size_t>(calendar)];
}

// The Julian Day Number of a day number: by the program's own unbroken day
// count, the same in every edition and era.
constexpr std::int64_t julianDayOf(DayNumber number) {
  return std::int64_t{number} + julianDayOfDayZero;
}

// The Julian Day Number of the event's day, where the year's day count is
// exact; beyond the exact years the wrapped count names no real day.
template <Edition E>
constexpr std::optional<std::int64_t> julianDayOf(const Event& event) {
  if (!exactYears<E>.holds(event.date.year)) return std::nullopt;
  return julianDayOf(event.dayNumber);
}

// A season point's time as the report shows it, in whole hours and minutes
// (also 24:00 and 0:00).
struct ClockTime {
  int hours;
  int minutes;
};

inline ClockTime clockTimeOf(const Event& event) {
  const ShownTime shown = shownTime(event.time.hours, event.time.minutes);
  return {static_cast<int>(shown.hours), static_cast<int>(shown.minutes)};
}

}  // namespace yearevents::cli
