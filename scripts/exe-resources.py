#!/usr/bin/env python3
"""What a Windows program's resources say of it, read from the file itself as
Explorer reads it: the strings of its version resource, one "version KEY=VALUE"
line each, and the images of its first icon, one "icon SIZE BITS" line each
(SIZE in pixels, BITS a pixel; a PNG image counts as 32).

    scripts/exe-resources.py path/to/zantu.exe
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def sections(pe):
    """(virtual address, virtual size, file offset) of each section."""
    header = struct.unpack_from("<I", pe, 0x3C)[0]
    if pe[header:header + 4] != b"PE\0\0":
        raise SystemExit("not a PE file")
    count, optional_size = struct.unpack_from("<H12xH", pe, header + 6)
    table = header + 24 + optional_size
    for i in range(count):
        size, address, _, offset = struct.unpack_from("<IIII", pe, table + 40 * i + 8)
        yield address, size, offset


def resources(pe):
    """{(type, name): bytes} of the first language of each resource, for the
    resources named by number."""
    header = struct.unpack_from("<I", pe, 0x3C)[0]
    magic = struct.unpack_from("<H", pe, header + 24)[0]
    directories = header + 24 + (96 if magic == 0x10B else 112)
    rsrc_address = struct.unpack_from("<I", pe, directories + 2 * 8)[0]
    places = list(sections(pe))

    def offset_of(address):
        for start, size, offset in places:
            if start <= address < start + size:
                return offset + address - start
        raise SystemExit("address 0x%x in no section" % address)

    base = offset_of(rsrc_address)

    def entries(at):
        named, numbered = struct.unpack_from("<12xHH", pe, base + at)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", pe, base + at + 16 + 8 * i)
            yield ident, target

    found = {}
    for kind, types in entries(0):
        for name, names in entries(types & 0x7FFFFFFF):
            if name & 0x80000000:
                continue
            _, leaf = next(entries(names & 0x7FFFFFFF))
            address, size = struct.unpack_from("<II", pe, base + leaf)
            found[(kind, name)] = pe[offset_of(address):offset_of(address) + size]
    return found


def version_strings(block):
    """The KEY=VALUE pairs under StringFileInfo of a VS_VERSIONINFO."""
    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = block.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:
            end = block.index(b"\0\0", end + 1)
        key = block[at + 6:end].decode("utf-16-le")
        value_at = (end + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        value = block[value_at:value_at + value_size]
        children_at = (value_at + value_size + 3) & ~3
        children = []
        while children_at < at + length:
            child = node(children_at)
            children.append(child)
            children_at = (children_at + child[3] + 3) & ~3
        return key, value if kind == 0 else value.decode("utf-16-le").rstrip("\0"), children, length

    pairs = []
    _, _, children, _ = node(0)
    for key, _, tables, _ in children:
        if key == "StringFileInfo":
            for _, _, strings, _ in tables:
                pairs += [(name, value) for name, value, _, _ in strings]
    return pairs


def main():
    with open(sys.argv[1], "rb") as f:
        pe = f.read()
    found = resources(pe)
    version = [data for (kind, _), data in found.items() if kind == RT_VERSION]
    for key, value in version_strings(version[0]) if version else []:
        print("version %s=%s" % (key, value))
    groups = sorted(name for kind, name in found if kind == RT_GROUP_ICON)
    if groups:
        group = found[(RT_GROUP_ICON, groups[0])]
        count = struct.unpack_from("<H", group, 4)[0]
        for i in range(count):
            _, _, _, _, _, bits, _, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            image = found[(RT_ICON, ident)]
            if image.startswith(b"\x89PNG"):
                size = struct.unpack_from(">I", image, 16)[0]
                bits = 32
            else:
                size = struct.unpack_from("<i", image, 4)[0]
                bits = struct.unpack_from("<H", image, 14)[0]
            print("icon %d %d" % (size, bits))


if __name__ == "__main__":
    main()
