// Constants of the periodic event models.
//
// Each written decimal of the model is carried to 40 significant bits,
// nearest value; that fraction is exactly a double, and it is the value the
// model computes with (not the nearest double of the written decimal, which
// would put some model instants exactly on a midnight). Each constant is
// written here as its exact fraction, with the written decimal in the comment,
// and checked against its 17-digit decimal.
#pragma once

#include <cstdint>

namespace yearevents::model {

using Real = double;

// --- Lunar phases ---------------------------------------------------------

// Synodic month of the model, days (written 29.53059).
inline constexpr Real synodicMonth = 1014663346253.0 / 0x1p35;
// Full moon of 9 February 1990: 0.4999 day after that day's noon (written 0.4999).
inline constexpr Real fullMoonOffset = 549645862725.0 / 0x1p40;
// New moon of 24 October 1995: 0.2 day before that day's noon (written -0.2).
inline constexpr Real newMoonOffset = -(879609302221.0 / 0x1p42);

static_assert(synodicMonth == 29.530590000009397);
static_assert(synodicMonth - 0.5 == 997483477069.0 / 0x1p35);  // the upper window edge, 29.03059
static_assert(fullMoonOffset == 0.49989999999979773);
static_assert(newMoonOffset == -0.20000000000004547);

// --- Tropical year --------------------------------------------------------

// Fixed part of every season point's year length, days (written 365.24218745).
inline constexpr Real baseYearLength = 784351625109.0 / 0x1p31;
// Amplitude of the sinusoid in the year length, days (written 0.000599).
inline constexpr Real yearLengthAmplitude = 674414044199.0 / 0x1p50;
// 2 pi as the model has it, rounded to ten decimals (written 6.2831853072).
inline constexpr Real twoPi = 215888603273.0 / 0x1p35;
// Period of the sinusoid, years.
inline constexpr Real sinusoidPeriod = 20937.0;
// Astronomical year in which the sinusoid's phase angle is zero.
inline constexpr std::int32_t phaseYear = 1070;

// Phase angles of the reference years 1988, 1989, 2007 and 1987, radians.
inline constexpr Real vernalReferenceAngle = 605812065697.0 / 0x1p41;
inline constexpr Real summerReferenceAngle = 606471991695.0 / 0x1p41;
inline constexpr Real autumnalReferenceAngle = 618350659649.0 / 0x1p41;
inline constexpr Real winterReferenceAngle = 151288034925.0 / 0x1p39;

static_assert(baseYearLength == 365.24218745017424);
static_assert(yearLengthAmplitude == 0.00059900000000023823);
static_assert(twoPi == 6.2831853071984369);
static_assert(vernalReferenceAngle == 0.27549143201076731);
static_assert(summerReferenceAngle == 0.27579153161013892);
static_assert(autumnalReferenceAngle == 0.28119332439428035);
static_assert(winterReferenceAngle == 0.27519133241185045);

// --- Season points --------------------------------------------------------

// Summer point of 21 June 1989 at 12:11, days after noon (written 0.007639).
inline constexpr Real summerOffset = 537546836773.0 / 0x1p46;
// Autumnal point of 23 September 2007 at 12:14, days after noon (written 0.009722).
inline constexpr Real autumnalOffset = 684124930895.0 / 0x1p46;
// Winter point of 22 December 1987 at 12:01, days after noon (written 0.000694).
inline constexpr Real winterOffset = 781374535349.0 / 0x1p50;

static_assert(summerOffset == 0.0076389999999975089);
static_assert(autumnalOffset == 0.0097219999999964557);
static_assert(winterOffset == 0.00069400000000019446);

}  // namespace yearevents::model
