"""Reads a Windows shell link (.lnk): where it points and what it starts in.

    link = read("Pellavine.lnk")
    link.target, link.working_dir, link.arguments, link.icon

Only the parts a shortcut to a local program has: the header, the target's
ID list (skipped), the link information's local path and the string data.
A file that is not a shell link, or is cut short, raises ValueError."""

import struct
import uuid

HEADER_SIZE = 0x4C
LINK_CLSID = uuid.UUID("00021401-0000-0000-c000-000000000046")

HAS_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
HAS_NAME = 0x04
HAS_RELATIVE_PATH = 0x08
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80

VOLUME_ID_AND_LOCAL_BASE_PATH = 0x01


class Link:
    def __init__(self):
        self.target = None
        self.name = self.relative_path = self.working_dir = None
        self.arguments = self.icon = None


def _unpack(fmt, data, offset):
    size = struct.calcsize(fmt)
    if offset < 0 or offset + size > len(data):
        raise ValueError("shell link cut short")
    return struct.unpack_from(fmt, data, offset)


def _c_string(data, offset, wide):
    """A NUL-terminated string at OFFSET: UTF-16 or the ANSI code page
    (read as Latin-1; the paths here are ASCII)."""
    if wide:
        end = offset
        while True:
            if end + 2 > len(data):
                raise ValueError("unterminated string in the shell link")
            if data[end:end + 2] == b"\0\0":
                return data[offset:end].decode("utf-16-le")
            end += 2
    end = data.find(b"\0", offset)
    if end < 0:
        raise ValueError("unterminated string in the shell link")
    return data[offset:end].decode("latin-1")


def _link_info(data, start):
    size, header_size, flags, _volume, base, _network, suffix = _unpack(
        "<7I", data, start)
    if start + size > len(data):
        raise ValueError("link information cut short")
    if not flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
        return None, start + size
    wide = header_size >= 0x24
    if wide:
        base, suffix = _unpack("<2I", data, start + 28)
    path = _c_string(data, start + base, wide)
    path += _c_string(data, start + suffix, wide)
    return path, start + size


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    size, = _unpack("<I", data, 0)
    if size != HEADER_SIZE or uuid.UUID(bytes_le=data[4:20]) != LINK_CLSID:
        raise ValueError(f"{path} is not a shell link")
    flags, = _unpack("<I", data, 20)
    link = Link()
    offset = HEADER_SIZE
    if flags & HAS_ID_LIST:
        id_list_size, = _unpack("<H", data, offset)
        offset += 2 + id_list_size
    if flags & HAS_LINK_INFO:
        link.target, offset = _link_info(data, offset)
    wide = bool(flags & IS_UNICODE)
    for flag, field in ((HAS_NAME, "name"),
                        (HAS_RELATIVE_PATH, "relative_path"),
                        (HAS_WORKING_DIR, "working_dir"),
                        (HAS_ARGUMENTS, "arguments"),
                        (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count, = _unpack("<H", data, offset)
            length = count * (2 if wide else 1)
            raw = data[offset + 2:offset + 2 + length]
            if len(raw) != length:
                raise ValueError("string data cut short")
            # Wine counts a terminating NUL too; Windows stops there.
            text = raw.decode("utf-16-le" if wide else "latin-1")
            setattr(link, field, text.split("\0", 1)[0])
            offset += 2 + length
    return link
