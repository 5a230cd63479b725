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
  // Room for `count` events at the end, filled in by the caller.
  Event* extend(std::size_t count) {
    count = count < capacity - size_ ? count : capacity - size_;
    Event* const first = events_.data() + size_;
    size_ += count;
    return first;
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

// A day that carries the event: its place among the year's dates, its day
// count to the event's reference date, and a season point's time of day.
struct Hit {
  std::int32_t ordinal;
  std::int32_t count;
  SeasonTime time;
};

// The hits of one event in the year, in date order.
class HitList {
 public:
  // A year holds at most 15 of one moon phase and 4 of one season point,
  // also where its day counts wrap or repeat; a remainder rounded across a
  // midnight may add one more.
  static constexpr std::size_t capacity = 24;

  // Gives `test(count, time)` every day of the year whose noon lies within
  // half a day and the margin of a model instant offset + k x period, and
  // keeps the days for which it answers yes. The day counts of a run are
  // searched as 32-bit values; where they pass 2^31 - 1 and wrap, the two
  // sides are searched apart.
  template <class DayTest>
  void search(const YearDays& days, DayNumber reference, Real offset, Real period, DayTest&& test) {
    constexpr std::int64_t countRange = std::int64_t{1} << 32;
    constexpr std::int64_t largestCount = std::numeric_limits<std::int32_t>::max();
    for (std::size_t r = 0; r < days.runCount; ++r) {
      const DayRun& run = days.runs[r];
      const std::int64_t low = wrapSub(run.firstDayNumber, reference);
      const std::int64_t high = low + run.length - 1;
      if (high <= largestCount) {
        searchPiece(low, high, run.firstOrdinal, offset, period, test);
      } else {
        searchPiece(low, largestCount, run.firstOrdinal, offset, period, test);
        searchPiece(largestCount + 1 - countRange, high - countRange,
                    run.firstOrdinal + (largestCount + 1 - low), offset, period, test);
      }
    }
  }

  std::size_t size() const { return size_; }
  const Hit& operator[](std::size_t i) const { return hits_[i]; }

 private:
  template <class DayTest>
  void searchPiece(std::int64_t low, std::int64_t high, std::int64_t firstOrdinal, Real offset,
                   Real period, DayTest& test) {
    // The instants within reach of the counts low..high: k from the ceiling
    // of the first quotient to the floor of the last.
    constexpr Real reach = 0.5 + margin;
    const std::int64_t firstK = -floorCount((offset + reach - static_cast<Real>(low)) / period);
    const std::int64_t lastK = floorCount((static_cast<Real>(high) - offset + reach) / period);
    for (std::int64_t k = firstK; k <= lastK; ++k) {
      const Real instant = offset + static_cast<Real>(k) * period;
      const std::int64_t nearest = floorCount(instant + 0.5);
      const Real fromNearest = instant - static_cast<Real>(nearest);  // [-0.5, 0.5)
      const std::int64_t from = std::max(low, fromNearest <= margin - 0.5 ? nearest - 1 : nearest);
      const std::int64_t to = std::min(high, fromNearest >= 0.5 - margin ? nearest + 1 : nearest);
      for (std::int64_t count = from; count <= to; ++count) {
        SeasonTime time{0, 0};
        if (test(static_cast<std::int32_t>(count), time) && size_ < capacity)
          hits_[size_++] = {static_cast<std::int32_t>(firstOrdinal + (count - low)),
                            static_cast<std::int32_t>(count), time};
      }
    }
  }

  std::array<Hit, capacity> hits_;  // the first size_ hold hits
  std::size_t size_ = 0;
};

// Report order: by date, then by the order of the tests. A key holds the
// date's ordinal, the event and the hit's place in its event's list.
constexpr std::uint32_t reportKey(std::int32_t ordinal, EventKind kind, std::size_t hit) {
  return static_cast<std::uint32_t>(ordinal) << 8 | static_cast<std::uint32_t>(kind) << 5 |
         static_cast<std::uint32_t>(hit);
}
static_assert(HitList::capacity <= 32);

}  // namespace year_events_detail

// The report's events of the typed year, in report order.
template <Edition E>
YearEvents yearEvents(Year year) {
  using namespace year_events_detail;
  const YearDays days = yearDays<E>(year);
  std::array<HitList, eventKindCount> found;
  std::array<DayNumber, eventKindCount> references{};

  for (const LunarPhase phase : {LunarPhase::Full, LunarPhase::New}) {
    const model::LunarPhaseModel& row = model::lunarPhaseModel(phase);
    const auto kind = static_cast<std::size_t>(eventKindOf(phase));
    references[kind] = row.referenceDayNumber;
    found[kind].search(days, row.referenceDayNumber, row.referenceOffset, model::synodicMonth,
                       [phase](std::int32_t count, SeasonTime& /*time*/) {
                         return lunarPhaseOnDayCount(phase, count);
                       });
  }
  const SeasonYears lengths = seasonYears(year);
  for (std::size_t p = 0; p < lengths.size(); ++p) {
    const auto point = static_cast<SeasonPoint>(p);
    const model::SeasonPointModel& row = model::seasonPointModel(point);
    const auto kind = static_cast<std::size_t>(eventKindOf(point));
    references[kind] = row.referenceDayNumber;
    const SeasonYear& length = lengths[p];
    found[kind].search(days, row.referenceDayNumber, row.referenceOffset, length.divisor,
                       [point, &length](std::int32_t count, SeasonTime& time) {
                         const SeasonResult hit = seasonPointOnDayCount(point, length, count);
                         time = hit.time;
                         return hit.found;
                       });
  }

  // Each event's hits come in date order. The full and new moons are merged
  // first.
  std::array<std::uint32_t, YearEvents::capacity> order;
  std::size_t placed = 0;
  const HitList& full = found[static_cast<std::size_t>(EventKind::FullMoon)];
  const HitList& fresh = found[static_cast<std::size_t>(EventKind::NewMoon)];
  for (std::size_t f = 0, n = 0; (f < full.size() || n < fresh.size()) && placed < order.size();) {
    const bool takeFull =
        n == fresh.size() || (f < full.size() && full[f].ordinal <= fresh[n].ordinal);
    if (takeFull) {
      order[placed++] = reportKey(full[f].ordinal, EventKind::FullMoon, f);
      ++f;
    } else {
      order[placed++] = reportKey(fresh[n].ordinal, EventKind::NewMoon, n);
      ++n;
    }
  }
  // The few season points find their places from the end.
  for (std::size_t k = static_cast<std::size_t>(EventKind::Vernal); k < eventKindCount; ++k) {
    for (std::size_t i = 0; i < found[k].size() && placed < order.size(); ++i) {
      const std::uint32_t key = reportKey(found[k][i].ordinal, static_cast<EventKind>(k), i);
      std::size_t at = placed++;
      for (; at > 0 && order[at - 1] > key; --at) order[at] = order[at - 1];
      order[at] = key;
    }
  }

  YearEvents events;
  Event* const filled = events.extend(placed);
  DateWalk<E> walk(year);
  for (std::size_t i = 0; i < placed; ++i) {
    const std::size_t kind = order[i] >> 5 & 7U;
    const Hit& hit = found[kind][order[i] & 31U];
    Event& event = filled[i];
    event.kind = static_cast<EventKind>(kind);
    event.date = walk.dateAt(hit.ordinal);
    event.dayNumber = wrapAdd(references[kind], hit.count);
    event.time = hit.time;
  }
  return events;
}

}  // namespace yearevents
