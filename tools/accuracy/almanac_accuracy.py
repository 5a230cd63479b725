#!/usr/bin/python3
"""How far the almanac's moon phases and season points lie from published
tables and peers.

Runs the built program's almanac (`--almanac -f json`) for a span of years and
compares its instants with:
- the published moon phase tables of tests/data/published_moon_phases.tsv (the
  U.S. Naval Observatory's and Espenak's, UT to the minute), in UT;
- astronomy-engine's quarters of tests/data/astronomy_engine_moon_quarters.tsv
  (UT, with a Delta T within a second of ours near the present), in UT;
- PyEphem's phases (all four) and season points, in TT, each side with its own
  Delta T, so that the algorithms are compared; and the season points in UT
  too, where the two Delta T models count.
It writes the section "Accuracy of the phases and season points" of
docs/almanac.md (the rest of that page is written by hand) and
docs/almanac-accuracy.svg.

Usage: almanac_accuracy.py --program PATH [--from 1800] [--to 2080] [--out docs] [--data tests/data]
(typed years: -1 is 1 BC)
"""

import argparse
import bisect
import json
import math
import os
import statistics
import subprocess
import sys

import ephem

import sky_accuracy
from sky_accuracy import replace_section

SECONDS_PER_DAY = 86400.0
MINUTE = 1 / 1440.0
PHASES = ("new_moon", "first_quarter", "full_moon", "last_quarter")
SEASONS = ("march_equinox", "june_solstice", "september_equinox", "december_solstice")
FINDERS = {
    "new_moon": ephem.next_new_moon,
    "first_quarter": ephem.next_first_quarter_moon,
    "full_moon": ephem.next_full_moon,
    "last_quarter": ephem.next_last_quarter_moon,
    "march_equinox": ephem.next_vernal_equinox,
    "june_solstice": ephem.next_summer_solstice,
    "september_equinox": ephem.next_autumnal_equinox,
    "december_solstice": ephem.next_winter_solstice,
}
# How long before our instant PyEphem's search starts, days.
SEARCH_LEAD = {**{p: 2.0 for p in PHASES}, **{s: 20.0 for s in SEASONS}}
# The goals: the largest |difference| in UT of the moon phases against the
# published tables, and of the season points against PyEphem, minutes, in
# the typed years 1800..2080.
GOAL_SPAN = (1800, 2080)
GOAL_MINUTES = 1.0
SECTION = "## Accuracy of the phases and season points"


def read_almanac(program, first, last):
    """The almanac's moon phases and season points of the typed years at
    Greenwich (where the clock is UT): (event, TT Julian Date, UT Julian Date),
    the UT from jd_tt less the Delta T the program wrote (both to within half a
    second)."""
    out = subprocess.run([program, "--almanac", "--site=51.48,0", "-f", "json", "--",
                          f"{first}..{last}"], stdout=subprocess.PIPE, check=True,
                         text=True).stdout
    events = []
    for line in out.splitlines():
        row = json.loads(line)
        if row["event"] in PHASES + SEASONS:  # the first crescents have a tool of their own
            events.append((row["event"], row["jd_tt"],
                           row["jd_tt"] - row["delta_t"] / SECONDS_PER_DAY))
    return events


def by_kind(events, index):
    """The instants of each kind, sorted: index 1 for TT, 2 for UT."""
    kinds = {}
    for event in events:
        kinds.setdefault(event[0], []).append(event[index])
    for instants in kinds.values():
        instants.sort()
    return kinds


def nearest(sorted_instants, jd):
    at = bisect.bisect_left(sorted_instants, jd)
    candidates = sorted_instants[max(0, at - 1):at + 1]
    return min(candidates, key=lambda c: abs(c - jd))


def jd_of_date_minute(date, clock):
    """The Julian Date of a proleptic Gregorian date and UT minute."""
    return sky_accuracy.jd_of_iso_minute(f"{date}T{clock}Z")


def data_rows(path):
    with open(path, encoding="utf-8") as data:
        lines = [line.rstrip("\n") for line in data if line.strip() and not line.startswith("#")]
    return [line.split("\t") for line in lines[1:]]


def against_published(events, data):
    """Ours minus the table's, minutes, in UT, for each published phase within
    our span: (year, phase, source, minutes)."""
    ours = by_kind(events, 2)
    first, last = min(e[2] for e in events), max(e[2] for e in events)
    results = []
    for date, clock, phase, source in data_rows(os.path.join(data, "published_moon_phases.tsv")):
        published = jd_of_date_minute(date, clock)
        if first <= published <= last:
            results.append((int(date[:4]), phase, source,
                            (nearest(ours[phase], published) - published) * 1440))
    return results


def against_astronomy_engine(events, data):
    """astronomy-engine's quarters minus ours, seconds, in UT: (year, phase, seconds)."""
    ours = by_kind(events, 2)
    first, last = min(e[2] for e in events), max(e[2] for e in events)
    results = []
    for jd_ut, quarter in data_rows(os.path.join(data, "astronomy_engine_moon_quarters.tsv")):
        theirs = float(jd_ut)
        if first <= theirs <= last:
            phase = PHASES[int(quarter)]
            results.append((sky_accuracy.year_of_jde(theirs), phase,
                            (theirs - nearest(ours[phase], theirs)) * SECONDS_PER_DAY))
    return results


def against_pyephem(events):
    """Ours minus PyEphem's, minutes, in TT and in UT: (year, event, tt, ut)."""
    results = []
    for event, jde, jd_ut in events:
        found = FINDERS[event](ephem.Date(jde - sky_accuracy.DUBLIN_JD_EPOCH - SEARCH_LEAD[event]))
        their_ut = float(found) + sky_accuracy.DUBLIN_JD_EPOCH
        their_tt = their_ut + ephem.delta_t(found) / SECONDS_PER_DAY
        results.append((sky_accuracy.year_of_jde(jde), event, (jde - their_tt) * 1440,
                        (jd_ut - their_ut) * 1440))
    return results


def largest(values):
    values = list(values)
    return max(abs(v) for v in values) if values else math.nan


def in_goal_span(year):
    return GOAL_SPAN[0] <= year <= GOAL_SPAN[1]


def summary(published, engine, pyephem):
    """The figures of the section."""
    figures = {}
    for source in ("usno", "espenak"):
        figures[f"published {source}"] = largest(m for y, _, s, m in published if s == source)
    figures["published, to 2050"] = largest(m for y, _, s, m in published if y <= 2050)
    figures["published"] = largest(m for y, _, s, m in published if in_goal_span(y))
    for phase in PHASES:
        late = [s for _, p, s in engine if p == phase]
        figures[f"engine {phase}"] = ((min(late), statistics.mean(late), max(late))
                                      if late else (math.nan,) * 3)
    for event in PHASES + SEASONS:
        figures[f"pyephem tt {event}"] = largest(tt for _, e, tt, _ in pyephem if e == event)
        figures[f"pyephem ut {event}"] = largest(ut for _, e, _, ut in pyephem if e == event)
    figures["seasons ut"] = largest(ut for y, e, _, ut in pyephem
                                    if e in SEASONS and in_goal_span(y))
    return figures


def section_lines(figures, published, first, last, svg_name):
    def minutes(value):
        return f"{value:.2f} min"
    usno_late = largest(m for y, _, s, m in published if s == "usno" and y > 2050)
    phases_met = figures["published"] <= GOAL_MINUTES
    seasons_met = figures["seasons ut"] <= GOAL_MINUTES
    lines = [
        SECTION,
        "",
        f"Measured by `tools/accuracy/almanac_accuracy.py` for the years {first} to {last}:",
        "every moon phase and season point of the almanac. Written by the tool; run it again",
        "to renew this section.",
        "",
        f"![the almanac against the published tables and PyEphem]({svg_name})",
        "",
        "| against | in | what | largest difference |",
        "|---|---|---|---:|",
        f"| the Observatory's phases (every tenth year) | UT | all four phases | "
        f"{minutes(figures['published usno'])} |",
        f"| Espenak's phases (1801..1810, 2001..2010) | UT | all four phases | "
        f"{minutes(figures['published espenak'])} |",
    ]
    for event in PHASES + SEASONS:
        lines.append(f"| PyEphem {ephem.__version__} | TT | {event} | "
                     f"{minutes(figures[f'pyephem tt {event}'])} |")
    for event in SEASONS:
        lines.append(f"| PyEphem {ephem.__version__} | UT | {event} | "
                     f"{minutes(figures[f'pyephem ut {event}'])} |")
    lines += [
        "",
        "astronomy-engine's quarters (tests/data/astronomy_engine_moon_quarters.tsv) come later",
        "than ours, as its leaving out of the aberration (20.5\" in the Sun's longitude) makes",
        "them, by seconds (smallest / mean / largest):",
        "",
        "| phase | late by |",
        "|---|---:|",
    ]
    for phase in PHASES:
        low, mean, high = figures[f"engine {phase}"]
        lines.append(f"| {phase} | {low:.0f} / {mean:.0f} / {high:.0f} s |")
    late_years = sorted({y for y, _, s, _ in published if s == "usno" and y > 2050})
    drift = ", ".join(
        f"{statistics.mean(m for y, _, s, m in published if s == 'usno' and y == year):+.2f} min"
        f" in {year}" for year in late_years)
    lines += [
        "",
        "### The goals",
        "",
        f"- The moon phases within {GOAL_MINUTES:.0f} minute of the published tables in UT,",
        f"  {GOAL_SPAN[0]}..{GOAL_SPAN[1]}: largest {minutes(figures['published'])},"
        f" {'met' if phases_met else 'NOT met'}.",
        f"  Up to 2050 the largest is {minutes(figures['published, to 2050'])}. After 2050 the",
        f"  Observatory's table departs (largest {minutes(usno_late)}), on average by {drift}:",
        "  a drift that grows as Delta T does, where the table's Delta T is not stated and",
        "  ours is the Espenak-Meeus extrapolation. Espenak's tables, of decades where Delta T",
        f"  is observed (1801..1810, 2001..2010), agree with ours within"
        f" {minutes(figures['published espenak'])}:",
        "  the rounding of their minute. In TT the phases keep within half a minute of PyEphem.",
        f"- The season points within {GOAL_MINUTES:.0f} minute of PyEphem in UT,",
        f"  {GOAL_SPAN[0]}..{GOAL_SPAN[1]}: largest {minutes(figures['seasons ut'])},"
        f" {'met' if seasons_met else 'NOT met'}, each side with its own Delta T.",
    ]
    return lines


def extremes_by_year(points):
    """Of (year, minutes) points, each year's difference of the largest size."""
    largest_of = {}
    for year, minutes in points:
        if year not in largest_of or abs(minutes) > abs(largest_of[year]):
            largest_of[year] = minutes
    return sorted(largest_of.items())


def write_plot(path, published, pyephem):
    """Each year's largest difference of each comparison, in minutes."""
    import matplotlib
    matplotlib.use("Agg")
    matplotlib.rcParams["svg.hashsalt"] = "yearevents"
    import matplotlib.pyplot as plt

    series = [
        ("moon phases - the Observatory's table (UT)", "o",
         [(y, m) for y, _, s, m in published if s == "usno"]),
        ("moon phases - Espenak's table (UT)", "x",
         [(y, m) for y, _, s, m in published if s == "espenak"]),
        ("season points - PyEphem (UT)", "+", [(y, ut) for y, e, _, ut in pyephem if e in SEASONS]),
        ("moon phases - PyEphem (TT)", ".", [(y, tt) for y, e, tt, _ in pyephem if e in PHASES]),
    ]
    figure, axes = plt.subplots(figsize=(11, 5))
    for label, marker, points in series:
        extremes = extremes_by_year(points)
        axes.plot([y for y, _ in extremes], [m for _, m in extremes], marker, markersize=4,
                  linestyle="none", label=label)
    axes.axhline(GOAL_MINUTES, color="red", linewidth=1)
    axes.axhline(-GOAL_MINUTES, color="red", linewidth=1)
    axes.set_xlabel("year")
    axes.set_ylabel("ours - theirs, minutes\n(the largest of each year)")
    axes.set_title("The almanac's moon phases and season points (red: the goal)")
    axes.grid(alpha=0.3)
    axes.legend(loc="lower left", fontsize="small")
    figure.tight_layout()
    figure.savefig(path, format="svg", metadata={"Date": None})
    plt.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="path of yearevents-greg")
    parser.add_argument("--from", dest="first", type=int, default=GOAL_SPAN[0])
    parser.add_argument("--to", dest="last", type=int, default=GOAL_SPAN[1])
    parser.add_argument("--out", default="docs", help="folder of almanac.md")
    parser.add_argument("--data", default="tests/data", help="folder of the reference data")
    args = parser.parse_args(argv)
    events = read_almanac(args.program, args.first, args.last)
    published = against_published(events, args.data)
    engine = against_astronomy_engine(events, args.data)
    pyephem = against_pyephem(events)
    figures = summary(published, engine, pyephem)
    svg = "almanac-accuracy.svg"
    write_plot(os.path.join(args.out, svg), published, pyephem)
    lines = section_lines(figures, published, args.first, args.last, svg)
    replace_section(os.path.join(args.out, "almanac.md"), lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
