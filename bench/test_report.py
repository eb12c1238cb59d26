#!/usr/bin/env python3
"""The statistics of report.py and the floor's settings check of
program/measure.py: `python3 bench/test_report.py` (bench/run runs it
first)."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "program")]
import measure  # noqa: E402
import report  # noqa: E402


def rounds_of(pairs, key="painted_ms"):
    return [{"order": ["program", "minimal"],
             "figures": {"program": p and {key: p}, "minimal": m and {key: m}}}
            for p, m in pairs]


class MedianInterval(unittest.TestCase):
    def test_order_statistics_and_coverage(self):
        # (n, expected low and high as 1-based ranks, coverage)
        for n, low, high, coverage in ((6, 1, 6, 0.96875),
                                       (10, 2, 9, 0.978515625),
                                       (20, 6, 15, 0.95861053)):
            values = [10.0 * i for i in range(n, 0, -1)]  # unsorted
            middle, lo, hi, cover = report.median_interval(values)
            self.assertEqual((lo, hi), (10.0 * low, 10.0 * high), n)
            self.assertAlmostEqual(cover, coverage, places=6)
            self.assertAlmostEqual(middle, 10.0 * (n + 1) / 2)

    def test_too_few_values_give_no_interval(self):
        self.assertEqual(report.median_interval([3.0, 1.0, 2.0, 5.0, 4.0]),
                         (3.0, None, None, None))
        self.assertIsNone(report.median_interval([]))


class RoundRatios(unittest.TestCase):
    def test_ratio_within_each_round_and_failed_rounds_dropped(self):
        # A slow round slows both subjects: per-round ratios stay at 0.5,
        # while the ratio of the medians would not.
        rounds = rounds_of([(50, 100), (60, 120), (1000, 2000),
                            (None, 80), (70, None)])
        self.assertEqual(report.round_ratios(rounds, "painted_ms", "program",
                                             "minimal"), [0.5, 0.5, 0.5])


class ProgramRows(unittest.TestCase):
    def painted_row(self, pairs):
        table = report.Table()
        with contextlib.redirect_stdout(io.StringIO()):
            report.program_rows(table, {"rounds": rounds_of(pairs)})
        return next(r for r in table.rows
                    if r[0] == "program: start → page painted")

    def test_goal_needs_the_interval_below_one(self):
        ahead = [(80 + i, 100) for i in range(10)]
        self.assertEqual(self.painted_row(ahead)[5], "yes")
        # The same median, but three rounds above the floor: the interval
        # reaches past 1.0.
        spread = [(85, 100)] * 7 + [(130, 100)] * 3
        row = self.painted_row(spread)
        self.assertTrue(row[3].startswith("0.85×"), row)
        self.assertEqual(row[5], "**no**")
        # Too few rounds for an interval establish nothing.
        self.assertEqual(self.painted_row(ahead[:4])[5], "**no**")


class CacheDifferences(unittest.TestCase):
    def test_names_what_one_side_keeps_down_to_the_depth(self):
        with tempfile.TemporaryDirectory() as root:
            for path in ("program/Cache/WebKitCache/a", "program/Cookies",
                         "minimal/Cache/WebKitCache/b", "minimal/Cache/hsts",
                         "minimal/storage"):
                os.makedirs(os.path.join(root, path))
            self.assertEqual(
                measure.cache_differences(os.path.join(root, "program"),
                                          os.path.join(root, "minimal"),
                                          depth=2),
                ["floor only: Cache/hsts", "floor only: storage",
                 "program only: Cookies"])
            self.assertEqual(
                measure.cache_differences(os.path.join(root, "program"),
                                          os.path.join(root, "minimal")),
                ["floor only: storage", "program only: Cookies"])


if __name__ == "__main__":
    unittest.main()
