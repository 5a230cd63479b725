#include "astro/season.h"

namespace yearevents {

SeasonYear seasonYear(SeasonPoint point, Year year) {
  const Real mean = meanYearLength(point, year);
  if (point == SeasonPoint::Vernal) return {mean, mean, mean};
  return {mean, yearLength(point, year), mean};
}

}  // namespace yearevents
