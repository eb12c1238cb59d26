#!/usr/bin/env python3
"""Prints one table of every benchmark figure: each against its floor
measured in the same run, the ratio, and the goal.

report.py MICRO_JSON PROGRAM_JSON   (either may be "-" when not run)
"""

import json
import math
import os
import platform
import statistics
import sys


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
        with open("/proc/meminfo") as f:
            mem_kib = int(f.readline().split()[1])
    except OSError:
        mem_kib = 0
    return "%d cores (nproc), %s, %.1f GiB memory, Linux %s" % (
        os.cpu_count() or 0, model, mem_kib / 1048576.0, platform.release())


def micro_results(path):
    """Name -> the benchmark's median entry (or its only run)."""
    with open(path) as f:
        data = json.load(f)
    found = {}
    for entry in data["benchmarks"]:
        if entry.get("error_occurred"):
            continue
        name = entry.get("run_name", entry["name"])
        name = name[:-len("/real_time")] if name.endswith("/real_time") else name
        kind = entry.get("aggregate_name")
        if kind == "median" or (kind is None and name not in found):
            found[name] = entry
    return found


def seconds(entry):
    """Per iteration. A single-threaded benchmark reports its CPU time, which
    other work on a loaded machine disturbs less than the wall clock; one
    with threads reports the wall clock (and says so in its name), as do
    its counters."""
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
    wall = entry.get("run_name", entry["name"]).endswith("/real_time")
    return entry["real_time" if wall else "cpu_time"] * scale


def ratio_of(measured, floor):
    return measured / floor if floor else None


def fmt_time(s):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if s >= scale:
            return "%.3g %s" % (s / scale, unit)
    return "%.3g ns" % (s / 1e-9)


class Table:
    def __init__(self):
        self.rows = []
        self.missing = []

    def add(self, figure, measured, floor, ratio, goal="", met=None):
        verdict = "" if met is None else ("yes" if met else "**no**")
        if ratio is None:
            ratio = "—"
        elif not isinstance(ratio, str):
            ratio = "%.2f×" % ratio
        self.rows.append((figure, measured, floor, ratio,
                          goal or "—", verdict or "—"))

    def print(self):
        head = ("figure", "measured", "floor", "ratio", "goal", "met")
        print("| " + " | ".join(head) + " |")
        print("|" + "|".join("---" for _ in head) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def micro_rows(table, results):
    def pair(prefix):
        measured = results.get(prefix + "/measured")
        floor = results.get(prefix + "/floor")
        return measured, floor

    direct = "the C function pointer"
    floors_beyond = {
        "adapter/OnTitleChange": (
            "required",
            "the handler held + a new browser proxy moved into the call"),
    }
    calls = (("proxy call: CefBrowser::GetIdentifier", "proxy/GetIdentifier",
              direct, 1.3),
             ("proxy call: CefCommandLine::HasSwitch", "proxy/HasSwitch",
              direct, None),
             ("proxy call: CefCommandLine::GetProgram (string result)",
              "proxy/GetProgram", direct, None),
             ("adapter callback: on_title_change", "adapter/OnTitleChange",
              "a virtual call, one reference pair", 1.5))
    for figure, prefix, floor_name, goal in calls:
        measured, floor = pair(prefix)
        if not (measured and floor):
            table.missing.append(prefix)
            continue
        ratio = seconds(measured) / seconds(floor)
        table.add(figure, fmt_time(seconds(measured)) + "/call",
                  "%s/call (%s)" % (fmt_time(seconds(floor)), floor_name),
                  ratio,
                  "≤ %.1f×" % goal if goal else "",
                  ratio <= goal if goal else None)
        # What no bridge can avoid, where measured: the same figure against
        # it shows the bridge's own share.
        bound = results.get(prefix + "/" + floors_beyond.get(prefix, ("",))[0])
        if bound:
            table.add(figure + ", against " + floors_beyond[prefix][1],
                      fmt_time(seconds(measured)) + "/call",
                      "%s/call" % fmt_time(seconds(bound)),
                      seconds(measured) / seconds(bound))
            if "allocs_per_call" in measured and "allocs_per_call" in bound:
                table.add(figure + ": heap allocations",
                          "%.2f/call" % measured["allocs_per_call"],
                          "%.2f/call (measured, %s)"
                          % (bound["allocs_per_call"], floors_beyond[prefix][1]),
                          ratio_of(measured["allocs_per_call"],
                                   bound["allocs_per_call"]))

    for text in ("ascii", "chinese"):
        for size, label in (("64", "64 B"), ("4096", "4 KiB"),
                            ("1048576", "1 MiB")):
            floor = results.get("strings/%s/%s/floor" % (text, size))
            if not floor:
                table.missing.append("strings/%s/%s" % (text, size))
                continue
            for kind, what in (("utf8_to_utf16", "UTF-8 → UTF-16"),
                               ("utf16_to_utf8", "UTF-16 → UTF-8"),
                               ("cefstring_round_trip",
                                "round trip through CefString")):
                measured = results.get("strings/%s/%s/%s" % (text, size, kind))
                if not measured:
                    table.missing.append("strings/%s/%s/%s" % (text, size, kind))
                    continue
                speed = measured["bytes_per_second"] / 1e9
                goal = text == "ascii" and kind != "cefstring_round_trip"
                table.add("strings, %s %s: %s" % (text, label, what),
                          "%.2f GB/s" % speed,
                          "%.2f GB/s (memcpy)" %
                          (floor["bytes_per_second"] / 1e9),
                          floor["bytes_per_second"] /
                          measured["bytes_per_second"],
                          "≥ 1 GB/s" if goal else "", speed >= 1 if goal
                          else None)

    measured, floor = pair("collections/map_1000")
    if measured and floor:
        per_entry = 1 / measured["items_per_second"]
        floor_entry = 1 / floor["items_per_second"]
        table.add("string map, 1,000 entries, to the library and back: time",
                  fmt_time(per_entry) + "/entry",
                  fmt_time(floor_entry) + "/entry (two map copies)",
                  per_entry / floor_entry)
        table.add("string map, 1,000 entries: heap allocations",
                  "%.2f/entry" % measured["allocs_per_entry"],
                  "%.2f/entry (measured, two map copies)"
                  % floor["allocs_per_entry"],
                  ratio_of(measured["allocs_per_entry"],
                           floor["allocs_per_entry"]))
    else:
        table.missing.append("collections/map_1000")

    measured, floor = pair("tasks/post_1M_from_4")
    if measured and floor:
        table.add("tasks: 1M posted from 4 threads to the UI thread",
                  "%.2f M tasks/s" % (measured["items_per_second"] / 1e6),
                  "%.2f M tasks/s (mutex + condition variable queue)"
                  % (floor["items_per_second"] / 1e6),
                  floor["items_per_second"] / measured["items_per_second"])
    else:
        table.missing.append("tasks/post_1M_from_4")

    # The HTML reader: a page sixteen times larger must take about sixteen
    # times as long (quadratic time would be 256 times), and the largest the
    # view takes well under two seconds. A 1 MiB page stays in the caches
    # and a 16 MiB one does not, so shapes read at memory speed show a few
    # times more than linear.
    shapes = []
    for name in results:
        parts = name.split("/")
        if parts[0] == "html" and len(parts) == 3 and parts[1] not in shapes:
            shapes.append(parts[1])
    if not shapes:
        table.missing.append("html")
    for shape in shapes:
        small = results.get("html/%s/1MiB" % shape)
        large = results.get("html/%s/16MiB" % shape)
        if not (small and large):
            table.missing.append("html/" + shape)
            continue
        linear = 16 * seconds(small)
        ratio = seconds(large) / linear
        table.add("HTML reader, %s: a 16 MiB page"
                  % (large.get("label") or shape.replace("_", " ")),
                  fmt_time(seconds(large)),
                  "%s (16 × the 1 MiB page)" % fmt_time(linear), ratio,
                  "≤ 4×, ≤ 2 s",
                  ratio <= 4 and seconds(large) <= 2)

    # JSON: read into value objects (and written back) through the entry
    # wrappers, against nlohmann's own document from the same text; the
    # runtime reads with nlohmann's reader, so the gap is the value objects,
    # UTF-16 and the writer.
    for prefix, figure, floor_name in (
            ("json/parse_10MB", "JSON, 10 MB: read into values",
             "nlohmann's parse"),
            ("json/parse_write_10MB", "JSON, 10 MB: read and written back",
             "nlohmann's parse and dump")):
        measured, floor = pair(prefix)
        if not (measured and floor):
            table.missing.append(prefix)
            continue
        table.add(figure, fmt_time(seconds(measured)),
                  "%s (%s)" % (fmt_time(seconds(floor)), floor_name),
                  seconds(measured) / seconds(floor))


def median_interval(values, confidence=0.95):
    """The median and a distribution-free interval for it: order statistics
    k and n+1-k of the sorted values, with k the largest for which a
    binomial(n, 1/2) count falls below k with chance at most (1-c)/2. Returns
    (median, low, high, coverage); low and high are None when there are too
    few values for the confidence (fewer than 6 at 95%)."""
    xs = sorted(values)
    n = len(xs)
    if not n:
        return None
    middle = (xs[(n - 1) // 2] + xs[n // 2]) / 2.0
    tail, k = 0.0, 0
    while k < n:
        p = math.comb(n, k) / 2.0 ** n
        if tail + p > (1 - confidence) / 2:
            break
        tail += p
        k += 1
    if k == 0:
        return middle, None, None, None
    return middle, xs[k - 1], xs[n - k], 1 - 2 * tail


def round_ratios(rounds, key, ours, theirs):
    """`ours`/`theirs` within each round where both have the figure."""
    ratios = []
    for r in rounds:
        a, b = r["figures"].get(ours), r["figures"].get(theirs)
        if a and b and a.get(key) is not None and b.get(key):
            ratios.append(a[key] / b[key])
    return ratios


def subject_values(rounds, name, key):
    values = []
    for r in rounds:
        figures = r["figures"].get(name)
        if figures and figures.get(key) is not None:
            values.append(figures[key])
    return values


def program_rows(table, results):
    rounds = results.get("rounds", [])
    names = {n for r in rounds for n in r["figures"]}
    if not ({"program", "minimal"} <= names):
        table.missing.append("whole program")
        return
    # goal: (most, interval below) for the program against the floor;
    # the last column against Chromium app mode.
    figures = (("start → window titled", "titled_ms", "ms", None, 1.0),
               ("start → page painted", "painted_ms", "ms", (0.9, 1.0),
                0.75),
               ("CPU time, start → painted", "cpu_to_paint_ms", "ms", None,
                None),
               ("CPU time, start → every process ended", "cpu_total_ms",
                "ms", None, None),
               ("PSS, every process", "pss_mib", "MiB", (1.0, None), 0.6),
               ("USS, every process", "uss_mib", "MiB", (1.0, None), None),
               ("RSS, every process", "rss_mib", "MiB", None, None),
               ("memory charged to the control group", "cgroup_mib", "MiB",
                None, None),
               ("anonymous memory of the control group", "cgroup_anon_mib",
                "MiB", None, None),
               ("window closed → every process ended", "close_ms", "ms",
                (1.0, None), 1.0))

    def shown(values, unit):
        return "%.0f %s [%.0f–%.0f]" % (statistics.median(values), unit,
                                        min(values), max(values))

    def row(figure, key, unit, other, label, goal):
        ours = subject_values(rounds, "program", key)
        theirs = subject_values(rounds, other, key)
        ratios = round_ratios(rounds, key, "program", other)
        if not (ours and theirs and ratios):
            return False
        middle, low, high, _ = median_interval(ratios)
        ratio = "%.2f×" % middle + (
            " [%.2f–%.2f]" % (low, high) if low is not None else
            " [too few rounds]")
        met, goal_text = None, ""
        if goal:
            most, below = goal
            goal_text = "≤ %.2f×" % most
            met = middle <= most
            if below is not None:
                goal_text += ", interval < %.1f×" % below
                met = met and high is not None and high < below
        table.add(figure, shown(ours, unit), shown(theirs, unit) + label,
                  ratio, goal_text, met)
        return True

    for figure, key, unit, goal, chromium_goal in figures:
        if not row("program: " + figure, key, unit, "minimal",
                   " (GTK + WebKitGTK)", goal):
            if key not in ("cgroup_mib", "cgroup_anon_mib", "cpu_total_ms"):
                table.add("program: " + figure, "no round finished", "",
                          None)
                table.missing.append("program: " + figure)
        if "chromium" in names and chromium_goal:
            row("program vs Chromium app mode: " + figure, key, unit,
                "chromium", " (Chromium)", (chromium_goal, None))
    counted = len(round_ratios(rounds, "painted_ms", "program", "minimal"))
    failed = sum(1 for r in rounds for f in r["figures"].values() if not f)
    coverage = median_interval([0.0] * counted)[3] if counted else None
    print("whole program: %d rounds, the order alternating; measured and "
          "floor: median [min–max]; ratio: median of the per-round ratios "
          "[%s]; %d runs failed"
          % (counted, "distribution-free interval from order statistics, "
             "coverage %.1f%%" % (100 * coverage) if coverage else
             "no interval: fewer than 6 rounds", failed))
    print("accounting: " + results.get("accounting", "unknown"))
    differences = results.get("cache_differences")
    if differences:
        print("the floor's cache folder is not laid out like the program's "
              "(its engine settings may have drifted): " +
              ", ".join(differences))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    micro, program = sys.argv[1:]
    table = Table()
    print("machine: " + machine())
    if micro != "-":
        micro_rows(table, micro_results(micro))
    if program != "-":
        with open(program) as f:
            program_rows(table, json.load(f))
    print()
    table.print()
    if table.missing:
        sys.exit("report: no figure for " + ", ".join(table.missing))


if __name__ == "__main__":
    main()
