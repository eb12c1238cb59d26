#!/usr/bin/python3
"""Checks the built installer from the file itself, on any machine:

    check_installer.py --installer SETUP.exe --version X.Y.Z --bits 32|64
                       --program pellavine.exe --library-dir DIR

- what it installs, listed and unpacked by 7-Zip (`7zz`, which reads NSIS
  installers): pellavine.exe and every file of the library folder DIR, each
  byte for byte as built, the uninstaller, the NSIS plug-ins it runs from
  its temporary folder, and nothing else;
- its header: a Windows program of the expected width;
- its version resource: version X.Y.Z, with the product's name and the
  installer's file name, as tests/exe/check_exe.py reads the program's;
- its icon: the program's (one 128x128 image at 32 bits per pixel).

Exit code 0 when everything holds, 1 with one line per finding otherwise.
"""

import argparse
import filecmp
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2]
                       / "tests" / "exe"))
import check_exe  # noqa: E402

# What the installer carries besides the program and the library: its
# uninstaller (written at install time from the installer's own stub) and
# the plug-ins it unpacks into its temporary folder while it runs.
UNINSTALLER = "uninstall.exe"
PLUGINS = {"$PLUGINSDIR/System.dll", "$PLUGINSDIR/UserInfo.dll"}
MACHINES = {32: 0x14C, 64: 0x8664}


def listing(installer):
    """{path: size or None} of the installer's entries, as 7-Zip lists
    them (relative to the installation folder)."""
    out = subprocess.run(["7zz", "l", "-slt", installer], capture_output=True,
                         text=True, timeout=120, check=True).stdout
    entries, path = {}, None
    # The archive's own properties come before the line of dashes.
    for line in out.split("----------", 1)[1].splitlines():
        key, _, value = line.partition(" = ")
        if key == "Path":
            path = value
            entries[path] = None
        elif key == "Size" and path is not None:
            entries[path] = int(value) if value else None
    return entries


def library_files(folder):
    root = pathlib.Path(folder)
    return {p.relative_to(root).as_posix(): p
            for p in sorted(root.rglob("*")) if p.is_file()}


def check_contents(args, errors):
    expected = {"pellavine.exe": pathlib.Path(args.program)}
    expected.update(library_files(args.library_dir))
    entries = listing(args.installer)
    for path in sorted(set(expected) - set(entries)):
        errors.append(f"contents: {path} is missing")
    extra = set(entries) - set(expected) - PLUGINS - {UNINSTALLER}
    for path in sorted(extra):
        errors.append(f"contents: {path} is not expected")
    for path in sorted(({UNINSTALLER} | PLUGINS) - set(entries)):
        errors.append(f"contents: {path} is missing")
    with tempfile.TemporaryDirectory() as unpacked:
        subprocess.run(["7zz", "x", "-y", "-o" + unpacked, args.installer]
                       + sorted(set(expected) & set(entries)),
                       capture_output=True, timeout=300, check=True)
        for path, source in sorted(expected.items()):
            copy = os.path.join(unpacked, path)
            if path in entries and not (os.path.isfile(copy) and
                                        filecmp.cmp(copy, source,
                                                    shallow=False)):
                errors.append(f"contents: {path} differs from {source}")


def check_executable(args, errors):
    data = pathlib.Path(args.installer).read_bytes()
    try:
        pe = check_exe.parse(data)
    except check_exe.pefile.PEFormatError as e:
        errors.append(f"not a PE file: {e}")
        return
    if pe.FILE_HEADER.Machine != MACHINES[args.bits]:
        errors.append(f"header: machine {pe.FILE_HEADER.Machine:#x}, want "
                      f"{MACHINES[args.bits]:#x} for {args.bits} bits")
    check_exe.check_version(pe, args.version, {
        "ProductName": "Pellavine", "CompanyName": None,
        "FileDescription": None, "LegalCopyright": None,
        "OriginalFilename": os.path.basename(args.installer)}, errors)
    check_exe.check_icon(pe, errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--bits", type=int, choices=sorted(MACHINES),
                        required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--library-dir", required=True)
    args = parser.parse_args()
    if shutil.which("7zz") is None:
        sys.exit("check_installer: 7zz is missing: install Debian's 7zip "
                 "(scripts/setup does)")
    if not os.path.isfile(args.installer):
        sys.exit(f"check_installer: no installer at {args.installer}: build "
                 "the `installer` target")
    errors = []
    check_contents(args, errors)
    check_executable(args, errors)
    for e in errors:
        print(f"{args.installer}: {e}")
    if not errors:
        print(f"{args.installer}: contents, header, version {args.version} "
              "and icon as specified")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
