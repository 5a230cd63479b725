// The events of one typed year, in report order: each computed directly from
// its model instants instead of by testing every day.
//
// For each event the model instants that can fall into the year follow from
// the event's period and reference offset. Only the days within half a day
// (and a safe margin) of such an instant are given the exact day test, the
// same test that decides each day of the report; the hits are then put in
// report order: by date, and on one date in the fixed order of the six tests.
//
// The day counts of a run of the year's dates (see calendar/year_days.h) to
// a reference date are searched as 32-bit values; where they pass 2^31 - 1
// and wrap, the two sides are searched apart.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "astro/lunar.h"
#include "astro/model_constants.h"
#include "astro/season.h"
#include "calendar/calendar.h"
#include "calendar/year_days.h"

namespace yearevents {

// The six events, in the order the report tests them on one day.
enum class EventKind { FullMoon, NewMoon, Vernal, Summer, Autumnal, Winter };
inline constexpr std::size_t eventKindCount = 6;

constexpr bool isSeasonPoint(EventKind kind) { return kind >= EventKind::Vernal; }
constexpr EventKind eventKindOf(LunarPhase phase) {
  return phase == LunarPhase::Full ? EventKind::FullMoon : EventKind::NewMoon;
}
constexpr EventKind eventKindOf(SeasonPoint point) {
  return static_cast<EventKind>(static_cast<int>(point) + static_cast<int>(EventKind::Vernal));
}

// One entry of a year's report.
struct Event {
  EventKind kind;
  CalendarDate date;
  DayNumber dayNumber;  // the date's day number (wrapped outside the exact years)
  SeasonTime time;      // season points: hours and minutes as the model gives them
};

// The events of one year, in report order.
class YearEvents {
 public:
  // A year holds at most 15 of each moon phase and 4 of each season point,
  // also where its day counts wrap or repeat.
  static constexpr std::size_t capacity = 64;

  const Event* begin() const { return events_.data(); }
  const Event* end() const { return events_.data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Event& operator[](std::size_t i) const { return events_[i]; }
  void push_back(const Event& event) {
    if (size_ < capacity) events_[size_++] = event;
  }

 private:
  std::array<Event, capacity> events_;  // the first size_ hold events
  std::size_t size_ = 0;
};

namespace year_events_detail {

// How far from a model instant a day's noon may lie and still be tested: half
// a day, widened by a margin far above the rounding error of any 32-bit day
// count and above the difference between a season point's two year lengths.
inline constexpr Real margin = 1.0 / 64;

// Floor of a count of days (|x| < 2^62), without a library call.
constexpr std::int64_t floorCount(Real x) {
  const auto t = static_cast<std::int64_t>(x);
  return static_cast<Real>(t) > x ? t - 1 : t;
}

// Calls `test(count)`, in increasing order, for every day count from `low`
// to `high` whose noon lies within half a day and the margin of a model
// instant offset + k x period.
template <class Test>
constexpr void testNearInstants(std::int64_t low, std::int64_t high, Real offset, Real period,
                                Test&& test) {
  const auto tested = [&](std::int64_t count) {
    if (count >= low && count <= high) test(count);
  };
  const std::int64_t firstK = floorCount((static_cast<Real>(low) - offset - 1) / period);
  const std::int64_t lastK = floorCount((static_cast<Real>(high) - offset + 1) / period) + 1;
  for (std::int64_t k = firstK; k <= lastK; ++k) {
    const Real instant = offset + static_cast<Real>(k) * period;
    const std::int64_t nearest = floorCount(instant + 0.5);
    const Real fromNearest = instant - static_cast<Real>(nearest);  // [-0.5, 0.5)
    if (fromNearest <= margin - 0.5) tested(nearest - 1);
    tested(nearest);
    if (fromNearest >= 0.5 - margin) tested(nearest + 1);
  }
}

// Calls `test(count, ordinal)` for the days of the run near a model instant.
template <class Test>
constexpr void searchRun(const DayRun& run, DayNumber reference, Real offset, Real period,
                         Test&& test) {
  constexpr std::int64_t countRange = std::int64_t{1} << 32;
  constexpr std::int64_t largestCount = std::numeric_limits<std::int32_t>::max();
  const std::int64_t low = wrapSub(run.firstDayNumber, reference);
  const std::int64_t high = low + run.length - 1;
  const auto inPiece = [&](std::int64_t pieceLow, std::int64_t pieceHigh,
                           std::int64_t firstOrdinal) {
    testNearInstants(pieceLow, pieceHigh, offset, period, [&](std::int64_t count) {
      test(static_cast<std::int32_t>(count),
           static_cast<std::int32_t>(firstOrdinal + (count - pieceLow)));
    });
  };
  if (high <= largestCount) {
    inPiece(low, high, run.firstOrdinal);
    return;
  }
  inPiece(low, largestCount, run.firstOrdinal);
  inPiece(largestCount + 1 - countRange, high - countRange,
          run.firstOrdinal + (largestCount + 1 - low));
}

// A hit of one event: where in the year, and what the report needs of it.
struct Hit {
  std::int32_t ordinal;
  Event event;
};

// Report order of two hits: by date, then by the order of the tests.
constexpr std::uint32_t reportKey(const Hit& hit) {
  return static_cast<std::uint32_t>(hit.ordinal) * 8 + static_cast<std::uint32_t>(hit.event.kind);
}

}  // namespace year_events_detail

// The report's events of the typed year, in report order.
template <Edition E>
YearEvents yearEvents(Year year) {
  using namespace year_events_detail;
  const YearDays days = yearDays<E>(year);
  std::array<Hit, YearEvents::capacity> hits;
  std::size_t hitCount = 0;
  const auto record = [&](std::int32_t ordinal, EventKind kind, DayNumber reference,
                          std::int32_t count, SeasonTime time) {
    if (hitCount < hits.size())
      hits[hitCount++] = {ordinal, {kind, {}, wrapAdd(reference, count), time}};
  };
  const auto runs = [&] { return std::span(days.runs.data(), days.runCount); };

  std::size_t firstNewMoon = 0;
  for (const LunarPhase phase : {LunarPhase::Full, LunarPhase::New}) {
    const model::LunarPhaseModel& row = model::lunarPhaseModel(phase);
    if (phase == LunarPhase::New) firstNewMoon = hitCount;
    for (const DayRun& run : runs())
      searchRun(run, row.referenceDayNumber, row.referenceOffset, model::synodicMonth,
                [&](std::int32_t count, std::int32_t ordinal) {
                  if (lunarPhaseOnDayCount(phase, count))
                    record(ordinal, eventKindOf(phase), row.referenceDayNumber, count, {0, 0});
                });
  }
  const std::size_t firstSeasonPoint = hitCount;
  const SeasonYears lengths = seasonYears(year);
  for (std::size_t p = 0; p < lengths.size(); ++p) {
    const auto point = static_cast<SeasonPoint>(p);
    const model::SeasonPointModel& row = model::seasonPointModel(point);
    for (const DayRun& run : runs())
      searchRun(run, row.referenceDayNumber, row.referenceOffset, lengths[p].divisor,
                [&](std::int32_t count, std::int32_t ordinal) {
                  const SeasonResult hit = seasonPointOnDayCount(point, lengths[p], count);
                  if (hit.found)
                    record(ordinal, eventKindOf(point), row.referenceDayNumber, count, hit.time);
                });
  }

  // Each event's hits come in date order. The full and new moons are merged
  // first; the few season points then find their places from the end.
  std::array<std::uint32_t, YearEvents::capacity> order;
  const auto keyOf = [&](std::size_t i) {
    return reportKey(hits[i]) << 6 | static_cast<std::uint32_t>(i);
  };
  std::size_t full = 0;
  std::size_t fresh = firstNewMoon;
  std::size_t placed = 0;
  while (full < firstNewMoon || fresh < firstSeasonPoint) {
    const bool takeFull =
        fresh == firstSeasonPoint || (full < firstNewMoon && keyOf(full) < keyOf(fresh));
    order[placed++] = keyOf(takeFull ? full++ : fresh++);
  }
  for (std::size_t i = firstSeasonPoint; i < hitCount; ++i) {
    const std::uint32_t key = keyOf(i);
    std::size_t at = placed++;
    for (; at > 0 && order[at - 1] > key; --at) order[at] = order[at - 1];
    order[at] = key;
  }

  YearEvents events;
  DateWalk<E> walk(year);
  for (std::size_t i = 0; i < hitCount; ++i) {
    const Hit& hit = hits[order[i] & 63U];
    Event event = hit.event;
    event.date = walk.dateAt(hit.ordinal);
    events.push_back(event);
  }
  return events;
}

}  // namespace yearevents
