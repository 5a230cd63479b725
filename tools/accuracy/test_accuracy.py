"""Tests of the accuracy tool: its calendars, its reading of the reports, its
conversion to Jerusalem time, and one short run against the built programs."""

import os
import pathlib
import tempfile
import unittest

import ephem

import accuracy

GOLDEN = pathlib.Path(__file__).resolve().parents[2] / "tests" / "golden"


class Calendars(unittest.TestCase):
    def test_known_julian_day_numbers(self):
        cases = [
            (accuracy.civil_jdn(2000, 1, 1), 2451545),
            (accuracy.civil_jdn(1582, 10, 4), 2299160),
            (accuracy.civil_jdn(1582, 10, 15), 2299161),
            (accuracy.civil_jdn(1, 1, 1), accuracy.DAY_ZERO_JDN),
            (accuracy.julian_calendar_jdn(-4712, 1, 1), 0),
            (accuracy.gregorian_calendar_jdn(0, 12, 31), 1721425),
        ]
        for got, expected in cases:
            self.assertEqual(got, expected)

    def test_program_dates_before_christ(self):
        # 1 January 4713 BC of the Julian edition is JDN 0.
        self.assertEqual(accuracy.program_date_jdn("jul", -4713, 1, 1), 0)
        # 31 December 1 BC: day -1 of both editions' own count ...
        self.assertEqual(accuracy.program_date_jdn("jul", -1, 12, 31), 1721423)
        self.assertEqual(accuracy.program_date_jdn("greg", -1, 12, 31, "count"), 1721423)
        # ... and two days later as a date of the proleptic Gregorian calendar.
        self.assertEqual(accuracy.program_date_jdn("greg", -1, 12, 31, "calendar"), 1721425)
        # The typed year 0 repeats AD 1.
        self.assertEqual(accuracy.program_date_jdn("greg", 0, 3, 1),
                         accuracy.program_date_jdn("greg", 1, 3, 1))

    def test_year_of_a_day(self):
        self.assertEqual(accuracy.typed_year_of_jdn(2451545), 2000)
        self.assertEqual(accuracy.typed_year_of_jdn(2451544), 1999)
        self.assertEqual(accuracy.typed_year_of_jdn(1721424), 1)
        self.assertEqual(accuracy.typed_year_of_jdn(1721423), -1)
        self.assertEqual(accuracy.typed_year_of_jdn(1721424 - 366), -1)
        self.assertEqual(accuracy.typed_year_of_jdn(1721424 - 367), -2)

    def test_centuries(self):
        self.assertEqual(accuracy.century_of(1), 1)
        self.assertEqual(accuracy.century_of(100), 1)
        self.assertEqual(accuracy.century_of(101), 101)
        self.assertEqual(accuracy.century_of(-1), -100)
        self.assertEqual(accuracy.century_of(-100), -100)
        self.assertEqual(accuracy.century_of(-101), -200)


class Jerusalem(unittest.TestCase):
    def test_local_mean_time_moves_late_ut_instants_to_the_next_day(self):
        before = ephem.Date("2024/3/20 21:30")  # 23:50:56 in Jerusalem
        after = ephem.Date("2024/3/20 21:45")   # 00:05:56 the next day
        self.assertEqual(accuracy.local_civil_jdn(before), accuracy.civil_jdn(2024, 3, 20))
        self.assertEqual(accuracy.local_civil_jdn(after), accuracy.civil_jdn(2024, 3, 21))


class Reports(unittest.TestCase):
    def test_reads_the_recorded_transcript(self):
        entries = accuracy.parse_entries((GOLDEN / "greg-2024.txt").read_text(encoding="ascii"))
        events = [e.event for e in entries]
        self.assertEqual(events.count("full moon"), 12)
        self.assertEqual(events.count("new moon"), 13)
        vernal = [e for e in entries if e.event == "vernal point"]
        self.assertEqual(len(vernal), 1)
        self.assertEqual((vernal[0].day, vernal[0].month, vernal[0].year), (20, 3, 2024))
        self.assertEqual((vernal[0].hours, vernal[0].minutes), (5, 24))
        winter = [e for e in entries if e.event == "winter point"][0]
        self.assertEqual((winter.day, winter.hours, winter.minutes), (21, 11, 35))

    def test_reads_years_before_christ(self):
        entries = accuracy.parse_entries((GOLDEN / "jul--1221.txt").read_text(encoding="ascii"))
        winter = [e for e in entries if e.event == "winter point"]
        self.assertEqual([(e.day, e.month, e.year, e.hours, e.minutes) for e in winter],
                         [(1, 1, -1221, 18, 6), (31, 12, -1221, 23, 56)])


@unittest.skipUnless(os.environ.get("YEAREVENTS_JUL"), "needs the built programs")
class ShortRun(unittest.TestCase):
    def test_two_years_each_side_of_christ(self):
        with tempfile.TemporaryDirectory() as out:
            accuracy.main(["--jul", os.environ["YEAREVENTS_JUL"],
                           "--greg", os.environ["YEAREVENTS_GREG"],
                           "--from", "-2", "--to", "2", "--out", out])
            page = pathlib.Path(out, "accuracy.md").read_text(encoding="utf-8")
            svg = pathlib.Path(out, "accuracy.svg").read_text(encoding="utf-8")
        self.assertIn("### AD years (both editions)", page)
        self.assertIn("### BC years, yearevents-jul", page)
        self.assertIn("| 1..100 |", page)
        self.assertIn("**Nederlands.**", page)
        self.assertIn("<svg", svg)

    def test_the_model_is_close_to_the_sky_in_2024(self):
        entries = accuracy.run_program(os.environ["YEAREVENTS_GREG"], [2024])
        first = accuracy.civil_jdn(2024, 1, 4) - 0.5
        last = accuracy.civil_jdn(2024, 12, 28) - 0.5
        pairings = accuracy.compare("greg", entries, first, last)
        self.assertGreater(len(pairings), 20)
        self.assertTrue(all(abs(p.day_offset) <= 1 for p in pairings))
        seasons = [p for p in pairings if p.event in accuracy.SEASONS]
        self.assertEqual(len(seasons), 4)
        self.assertTrue(all(abs(p.minutes) < 60 for p in seasons))


if __name__ == "__main__":
    unittest.main()
