#!/usr/bin/env python3
"""Measures the whole program against a minimal GTK + WebKitGTK window.

Round after round, each subject once per round, the order alternating:
start -> window titled, start -> page painted (the page's header colour on
screen), CPU time to the paint, RSS, PSS and USS of every process of the
subject once it has settled, and window closed -> every process ended. Each
run has a control group of its own (see accounting.py). Runs in a private
network namespace with its own Xvfb screen and demo server on port 88;
writes every round's figures as JSON for report.py.
"""

import argparse
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from accounting import TreeRun, open_cgroups, smaps_kib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
URL = "http://127.0.0.1:88/quillbook/loginIndex"
HEADER_RGB = "24466b"
# Columns of the header clear of its links and brand, at the screen's centre;
# tall enough to find the header below a browser's own title bar.
HEADER_REGION = ("940", "0", "40", "150")
SCREEN = "1920x1080x24"


def login_title():
    spec = importlib.util.spec_from_file_location(
        "demo_server", os.path.join(ROOT, "demo", "server.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.LOGIN_TITLE


def wait_until(predicate, seconds, step=0.05):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(step)
    return predicate()


class Subject:
    def __init__(self, name, command, workdir, env):
        self.name, self.command, self.workdir, self.env = (
            name, command, workdir, env)


def run_once(subject, watch, title, settle, accounts):
    """One start, paint, settle and close; a dict of figures in ms and MiB,
    or None (with the reason on stderr) if the subject did not get there."""
    run = accounts.new_run(subject.name) if accounts else TreeRun()
    try:
        return measure_run(subject, watch, title, settle, run)
    finally:
        run.remove()


def measure_run(subject, watch, title, settle, run):
    watcher = subprocess.Popen(
        [watch, title, HEADER_RGB, *HEADER_REGION, "30000"],
        env=subject.env, stdout=subprocess.PIPE, text=True)
    if watcher.stdout.readline().strip() != "ready":
        watcher.kill()
        watcher.wait()
        sys.exit("measure: the screen watcher could not start")
    start = time.monotonic_ns()
    process = subprocess.Popen(subject.command, cwd=subject.workdir,
                               env=subject.env, start_new_session=True,
                               preexec_fn=run.join,
                               stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    run.started(process.pid)
    seen = {}
    cpu = None
    for line in watcher.stdout:
        what, ns = line.split()
        seen[what] = int(ns)
        if what == "painted":
            # What the start cost in CPU, which a loaded machine disturbs
            # less than the wall clock.
            cpu = run.cpu_ms()
    watcher.wait()

    def give_up(why):
        print("measure: %s: %s" % (subject.name, why), file=sys.stderr)
        run.kill()
        process.kill()
        process.wait()
        return None

    if len(seen) < 2:
        return give_up("not titled and painted within 30 s (%s)"
                       % (", ".join(seen) or "nothing seen"))
    time.sleep(settle)
    pids = run.pids()
    memory = smaps_kib(pids)
    charged = run.memory_mib()
    closed = subprocess.run([watch, "--close"], env=subject.env,
                            capture_output=True, text=True,
                            check=True).stdout.split()
    requested = int(closed[1])
    # Gone: every thread of every process has ended, not only the main one.
    if not run.wait_empty(15):
        return give_up("processes left 15 s after the close")
    gone = time.monotonic_ns()
    process.wait()
    figures = {"titled_ms": (seen["titled"] - start) / 1e6,
               "painted_ms": (seen["painted"] - start) / 1e6,
               "cpu_to_paint_ms": cpu,
               "cpu_total_ms": (None if isinstance(run, TreeRun)
                                else run.cpu_ms()),
               "pss_mib": memory["pss"] / 1024.0,
               "uss_mib": memory["uss"] / 1024.0,
               "rss_mib": memory["rss"] / 1024.0,
               "close_ms": (gone - requested) / 1e6,
               "processes": len(pids)}
    figures.update(charged or {})
    return figures


def cache_differences(ours, theirs, depth=1):
    """What WebKit keeps on disk for one subject and not the other, to the
    given depth: a floor whose engine settings drifted from the program's
    shows here. Deeper down, names vary from run to run (a folder per
    origin, written when the network process gets to it)."""
    def tree(root):
        found = set()
        for folder, subfolders, files in os.walk(root):
            relative = os.path.relpath(folder, root)
            level = 0 if relative == "." else relative.count(os.sep) + 1
            for name in subfolders + files:
                found.add(os.path.normpath(os.path.join(relative, name)))
            if level + 1 >= depth:
                subfolders[:] = []
        return found
    a, b = tree(ours), tree(theirs)
    return sorted(["program only: " + p for p in a - b] +
                  ["floor only: " + p for p in b - a])


def measure(args):
    work = tempfile.mkdtemp(prefix="pellavine-bench-")
    helpers = []

    def start(command, **kwargs):
        process = subprocess.Popen(command, **kwargs)
        helpers.append(process)
        return process

    try:
        display_file = os.path.join(work, "display")
        with open(display_file, "w") as out:
            start(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0",
                   SCREEN, "-nolisten", "tcp", "-noreset"], pass_fds=(out.fileno(),),
                  stderr=subprocess.DEVNULL)
        if not wait_until(lambda: open(display_file).read().strip(), 10):
            sys.exit("measure: Xvfb did not start")
        display = ":" + open(display_file).read().split()[0]

        ready = os.path.join(work, "ready")
        start([sys.executable, os.path.join(ROOT, "demo", "server.py"),
               "--host", "127.0.0.1", "--port", "88", "--ready-file", ready])
        if not wait_until(lambda: os.path.exists(ready), 10):
            sys.exit("measure: the demo server did not start on port 88")

        env = dict(os.environ, DISPLAY=display, NO_AT_BRIDGE="1",
                   GDK_BACKEND="x11", WEBKIT_DISABLE_COMPOSITING_MODE="1",
                   HOME=os.path.join(work, "home"))
        env.pop("WAYLAND_DISPLAY", None)
        os.makedirs(env["HOME"])
        subjects = []
        for name, command in (("program", [args.program]),
                              ("minimal", [args.minimal, URL])):
            workdir = os.path.join(work, name)
            os.makedirs(workdir)
            subjects.append(Subject(name, command, workdir, env))
        chromium = shutil.which("chromium")
        if chromium and not args.no_chromium:
            workdir = os.path.join(work, "chromium")
            os.makedirs(workdir)
            subjects.append(Subject("chromium", [
                chromium, "--app=" + URL, "--user-data-dir=" + workdir,
                "--no-first-run", "--no-default-browser-check",
                "--disable-gpu", "--window-position=0,0",
                "--window-size=1920,1080", "--no-sandbox"], workdir, env))

        title = login_title()
        accounts, why = open_cgroups()
        accounting = accounts.method if accounts else (
            "process tree by parent pid, as %s: reparented helpers and the "
            "CPU time of ended ones are missed" % why)
        print("measure: accounting: " + accounting, file=sys.stderr)
        try:
            # One run each that is not counted: caches, fonts, the page cache.
            for subject in subjects:
                run_once(subject, args.watch, title, args.settle, accounts)
            rounds = []
            for n in range(args.runs):
                # Who goes first alternates, so that neither always starts
                # on a machine the other has just warmed or loaded.
                order = subjects if n % 2 == 0 else subjects[::-1]
                figures = {s.name: run_once(s, args.watch, title,
                                            args.settle, accounts)
                           for s in order}
                rounds.append({"order": [s.name for s in order],
                               "figures": figures})
                print("measure: round %d of %d done" % (n + 1, args.runs),
                      file=sys.stderr)
        finally:
            if accounts:
                accounts.close()
        return {"accounting": accounting, "rounds": rounds,
                "cache_differences": cache_differences(
                    *(os.path.join(work, name, "cache_back")
                      for name in ("program", "minimal")))}
    finally:
        for process in reversed(helpers):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds between the paint and the PSS reading")
    parser.add_argument("--program", required=True)
    parser.add_argument("--minimal", required=True)
    parser.add_argument("--watch", required=True)
    parser.add_argument("--no-chromium", action="store_true")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    for name in ("program", "minimal", "watch", "out"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    # Port 88 and the display are private to this run.
    if os.environ.get("PELLAVINE_BENCH_NETNS") != "1":
        os.environ["PELLAVINE_BENCH_NETNS"] = "1"
        command = "ip link set lo up && exec " + " ".join(
            "'%s'" % a.replace("'", "'\\''") for a in [sys.executable] + sys.argv)
        # Not root: a user namespace of its own grants the new network.
        user = [] if os.geteuid() == 0 else ["-r"]
        os.execvp("unshare", ["unshare", *user, "-n", "bash", "-c", command])
    with open(args.out, "w") as out:
        json.dump(measure(args), out, indent=1)


if __name__ == "__main__":
    main()
