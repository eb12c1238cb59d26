#!/usr/bin/env python3
"""Installs, runs and uninstalls the Windows installer under wine, as a
site would: in a fresh wine prefix, silently (/S), then the installed
program started the way its Start-menu shortcut says, against the demo
server, then a silent uninstall.

Reuses tests/e2e/wine/harness.py (wine, Xvfb, the demo server on port 88 of
a private network, xdotool). Skipped, with the reason, where this machine
runs no Windows program of the installer's width."""

import argparse
import os
import re
import shutil
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e", "wine"))
sys.path.insert(0, HERE)
import harness  # noqa: E402
import shell_link  # noqa: E402

LOGIN_TITLE = "^Quillbook 登录$"
FIRST_WINDOW_LIMIT = 180
UNINSTALL_KEY = \
    r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Pellavine"
RUN_KEY = r"Software\Microsoft\Windows\CurrentVersion\Run"
INSTALL_DIR = r"C:\Program Files\Pellavine"
OTHER_DIR = r"C:\Apps\Pellavine"
SHORTCUT = "Pellavine.lnk"

ARGS = None
WINE = None


def read_registry(path):
    """{key: {value name: value}} of a wine registry file (system.reg,
    user.reg): strings as str, dwords as int, other types as their text."""
    keys, values = {}, None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            match = re.match(r"^\[(.*)\]( \d+)?$", line)
            if match:
                values = keys.setdefault(unescape(match.group(1)).lower(), {})
                continue
            match = re.match(r'^("(?:[^"\\]|\\.)*"|@)=(.*)$', line)
            if match and values is not None:
                name = "" if match.group(1) == "@" else \
                    unescape(match.group(1)[1:-1])
                data = match.group(2)
                if data.startswith('"') and data.endswith('"'):
                    values[name] = unescape(data[1:-1])
                elif data.startswith("dword:"):
                    values[name] = int(data[6:], 16)
                else:
                    values[name] = data
    return keys


def unescape(text):
    out, i = [], 0
    simple = {"\\": "\\", '"': '"', "n": "\n", "r": "\r", "t": "\t",
              "0": "\0"}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "x":
                digits = re.match(r"[0-9a-fA-F]{1,4}", text[i + 2:])
                if digits:
                    out.append(chr(int(digits.group(0), 16)))
                    i += 2 + len(digits.group(0))
                    continue
            out.append(simple.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def log_name(program):
    """The name of a program's log: its file name, of a Windows or a Linux
    path."""
    return program.replace("\\", "/").rsplit("/", 1)[-1]


def files_under(folder):
    """{relative path with /: absolute path} of the files under FOLDER."""
    found = {}
    for root, _dirs, names in os.walk(folder):
        for name in names:
            full = os.path.join(root, name)
            found[os.path.relpath(full, folder).replace(os.sep, "/")] = full
    return found


class InstallerTest(unittest.TestCase):

    def unix(self, windows_path):
        """The file in the prefix that a C: path names, its parts matched
        without regard to case as Windows does (wine's folder is
        "StartUp")."""
        self.assertTrue(windows_path.upper().startswith("C:\\"),
                        windows_path)
        path = os.path.join(ARGS.prefix, "drive_c")
        for part in windows_path[3:].split("\\"):
            names = os.listdir(path) if os.path.isdir(path) else []
            path = os.path.join(path, next(
                (n for n in names if n.lower() == part.lower()), part))
        return path

    def wine(self, session, *argv, limit):
        """Runs a wine command to its end; its exit code."""
        child = session.spawn(WINE.command(*argv), log_name(argv[0]),
                              env=WINE.env(session.display))
        try:
            return child.wait(limit)
        except harness.subprocess.TimeoutExpired:
            session.stop(child)
            self.fail("%s did not end within %d s" % (argv[0], limit))

    def settle(self, limit=120):
        """Waits until every process of the prefix has ended (an uninstaller
        that copied itself away included) and wine has written the
        registry to its files."""
        WINE.server("--wait", limit)

    def registry(self):
        machine = read_registry(os.path.join(ARGS.prefix, "system.reg"))
        user = read_registry(os.path.join(ARGS.prefix, "user.reg"))
        return machine, user

    def test_install_run_and_uninstall(self):
        # The prefix's one user, whatever wine named it after.
        users = [u for u in os.listdir(self.unix("C:\\users"))
                 if u.lower() != "public"]
        self.assertEqual(len(users), 1, users)
        profile = "C:\\users\\" + users[0]
        working_dir = profile + "\\AppData\\Local\\Pellavine"
        programs = profile + \
            "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
        shortcuts = {
            "Start menu": programs + "\\" + SHORTCUT,
            "desktop": profile + "\\Desktop\\" + SHORTCUT,
            "Startup folder": programs + "\\Startup\\" + SHORTCUT,
        }
        install_dir = self.unix(INSTALL_DIR)
        with harness.Session(INSTALL_DIR + "\\pellavine.exe",
                             ARGS.source_dir, WINE, ARGS.artifacts,
                             "installer") as s:
            # Installed silently into a folder of the user's choice without
            # the desktop shortcut, then again with the default folder and
            # choices and the sign-in shortcut: the second removes the
            # first, wherever it is, then installs the shortcuts chosen.
            chosen = self.unix(OTHER_DIR)
            for options, where in (
                    (["/NoDesktopShortcut", "/D=" + OTHER_DIR], chosen),
                    (["/StartAtSignIn"], install_dir)):
                start = time.monotonic()
                code = self.wine(s, ARGS.installer, "/S", *options,
                                 limit=300)
                self.assertEqual(code, 0, "the installer %s failed; see %s"
                                 % (options, s.log_path(
                                     log_name(ARGS.installer))))
                self.settle()
                print("installed with %s in %.0f s"
                      % (options, time.monotonic() - start), flush=True)
                self.assertTrue(os.path.isfile(
                    os.path.join(where, "pellavine.exe")), options)
            self.assertFalse(os.path.exists(chosen),
                             "the earlier installation is left")

            # The program and every file of the library, as built, and the
            # uninstaller; nothing else.
            expected = {"pellavine.exe": ARGS.program}
            expected.update(files_under(ARGS.library_dir))
            installed = files_under(install_dir)
            self.assertEqual(sorted(installed),
                             sorted(set(expected) | {"uninstall.exe"}))
            for path, source in expected.items():
                with open(installed[path], "rb") as a, open(source, "rb") as b:
                    self.assertTrue(a.read() == b.read(),
                                    path + " differs from " + source)

            # Registered for "Apps and Features".
            machine, _ = self.registry()
            key = machine.get(UNINSTALL_KEY.lower())
            self.assertIsNotNone(key, "no uninstall key " + UNINSTALL_KEY)
            uninstaller = INSTALL_DIR + "\\uninstall.exe"
            size = sum(os.path.getsize(p) for p in installed.values())
            estimated = key.get("EstimatedSize", -1)
            self.assertTrue(
                size // 1024 - len(installed) <= estimated <=
                size // 1024 + len(installed),
                "EstimatedSize %r KB for %d bytes" % (estimated, size))
            self.assertTrue(key.get("Publisher"), "no Publisher")
            self.assertEqual(
                {k: key.get(k) for k in (
                    "DisplayName", "DisplayVersion", "DisplayIcon",
                    "InstallLocation", "UninstallString",
                    "QuietUninstallString", "NoModify", "NoRepair")},
                {"DisplayName": "Pellavine", "DisplayVersion": ARGS.version,
                 "DisplayIcon": INSTALL_DIR + "\\pellavine.exe,0",
                 "InstallLocation": INSTALL_DIR,
                 "UninstallString": '"%s"' % uninstaller,
                 "QuietUninstallString": '"%s" /S' % uninstaller,
                 "NoModify": 1, "NoRepair": 1})

            # Every shortcut starts the installed program in the user's
            # working folder, which the installer made.
            for what, path in shortcuts.items():
                self.assertTrue(os.path.isfile(self.unix(path)),
                                "no %s shortcut at %s" % (what, path))
                link = shell_link.read(self.unix(path))
                self.assertEqual(
                    (link.target, link.working_dir),
                    (INSTALL_DIR + "\\pellavine.exe", working_dir),
                    "the %s shortcut's target and working folder" % what)
            self.assertTrue(os.path.isdir(self.unix(working_dir)))

            # Started as its Start-menu shortcut says, against the demo
            # server: its window takes the page's title, and closing it
            # ends it with 0, its cache written in the working folder.
            link = shell_link.read(self.unix(shortcuts["Start menu"]))
            s.start_server()
            s.exe = link.target
            s.start_program(cwd=self.unix(link.working_dir))
            window = s.wait_window(LOGIN_TITLE, FIRST_WINDOW_LIMIT)
            self.assertIsNotNone(window, "no window took the page's title; "
                                 "see " + s.log_path("program"))
            s.screenshot("installed-program")

            # While it runs, installing again is refused (its files are in
            # use) before anything is removed.
            code = self.wine(s, ARGS.installer, "/S", limit=120)
            self.assertNotEqual(code, 0, "installed over a running program")
            self.assertEqual(sorted(files_under(install_dir)),
                             sorted(installed))
            for what, path in shortcuts.items():
                self.assertTrue(os.path.isfile(self.unix(path)),
                                "the refused install removed the %s "
                                "shortcut" % what)
            # wine writes its registry files only once idle: asked live.
            self.assertEqual(
                self.wine(s, "reg", "query", "HKLM\\" + UNINSTALL_KEY,
                          limit=60), 0,
                "the refused install removed the uninstall key")
            self.assertIsNone(s.program.poll(), "the program ended")

            s.key(window, "alt+F4")
            code = s.wait_exit(60)
            self.assertEqual(code, 0, "exit code %r; see %s"
                             % (code, s.log_path("program")))
            cache = os.path.join(self.unix(working_dir), "cache_back")
            self.assertTrue(os.path.isdir(cache), "no cache at " + cache)
            self.assertFalse(os.path.exists(
                os.path.join(install_dir, "cache_back")))
            self.settle()

            # Uninstalled silently, as the registry says: nothing of it is
            # left but the user's working folder, and a file the user put
            # into the installation folder.
            with open(os.path.join(install_dir, "notes.txt"), "w") as f:
                f.write("the user's own\n")
            quiet = re.match(r'^"([^"]+)"\s*(.*)$',
                             key["QuietUninstallString"])
            start = time.monotonic()
            code = self.wine(s, quiet.group(1), *quiet.group(2).split(),
                             limit=120)
            self.assertEqual(code, 0, "the uninstaller failed")
            self.settle()
            print("uninstalled in %.0f s" % (time.monotonic() - start),
                  flush=True)
            self.assertEqual(sorted(os.listdir(install_dir)),
                             ["notes.txt"])
            for what, path in shortcuts.items():
                self.assertFalse(os.path.lexists(self.unix(path)),
                                 "the %s shortcut is left" % what)
            machine, user_keys = self.registry()
            self.assertFalse(UNINSTALL_KEY.lower() in machine,
                             "the uninstall key is left")
            self.assertFalse("Pellavine" in user_keys.get(RUN_KEY.lower(), {}),
                             "a Run value is left")
            self.assertTrue(os.path.isdir(cache),
                            "a silent uninstall deleted the user's folder")

            # Uninstalled by a person: asked whether to delete the user's
            # folder, Enter keeps it (No is the default), Y deletes it.
            for key_press, kept in (("Return", True), ("y", False)):
                self.assertEqual(self.wine(s, ARGS.installer, "/S",
                                           limit=300), 0)
                self.settle()
                self.uninstall_by_hand(s, key_press)
                self.assertEqual(os.path.isdir(self.unix(working_dir)), kept,
                                 "after %s to the question" % key_press)
                self.assertFalse(os.path.exists(
                    os.path.join(install_dir, "pellavine.exe")))

    def uninstall_by_hand(self, s, answer):
        """Runs the uninstaller with its windows: confirms, answers the
        question about the user's folder with the key ANSWER, closes."""
        title = "^Pellavine Uninstall"
        s.spawn(WINE.command(INSTALL_DIR + "\\uninstall.exe"), "uninstall",
                env=WINE.env(s.display))
        window = s.wait_window(title, 60)
        self.assertIsNotNone(window, "no uninstaller window")
        s.key(window, "Return")  # the confirmation page's Uninstall
        question = harness.poll(
            lambda: [w for w in s.windows_named(title) if w != window], 60,
            step=0.5)
        s.screenshot("uninstall-question-" + answer)
        self.assertTrue(question, "no question about the user's folder")
        s.key(question[0], answer)
        self.assertTrue(harness.poll(
            lambda: question[0] not in s.windows_named(title), 30),
            "the question stayed")
        # The last page's Close, once the uninstaller has finished.
        def closed():
            if s.windows_named(title):
                s.key(window, "Return")
            return not s.windows_named(title)
        self.assertTrue(harness.poll(closed, 30, step=2),
                        "the uninstaller did not close")
        self.settle()


def main():
    global ARGS, WINE
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--bits", type=int, choices=(32, 64), required=True)
    parser.add_argument("--program", required=True,
                        help="the built pellavine.exe the installer carries")
    parser.add_argument("--library-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--work", required=True,
                        help="a folder of the build, made anew each run: "
                        "the wine prefix and the home folder wine sees")
    parser.add_argument("--artifacts", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.work = os.path.abspath(ARGS.work)
    ARGS.prefix = os.path.join(ARGS.work, "wineprefix")
    WINE = harness.Wine(ARGS.source_dir, ARGS.bits, ARGS.prefix)
    try:
        WINE.check()
        if not harness.in_private_network():
            return harness.reexec_in_private_network()
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                raise harness.Skip(tool + " is not installed")
    except harness.Skip as e:
        print("skipped:", e)
        return harness.SKIP
    if not os.path.isfile(ARGS.installer):
        sys.exit("no installer at %s: build the `installer` target"
                 % ARGS.installer)

    # A fresh prefix, and a home of its own: wine links the user's Desktop
    # and documents to the home folder, and would put menu entries there.
    shutil.rmtree(ARGS.work, ignore_errors=True)
    os.makedirs(os.path.join(ARGS.work, "home"))
    os.environ["HOME"] = os.path.join(ARGS.work, "home")
    os.environ["WINEDLLOVERRIDES"] = "mscoree,mshtml,winemenubuilder.exe="
    start = time.monotonic()
    WINE.prepare_prefix()
    print("testing the %d-bit installer; fresh prefix in %.0f s"
          % (ARGS.bits, time.monotonic() - start), flush=True)
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False,
                            verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
