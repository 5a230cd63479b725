"""The command line's machine formats read back with real parsers (Python's
csv and json, Debian's python3-icalendar), and the programs as filters."""
import csv
import io
import json
import os
import resource
import subprocess
import sys
import unittest

import icalendar

PROGRAMS = {"greg": os.environ["YEAREVENTS_GREG"], "jul": os.environ["YEAREVENTS_JUL"]}
COLUMNS = ["year", "event", "day", "month", "calendar", "jdn", "iso_date", "time"]


def run(edition, *arguments, **kwargs):
    return subprocess.run([PROGRAMS[edition], *arguments], capture_output=True, check=False,
                          stdin=subprocess.DEVNULL, **kwargs)


def tsv_rows(edition, *years):
    out = run(edition, "-f", "tsv", "--", *years).stdout.decode()
    lines = out.split("\n")
    assert lines[-1] == "", "the last row ends with a line feed"
    header, *rows = [line.split("\t") for line in lines[:-1]]
    assert header == COLUMNS
    return [dict(zip(COLUMNS, row)) for row in rows]


class Formats(unittest.TestCase):
    YEARS = ["-500", "-1", "0", "1582", "2024"]

    def test_csv_gives_the_tsv_rows(self):
        for edition in PROGRAMS:
            with self.subTest(edition=edition):
                out = run(edition, "-f", "csv", "--", *self.YEARS).stdout.decode()
                self.assertTrue(out.endswith("\r\n"))
                self.assertNotIn("\n", out.replace("\r\n", ""))
                rows = list(csv.DictReader(io.StringIO(out, newline="")))
                self.assertEqual(rows, tsv_rows(edition, *self.YEARS))

    def test_json_lines_give_the_tsv_rows_with_numbers_as_numbers(self):
        for edition in PROGRAMS:
            with self.subTest(edition=edition):
                out = run(edition, "-f", "json", "--", *self.YEARS, "2147483647").stdout.decode()
                objects = [json.loads(line) for line in out.splitlines()]
                for obj in objects:
                    self.assertEqual(list(obj), COLUMNS)
                    self.assertIsInstance(obj["year"], int)
                    self.assertIsInstance(obj["day"], int)
                    self.assertIsInstance(obj["month"], int)
                    self.assertTrue(obj["jdn"] is None or isinstance(obj["jdn"], int))
                as_text = [{k: "" if v is None else str(v) for k, v in obj.items()}
                           for obj in objects]
                self.assertEqual(as_text, tsv_rows(edition, *self.YEARS, "2147483647"))
                far = [obj for obj in objects if obj["year"] == 2147483647]
                self.assertTrue(far and all(o["jdn"] is None and o["iso_date"] is None for o in far))

    def test_icalendar_holds_every_event_on_its_day(self):
        env = dict(os.environ, SOURCE_DATE_EPOCH="1766361600")
        for edition in PROGRAMS:
            with self.subTest(edition=edition):
                result = run(edition, "-f", "ics", "0", "1582", "2024", "9998", env=env)
                self.assertEqual(result.returncode, 0, result.stderr)
                calendar = icalendar.Calendar.from_ical(result.stdout)
                self.assertEqual(str(calendar["VERSION"]), "2.0")
                self.assertEqual(str(calendar["CALSCALE"]), "GREGORIAN")
                self.assertIn("yearevents", str(calendar["PRODID"]))
                events = calendar.walk("VEVENT")
                rows = tsv_rows(edition, "0", "1582", "2024", "9998")
                self.assertEqual(len(events), len(rows))
                names = {"full_moon": "Volle maan", "new_moon": "Nieuwe maan",
                         "march_equinox": "Lentepunt", "june_solstice": "Zomerpunt",
                         "september_equinox": "Herfstpunt", "december_solstice": "Winterpunt"}
                for event, row in zip(events, rows):
                    start = event.decoded("DTSTART")
                    end = event.decoded("DTEND")
                    self.assertEqual(start.isoformat(), row["iso_date"])
                    self.assertEqual((end - start).days, 1)
                    self.assertEqual(str(event["UID"]), f"{row['jdn']}-{row['event']}@yearevents")
                    self.assertEqual(str(event["SUMMARY"]), names[row["event"]])
                    description = str(event["DESCRIPTION"])
                    self.assertIn(f"{row['day']} {row['month']} {row['year']}", description)
                    self.assertIn("foutenmarge van 1 dag, uitgangspunt", description)
                    if row["time"]:  # "05:24" is written "om 5:24 uur"
                        hours, minutes = row["time"].split(":")
                        self.assertIn(f"om {int(hours)}:{minutes} uur", description)
                    self.assertEqual(event.decoded("DTSTAMP").isoformat(),
                                     "2025-12-22T00:00:00+00:00")


class AsAFilter(unittest.TestCase):
    def test_a_reader_that_closes_early_ends_the_run_quietly(self):
        for format_ in ["text", "tsv", "json"]:
            with self.subTest(format=format_):
                pipeline = subprocess.run(
                    ["sh", "-c", f'"$0" -f {format_} 1..1000000 | head -n 3', PROGRAMS["greg"]],
                    capture_output=True, check=False, timeout=60)
                self.assertEqual(pipeline.stderr, b"")
                self.assertEqual(len(pipeline.stdout.splitlines()), 3)

    def test_a_full_disk_is_reported(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([PROGRAMS["jul"], "-f", "csv", "1..2000"], stdout=full,
                                    stderr=subprocess.PIPE, check=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         b"yearevents-jul: schrijven mislukt: geen ruimte meer op het apparaat\n")

    def test_memory_stays_flat_over_many_years(self):
        def peak(years):
            before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
            subprocess.run([PROGRAMS["greg"], "-f", "tsv", years], stdout=subprocess.DEVNULL,
                           check=True)
            return resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, before
        small, _ = peak("1..10")
        large, _ = peak("1..300000")
        self.assertLess(large, small + 1024, "kilobytes of peak memory")

    def test_usage_errors_write_nothing_on_standard_output(self):
        for arguments in [["12x"], ["-f", "xml", "1"], ["--nope"], ["-f", "tsv"], ["3..1"]]:
            with self.subTest(arguments=arguments):
                result = run("greg", *arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.endswith(
                    b"Probeer 'yearevents-greg --help' voor meer informatie.\n"))

    def test_the_texts_stay_dutch_whatever_the_locale(self):
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8", LANGUAGE="en")
        result = run("greg", "12x", env=env)
        self.assertEqual(result.stderr.split(b"\n")[0], b"yearevents-greg: ongeldig jaar: '12x'")
        self.assertTrue(run("greg", "--help", env=env).stdout.startswith(b"Gebruik:"))


if __name__ == "__main__":
    unittest.main()
