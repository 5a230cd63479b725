#include "sky/true_event.h"

#include "sky/delta_t.h"
#include "sky/moon_phase.h"
#include "sky/season_point.h"
#include "sky/time_scales.h"

namespace yearevents::sky {
namespace {

double nearestJde(EventKind kind, double jde) {
  switch (kind) {
    case EventKind::FullMoon:
      return nearestPhaseJde(MoonPhase::Full, jde);
    case EventKind::NewMoon:
      return nearestPhaseJde(MoonPhase::New, jde);
    case EventKind::Vernal:
      return nearestSeasonJde(SeasonPoint::Vernal, jde);
    case EventKind::Summer:
      return nearestSeasonJde(SeasonPoint::Summer, jde);
    case EventKind::Autumnal:
      return nearestSeasonJde(SeasonPoint::Autumnal, jde);
    case EventKind::Winter:
      break;
  }
  return nearestSeasonJde(SeasonPoint::Winter, jde);
}

}  // namespace

TrueEvent trueEventAt(double jde) {
  const double deltaT = deltaTAt(jde);
  return {jde, jde - deltaT / secondsPerDay, deltaT, deltaTSigmaAt(jde)};
}

TrueEvent nearestTrueEvent(EventKind kind, double approximateJdUt) {
  const double approximateJde = approximateJdUt + deltaTAt(approximateJdUt) / secondsPerDay;
  return trueEventAt(nearestJde(kind, approximateJde));
}

}  // namespace yearevents::sky
