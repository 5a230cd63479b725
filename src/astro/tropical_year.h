// Length of the tropical year measured from each season point: a fixed length
// plus a sinusoid of 20937 years in the year number, and its mean over the
// span from the point's reference year to a given year.
#pragma once

#include <cstdint>

#include "astro/model_constants.h"
#include "calendar/calendar.h"

namespace yearevents {

using model::Real;

enum class SeasonPoint { Vernal, Summer, Autumnal, Winter };

// Year in which each point's reference occurrence lies.
constexpr Year referenceYear(SeasonPoint point) {
  switch (point) {
    case SeasonPoint::Vernal:
      return 1988;
    case SeasonPoint::Summer:
      return 1989;
    case SeasonPoint::Autumnal:
      return 2007;
    case SeasonPoint::Winter:
      break;
  }
  return 1987;
}

// Astronomical year number: 1 BC is 0, 2 BC is -1; a typed 0 stays 0.
constexpr std::int32_t astronomicalYear(Year year) { return year < 0 ? year + 1 : year; }

// Given a season point and a year as typed, returns the instantaneous length
// of that point's tropical year, in days.
Real yearLength(SeasonPoint point, Year year);

// Given a season point and a year as typed, returns the mean length of that
// point's tropical year over the continuous span of phase angle from the
// reference year to the year, in days. At the reference year itself (typed
// year, not astronomical) it is the instantaneous length.
Real meanYearLength(SeasonPoint point, Year year);

}  // namespace yearevents
