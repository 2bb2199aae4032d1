#!/usr/bin/python3
"""check_modules_test.py MODULE_LIST GAUGES_DIR

The checker's own test: broken copies of one built module (the VOR indicator, which carries
bitmaps and a sound), each with one fault written into its bytes, must each be refused for that
fault; the module as built must pass.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_modules  # noqa: E402

GAUGE = "Korvan-Tessal-VOR2-2k-v1s"


def pe_offset(data):
    return struct.unpack_from("<I", data, 0x3C)[0]


def set_machine(data):
    struct.pack_into("<H", data, pe_offset(data) + 4, 0x8664)


def set_subsystem(data):
    struct.pack_into("<H", data, pe_offset(data) + 24 + 68, 3)


def rename(old, new):
    def patch(data):
        at = data.find(old)
        assert at >= 0, old
        data[at:at + len(new)] = new
    return patch


def resource_entry(data, kind, number):
    """File offset of the directory entry of resource (kind, number), by walking the tree."""
    image = check_modules.Image(bytes(data))
    root = image.directory(2)[0]

    def find(rva, key):
        named, numbered = struct.unpack_from("<HH", image.at(rva + 12, 4))
        for i in range(named, named + numbered):
            entry = rva + 16 + 8 * i
            if struct.unpack_from("<I", image.at(entry, 4))[0] == key:
                return entry, struct.unpack_from("<I", image.at(entry + 4, 4))[0] & 0x7FFFFFFF
        if isinstance(key, str):  # a named type
            for i in range(named):
                entry = rva + 16 + 8 * i
                name_at = root + (struct.unpack_from("<I", image.at(entry, 4))[0] & 0x7FFFFFFF)
                length = struct.unpack_from("<H", image.at(name_at, 2))[0]
                if image.at(name_at + 2, 2 * length).decode("utf-16-le") == key:
                    return entry, struct.unpack_from("<I", image.at(entry + 4, 4))[0] & 0x7FFFFFFF
        raise KeyError(key)

    _, names = find(root, kind)
    entry, languages = find(root + names, number)
    _, data_entry = find_first(image, root + languages)
    data_rva = struct.unpack_from("<I", image.at(root + data_entry, 4))[0]
    return image.offset(entry), image.offset(data_rva)


def find_first(image, rva):
    entry = rva + 16
    return entry, struct.unpack_from("<I", image.at(entry + 4, 4))[0]


def renumber_bitmap(number):
    def patch(data):
        entry, _ = resource_entry(data, check_modules.RT_BITMAP, number)
        struct.pack_into("<I", data, entry, 60000)
    return patch


def widen_bitmap(number):
    def patch(data):
        _, bytes_at = resource_entry(data, check_modules.RT_BITMAP, number)
        width = struct.unpack_from("<i", data, bytes_at + 4)[0]
        struct.pack_into("<i", data, bytes_at + 4, width + 1)
    return patch


def slow_wave(number):
    def patch(data):
        _, bytes_at = resource_entry(data, "WAVE", number)
        fmt = data.find(b"fmt ", bytes_at)
        rate = struct.unpack_from("<I", data, fmt + 12)[0]
        struct.pack_into("<I", data, fmt + 12, rate // 2)
    return patch


def root_picture(data):
    image = check_modules.Image(bytes(data))
    exports, _ = image.exports()
    header = image.pointer(exports["Linkage"] + 24)
    return image.word(image.pointer(image.pointer(header + 8)) + 4) & 0xFFFF


def main(argv):
    with open(argv[1], encoding="utf-8") as listing:
        art_dir = dict(line.rstrip("\n").split("\t") for line in listing if line.strip())[GAUGE]
    path = os.path.join(argv[2], GAUGE + ".dll")
    with open(path, "rb") as f:
        built = bytearray(f.read())
    root = root_picture(built)
    cases = [
        ("as built", None, None),
        ("64-bit machine", set_machine, "machine 0x8664, not i386"),
        ("console subsystem", set_subsystem, "subsystem 3, not Windows GUI"),
        ("a third name exported", rename(b"Linkage\0", b"Linkagf\0"), "not exactly Linkage and ImportTable"),
        ("an import from another library", rename(b"USER32.dll", b"USEQ32.dll"), "imports from USEQ32.dll"),
        ("a bitmap under another number", renumber_bitmap(root), f"bitmap resource {root} is missing"),
        ("a bitmap one pixel wider", widen_bitmap(root), f"root picture {root} is"),
        ("a sound at half its rate", slow_wave(7001), "sound 7001 is (2, 11025, 8, 628)"),
    ]
    work = os.path.join(os.path.dirname(os.path.abspath(argv[1])), "checker_test")
    os.makedirs(work, exist_ok=True)
    failures = 0
    for name, patch, expected in cases:
        data = bytearray(built)
        if patch:
            patch(data)
        copy = os.path.join(work, GAUGE + ".dll")
        with open(copy, "wb") as f:
            f.write(data)
        problems = check_modules.check_module(copy, art_dir)
        ok = not problems if expected is None else any(expected in p for p in problems)
        print(f"{'ok  ' if ok else 'FAIL'} {name}: {problems if problems else 'no problems'}")
        failures += not ok
    print(f"check_modules_test: {len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
