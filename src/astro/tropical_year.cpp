#include "astro/tropical_year.h"

#include <cmath>

namespace yearevents {
namespace {

using namespace model;

// Phase angle of the sinusoid in radians. The year difference wraps in
// 32 bits for years below -2147481642; the product comes before the division.
Real phaseAngle(std::int32_t astroYear) {
  return (static_cast<Real>(wrapSub(astroYear, phaseYear)) * twoPi) / sinusoidPeriod;
}

Real referenceAngle(SeasonPoint point) {
  switch (point) {
    case SeasonPoint::Vernal:
      return vernalReferenceAngle;
    case SeasonPoint::Summer:
      return summerReferenceAngle;
    case SeasonPoint::Autumnal:
      return autumnalReferenceAngle;
    case SeasonPoint::Winter:
      break;
  }
  return winterReferenceAngle;
}

}  // namespace

Real yearLength(SeasonPoint point, Year year) {
  const Real a = phaseAngle(astronomicalYear(year));
  switch (point) {
    case SeasonPoint::Vernal:
      return baseYearLength + std::sin(a) * yearLengthAmplitude;
    case SeasonPoint::Summer:
      return baseYearLength - std::cos(a) * yearLengthAmplitude;
    case SeasonPoint::Autumnal:
      return baseYearLength - std::sin(a) * yearLengthAmplitude;
    case SeasonPoint::Winter:
      break;
  }
  return baseYearLength + std::cos(a) * yearLengthAmplitude;
}

Real meanYearLength(SeasonPoint point, Year year) {
  const Year reference = referenceYear(point);
  // The span is empty at the reference year; its limit is the length there.
  if (year == reference) return yearLength(point, reference);
  const std::int32_t astroYear = astronomicalYear(year);
  const Real a = phaseAngle(astroYear);
  const Real a0 = referenceAngle(point);
  // Never zero: a positive year other than the reference keeps its number,
  // and a negative year's astronomical number is at most 0.
  const Real spanAngle = static_cast<Real>(wrapSub(astroYear, reference)) * twoPi;
  const Real k = (sinusoidPeriod / spanAngle) * yearLengthAmplitude;
  switch (point) {
    case SeasonPoint::Vernal:
      return baseYearLength + k * (std::cos(a0) - std::cos(a));
    case SeasonPoint::Summer:
      return baseYearLength + k * (std::sin(a0) - std::sin(a));
    case SeasonPoint::Autumnal:
      return baseYearLength - k * (std::cos(a0) - std::cos(a));
    case SeasonPoint::Winter:
      break;
  }
  return baseYearLength - k * (std::sin(a0) - std::sin(a));
}

}  // namespace yearevents
