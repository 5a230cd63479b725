#!/usr/bin/python3
"""How far the true instants of yearevents' sky mode lie from PyEphem's.

Runs the built yearevents-skytable for a span of years, finds PyEphem's
instant of each of its full moons, new moons and season points, and compares
the two in TT (Terrestrial Time): each side's UT instant carries its own
Delta T, so the difference is that of the algorithms. Then it compares the
two Delta T models on their own. It writes the section "The sky beside the
model" of docs/accuracy.md (the rest of that page is accuracy.py's) and
docs/accuracy-sky.svg: per century the largest difference of the moon phases
and of the season points, in minutes, and the difference of the Delta T
models, in seconds.

Usage: sky_accuracy.py --skytable PATH [--from -3999] [--to 8000] [--out docs] [--jobs N]
(astronomical years: 0 is 1 BC, -3999 is 4000 BC)
"""

import argparse
import json
import math
import multiprocessing
import subprocess
import sys
from dataclasses import dataclass

import ephem

# PyEphem counts days from 1899 December 31, 12:00 (the Dublin Julian Day).
DUBLIN_JD_EPOCH = 2415020.0
SECONDS_PER_DAY = 86400.0
# Half a minute in days: the middle of the minute the program writes.
HALF_MINUTE_DAYS = 0.5 / 1440.0
# PyEphem's Moon is its precise series only between these TT Julian Dates
# (about -1369 to +2950); outside them it falls back to an older series.
PRECISE_MOON_JD = (1221000.5, 2798525.5)
# The goals: the largest TT difference, minutes, over the spans (astronomical years).
GOALS = [((1000, 3000), 2.0), ((-1000, 1000), 5.0)]
MOONS = ("full", "new")
SEASONS = ("vernal", "summer", "autumnal", "winter")
FINDERS = {
    "full": ephem.next_full_moon,
    "new": ephem.next_new_moon,
    "vernal": ephem.next_vernal_equinox,
    "summer": ephem.next_summer_solstice,
    "autumnal": ephem.next_autumnal_equinox,
    "winter": ephem.next_winter_solstice,
}
# How long before our instant PyEphem's search starts, days: well past any
# difference of the two, well short of the distance to the event before.
SEARCH_LEAD = {"full": 3.0, "new": 3.0, "vernal": 20.0, "summer": 20.0, "autumnal": 20.0,
               "winter": 20.0}
SECTION = "## The sky beside the model"


@dataclass
class SkyEvent:
    event: str
    jde: float       # our instant, TT
    delta_t: float   # our Delta T, seconds
    sigma: float     # our uncertainty of Delta T, seconds


@dataclass
class Comparison:
    event: str
    jde: float
    minutes: float        # ours minus PyEphem's, TT, minutes
    our_delta_t: float    # seconds
    their_delta_t: float  # seconds
    sigma: float          # seconds


def read_skytable(path, first, last):
    """Our events of the astronomical years first..last."""
    out = subprocess.run([path, str(first), str(last)], stdout=subprocess.PIPE, check=True,
                         text=True).stdout
    events = []
    for line in out.splitlines()[1:]:
        event, jde, delta_t, sigma = line.split("\t")
        events.append(SkyEvent(event, float(jde), float(delta_t), float(sigma)))
    return events


# The command line's event names, and the kinds of the sky table.
CLI_EVENTS = {"full_moon": "full", "new_moon": "new", "march_equinox": "vernal",
              "june_solstice": "summer", "september_equinox": "autumnal",
              "december_solstice": "winter"}


def jd_of_iso_minute(text):
    """The Julian Date of an ISO 8601 UT minute such as 2024-01-25T17:54Z or
    -0043-01-03T00:24Z (proleptic Gregorian, astronomical years)."""
    date, clock = text.rstrip("Z").split("T")
    sign = -1 if date.startswith("-") else 1
    year, month, day = (int(part) for part in date.lstrip("+-").split("-"))
    year *= sign
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    jdn = day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    hours, minutes = (int(part) for part in clock.split(":"))
    return jdn - 0.5 + (hours * 60 + minutes) / 1440.0


def read_program_sky(program, first, last):
    """The true instants the program's --sky mode gives beside its events of the
    typed years first..last, in TT: sky_ut (the minute in which the instant falls,
    taken at its middle) plus delta_t (the Delta T the program used)."""
    out = subprocess.run([program, "--sky", "-f", "json", "--", f"{first}..{last}"],
                         stdout=subprocess.PIPE, check=True, text=True).stdout
    events = []
    for line in out.splitlines():
        row = json.loads(line)
        jde = (jd_of_iso_minute(row["sky_ut"]) + HALF_MINUTE_DAYS
               + row["delta_t"] / SECONDS_PER_DAY)
        events.append(SkyEvent(CLI_EVENTS[row["event"]], jde, float(row["delta_t"]),
                               float(row["delta_t_sigma"])))
    return events


def pyephem_tt(event, jde):
    """PyEphem's instant of the event nearest our JDE, as a TT Julian Date, and
    its Delta T in seconds."""
    guess = ephem.Date(jde - DUBLIN_JD_EPOCH - SEARCH_LEAD[event])
    found = FINDERS[event](guess)
    their_delta_t = ephem.delta_t(found)
    return float(found) + DUBLIN_JD_EPOCH + their_delta_t / SECONDS_PER_DAY, their_delta_t


def compare_one(e):
    theirs, their_delta_t = pyephem_tt(e.event, e.jde)
    return Comparison(e.event, e.jde, (e.jde - theirs) * 1440.0, e.delta_t, their_delta_t,
                      e.sigma)


def compare(events, processes=None):
    if processes == 1 or len(events) < 2000:
        return [compare_one(e) for e in events]
    with multiprocessing.Pool(processes) as pool:
        return pool.map(compare_one, events, chunksize=500)


def year_of_jde(jde):
    """Astronomical year of an instant, counted in Julian years from J2000."""
    return math.floor(2000 + (jde - 2451544.5) / 365.25)


def century_of(year):
    """Centuries of astronomical years, labelled by their first year: -4000..-3901, ..., 0..99."""
    return year // 100 * 100


def precise_moon(jde):
    return PRECISE_MOON_JD[0] <= jde <= PRECISE_MOON_JD[1]


def summarize(comparisons):
    """Per century: the largest |difference| of moon phases and of season points
    (minutes), whether PyEphem's Moon was its coarse series, the range of the
    Delta T difference (ours minus PyEphem's, seconds) at the season points, and
    our sigma. The moon phases' Delta T carries the lunar correction besides, so
    the two Delta T models are compared at the season points alone."""
    table = {}
    for c in comparisons:
        row = table.setdefault(century_of(year_of_jde(c.jde)), {
            "moons": 0, "seasons": 0, "moon": 0.0, "season": 0.0, "coarse": False,
            "dt_low": math.inf, "dt_high": -math.inf, "sigma": 0.0})
        if c.event in MOONS:
            row["moons"] += 1
            row["moon"] = max(row["moon"], abs(c.minutes))
            row["coarse"] |= not precise_moon(c.jde)
        else:
            row["seasons"] += 1
            row["season"] = max(row["season"], abs(c.minutes))
            difference = c.our_delta_t - c.their_delta_t
            row["dt_low"] = min(row["dt_low"], difference)
            row["dt_high"] = max(row["dt_high"], difference)
        row["sigma"] = max(row["sigma"], c.sigma)
    return table


def span_maximum(comparisons, first, last, events, precise_only=False):
    """The largest |difference|, minutes, over the events of the given kinds in
    the astronomical years first..last (end inclusive)."""
    values = [abs(c.minutes) for c in comparisons
              if c.event in events and first <= year_of_jde(c.jde) <= last
              and (not precise_only or precise_moon(c.jde))]
    return max(values) if values else math.nan


def goals_met(comparisons):
    """For each goal with events in the comparisons: (span, goal, largest difference)."""
    results = []
    for (low, high), goal in GOALS:
        values = [v for v in (span_maximum(comparisons, low, high, MOONS, precise_only=True),
                              span_maximum(comparisons, low, high, SEASONS))
                  if not math.isnan(v)]
        if values:
            results.append(((low, high), goal, max(values)))
    return results


def section_lines(comparisons, table, first, last, svg_name):
    lines = [
        SECTION,
        "",
        f"Measured by `tools/accuracy/sky_accuracy.py` for the astronomical years {first} to",
        f"{last}, against PyEphem {ephem.__version__}: every full moon, new moon and season point",
        "of every year. Written by the tool; run it again to renew this section.",
        "",
        f"![largest differences from PyEphem by century]({svg_name})",
        "",
        "### How it was measured",
        "",
        "- `yearevents-skytable` (built with the project) listed our instants in TT",
        "  (Terrestrial Time) to a millionth of a day, with our Delta T and its uncertainty,",
        "  computed as the command line computes them: the moon phases in runs, the season",
        "  points of each year together. The moon phases' Delta T carries the lunar",
        "  correction of the eclipse canons, -0.000012932 (y - 1955)^2 s; the comparison",
        "  in TT does not depend on it.",
        "- PyEphem found the same event (`next_full_moon`, `next_new_moon`,",
        "  `next_vernal_equinox` and the others) from a few days before ours. Its instants are",
        "  in UT; each was taken to TT with PyEphem's own Delta T (`ephem.delta_t`), so that",
        "  the two algorithms are compared, not the two estimates of Delta T.",
        "- The difference is ours minus PyEphem's; the tables give its largest absolute",
        "  value per century. Centuries are of astronomical years (0 is 1 BC), counted in",
        "  Julian years from J2000.",
        "- PyEphem's Moon is its precise series only from TT JD 1221000.5 to 2798525.5 (about",
        "  -1369 to +2950); outside that span it falls back to an older series whose phases",
        "  differ by minutes to hours. There the moon figures measure PyEphem's fallback more",
        "  than ours; they are marked and no goal is set on them.",
        "",
        "### The goals",
        "",
        "The largest |ours - PyEphem| in TT over every event of every year of the span; the",
        "moon phases only where PyEphem's Moon is its precise series (to about 2950).",
        "",
        "| span | goal | moon phases | season points | met |",
        "|---|---:|---:|---:|---|",
    ]
    for (low, high), goal in GOALS:
        moon = span_maximum(comparisons, low, high, MOONS, precise_only=True)
        season = span_maximum(comparisons, low, high, SEASONS)
        if math.isnan(moon) and math.isnan(season):
            continue
        met = "yes" if max(v for v in (moon, season) if not math.isnan(v)) <= goal else "NO"
        lines.append(f"| {low}..{high} | {goal:.0f} min | {moon:.2f} min | {season:.2f} min |"
                     f" {met} |")
    lines += [
        "",
        "### By century",
        "",
        "Largest |ours - PyEphem| in TT, minutes; then our Delta T minus PyEphem's at the",
        "season points, seconds (smallest and largest over the century; the moon phases'",
        "differs from it by the lunar correction), and our uncertainty of Delta T (one",
        "sigma, the largest in the century). A * marks moon figures against PyEphem's",
        "coarse Moon.",
        "",
        "| century | moon phases | season points | Delta T, ours - PyEphem, s | our sigma, s |",
        "|---|---:|---:|---:|---:|",
    ]
    for century, row in sorted(table.items()):
        moon = f"{row['moon']:.2f}{' *' if row['coarse'] else ''}" if row["moons"] else ""
        season = f"{row['season']:.2f}" if row["seasons"] else ""
        lines.append(f"| {century}..{century + 99} | {moon} | {season} | "
                     f"{signed_seconds(row['dt_low'])} .. {signed_seconds(row['dt_high'])} | "
                     f"{row['sigma']:.0f} |")
    lines += [
        "",
        "### What the uncertainty means for a historical date",
        "",
        "The instants are computed in TT; the civil day in Jerusalem depends on UT, and",
        "UT = TT - Delta T. Far from the present Delta T is known only roughly: Morrison",
        "and Stephenson's one sigma of about 0.8 t^2 seconds, t in centuries from 1820, is",
        f"{sigma_minutes(0):.0f} minutes at 1 BC, {sigma_minutes(-1000):.0f} minutes at 1001 BC "
        f"and {sigma_minutes(-4000):.0f} minutes at 4001 BC,",
        "far more than the differences of the algorithms above, and a two-sigma span",
        "reaches hours. A `day_offset` of 0 then means \"probably that day\": an instant",
        "within a sigma or two of local midnight may belong to the day before or after,",
        "and is worth a look.",
    ]
    return lines


def sigma_minutes(year):
    """Morrison and Stephenson's uncertainty of Delta T at an astronomical year, minutes."""
    return 0.8 * ((year - 1820) / 100) ** 2 / 60


def signed_seconds(value):
    return f"{round(value) + 0:+d}"


def replace_section(path, lines):
    """Writes a section (its heading the first of its lines) into the page, in place of an
    earlier one, keeping the rest of the page before and after it."""
    heading = lines[0]
    try:
        with open(path, encoding="utf-8") as page:
            text = page.read()
    except FileNotFoundError:
        text = ""
    at = text.find("\n" + heading + "\n")
    if at < 0 and text.startswith(heading + "\n"):
        at = 0
    before = (text[:at] if at >= 0 else text).rstrip("\n")
    after = ""
    if at >= 0:
        rest = text[at + 1:]
        following = rest.find("\n## ", len(heading))
        after = rest[following + 1:] if following >= 0 else ""
    parts = [part for part in (before, "\n".join(lines).rstrip(), after.rstrip("\n")) if part]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n\n".join(parts) + "\n")


def existing_section(path):
    """The sky section of a page, as written before, or an empty string."""
    try:
        with open(path, encoding="utf-8") as page:
            text = page.read()
    except FileNotFoundError:
        return ""
    at = text.find("\n" + SECTION + "\n")
    return text[at + 1:] if at >= 0 else ""


def write_plot(path, table):
    import matplotlib
    matplotlib.use("Agg")
    # The same figures give the same file.
    matplotlib.rcParams["svg.hashsalt"] = "yearevents"
    import matplotlib.pyplot as plt

    rows = sorted(table.items())
    x = [c + 50 for c, _ in rows]
    figure, (minutes, seconds) = plt.subplots(2, 1, figsize=(11, 8), sharex=True)
    precise = [r["moon"] if not r["coarse"] else math.nan for _, r in rows]
    coarse = [r["moon"] if r["coarse"] else math.nan for _, r in rows]
    minutes.plot(x, precise, marker=".", label="moon phases")
    minutes.plot(x, coarse, marker=".", linestyle=":", color="grey",
                 label="moon phases, against PyEphem's coarse Moon")
    minutes.plot(x, [r["season"] for _, r in rows], marker=".", label="season points")
    for (low, high), goal in GOALS:
        minutes.hlines(goal, low, high, colors="red", linewidth=1)
    minutes.set_yscale("log")
    minutes.set_ylabel("largest |ours - PyEphem| in TT,\nminutes per century")
    minutes.grid(alpha=0.3, which="both")
    minutes.legend(loc="upper center", fontsize="small")
    minutes.set_title("yearevents' sky mode against PyEphem (red: the goals)")
    seconds.fill_between(x, [r["dt_low"] for _, r in rows], [r["dt_high"] for _, r in rows],
                         alpha=0.4, label="Delta T, ours - PyEphem's")
    sigma = [r["sigma"] for _, r in rows]
    seconds.plot(x, sigma, color="black", linewidth=0.8, label="our sigma of Delta T")
    seconds.plot(x, [-s for s in sigma], color="black", linewidth=0.8)
    seconds.set_ylabel("seconds")
    seconds.set_xlabel("year")
    seconds.grid(alpha=0.3)
    seconds.legend(loc="lower center", fontsize="small")
    figure.tight_layout()
    figure.savefig(path, format="svg", metadata={"Date": None})
    plt.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--skytable", required=True, help="path of yearevents-skytable")
    # Astronomical years: -3999 is 4000 BC, the first year the programs' sky mode supports.
    parser.add_argument("--from", dest="first", type=int, default=-3999)
    parser.add_argument("--to", dest="last", type=int, default=8000)
    parser.add_argument("--out", default="docs", help="folder of accuracy.md and accuracy-sky.svg")
    parser.add_argument("--jobs", type=int, default=None,
                        help="processes for PyEphem's searches (default: one a core)")
    args = parser.parse_args(argv)
    comparisons = compare(read_skytable(args.skytable, args.first, args.last), args.jobs)
    table = summarize(comparisons)
    replace_section(f"{args.out}/accuracy.md",
                    section_lines(comparisons, table, args.first, args.last, "accuracy-sky.svg"))
    write_plot(f"{args.out}/accuracy-sky.svg", table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
