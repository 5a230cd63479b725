// The report of a typed year: its events in report order, each written at
// once as a fixed-width entry.
#pragma once

#include <array>
#include <string_view>

#include "astro/year_events.h"
#include "calendar/calendar.h"
#include "console/console.h"
#include "dialogue/entry_writers.h"
#include "dialogue/texts.h"

namespace yearevents {

// The report's label of each event, in the order of `EventKind`.
inline constexpr std::array<std::string_view, eventKindCount> eventLabels{
    texts::fullMoonLabel, texts::newMoonLabel,  texts::vernalLabel,
    texts::summerLabel,   texts::autumnalLabel, texts::winterLabel,
};

constexpr std::string_view labelOf(EventKind kind) {
  return eventLabels[static_cast<std::size_t>(kind)];
}

// Writes one event's entry to `screen` (anything with
// `console::Status write(std::string_view)`).
template <class Screen>
console::Status writeEntry(Screen& screen, const Event& event) {
  if (!isSeasonPoint(event.kind)) return writeEventLine(screen, labelOf(event.kind), event.date);
  return writeSeasonLine(screen, labelOf(event.kind), event.date, event.time.hours,
                         event.time.minutes);
}

// Writes the entries in order, stopping at the first write that does not
// succeed and giving its status. A screen with `writePlain` (a console)
// takes the whole report at once, as plain text; anything else with `write`
// takes it entry by entry.
template <class Screen>
console::Status writeReport(Screen& screen, const YearEvents& events) {
  if constexpr (requires(std::string_view text) { screen.writePlain(text); }) {
    if (events.empty()) return console::Status::Ok;
    const YearField year(events[0].date.year);
    ReportText report;
    for (const Event& event : events) {
      if (isSeasonPoint(event.kind)) {
        appendSeasonLine(report, labelOf(event.kind), event.date, year, event.time.hours,
                         event.time.minutes);
      } else {
        appendEventLine(report, labelOf(event.kind), event.date, year);
      }
    }
    return screen.writePlain(report.view());
  } else {
    for (const Event& event : events)
      if (const console::Status s = writeEntry(screen, event); s != console::Status::Ok) return s;
    return console::Status::Ok;
  }
}

// Writes the report of `year` to `screen`.
template <Edition E, class Screen>
console::Status scanYear(Year year, Screen& screen) {
  return writeReport(screen, yearEvents<E>(year));
}

}  // namespace yearevents
