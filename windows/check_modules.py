#!/usr/bin/python3
"""check_modules.py MODULE_LIST [GAUGES_DIR]

Checks the 32-bit Windows gauge modules that MODULE_LIST names ("<gauge name>\\t<art folder>"
lines, written by the Windows build), reading each DLL's PE format directly:

  - an i386 DLL for the Windows GUI subsystem;
  - exports exactly Linkage and ImportTable, and through them one gauge of header version 610
    under the file's own name;
  - imports only from KERNEL32, USER32 and DSOUND (DirectSoundCreate by ordinal 1 alone), and from
    msvcrt, the system's C library that the language's own library stands on;
  - every picture and sound the art generator drew for it, as bitmap resources (8 or 24 bits, the
    file's bytes without their file header) and "WAVE" resources under their numbers, and no others;
  - for the panel's gauges, the width and root picture of the gauge table and the sounds of the
    sound table, which the art generator's output is not trusted to carry.

Prints one line per problem, naming the file, and exits 1 when there was any.
"""
import os
import struct
import sys

IMAGE_FILE_MACHINE_I386 = 0x14C
IMAGE_FILE_DLL = 0x2000
PE32_MAGIC = 0x10B
SUBSYSTEM_WINDOWS_GUI = 2
RT_BITMAP = 2

ALLOWED_IMPORTS = {"kernel32.dll", "user32.dll", "dsound.dll", "msvcrt.dll"}

# Gauge name: (width in millimetres, root picture width, height).
GAUGES = {
    "Korvan-Tessal-FO-Overhead-2k-v1s": (140, 1023, 85),
    "Korvan-Tessal-Altimeter-Double-2k-v1sfo": (57, 308, 306),
    "Korvan-Tessal-Captains-Overhead-2k-v1s": (140, 1023, 85),
    "Korvan-Tessal-Engine-Set-2k-v1s": (100, 302, 302),
    "Korvan-Tessal-Fuel-Quantity-2k-v1s": (100, 248, 295),
    "Korvan-ASTRANE-VUVEDAD-2K-v1s": (250, 787, 429),
    "Korvan-Tessal-DME-2k-v1s-BETA4": (100, 488, 394),
    "Korvan-Tessal-Quadrant-2k-v1s": (100, 500, 166),
    "Korvan-Tessal-Combo-Switch-Intro-2k-v1s": (40, 1024, 399),
    "Korvan-Tessal-VOR2-2k-v1s": (68, 306, 306),
    "Korvan-Tessal-Fuel-Tank-Selector-2k-v1s": (100, 150, 100),
    "Korvan-Tessal-VSI-Double-2k-v1sfo": (57, 302, 302),
    "Korvan-Tessal-Gyro-2k-v1s": (57, 118, 124),
    "Korvan-Tessal-Suction-2k-v1s": (100, 302, 302),
    "Korvan-Tessal-Carb-Temp-2k-v1s": (100, 302, 302),
    "Korvan-Tessal-Radio-Altitude-2k-v1s": (100, 154, 154),
    "Korvan-Tessal-Attitude-2k-v1sfo": (100, 302, 302),
    "Korvan-Tessal-Gear-Door-Lights-v1s": (40, 170, 240),
    "Korvan-Tessal-Turn-Coordinator-2k-v1sfo": (100, 302, 302),
    "Korvan-Tessal-Radio-Altitude-2k-v1sfo": (100, 154, 154),
    "Korvan-Tessal-ADF-2k-v1s": (75, 302, 302),
    "ASTRANE.PILOT.AP.SWITCH": (25, 32, 70),
    "Korvan-Tessal-Combo-Switch-2k-v1sfo": (40, 32, 28),
    "Korvan-Tessal-Combo-Switch-2k-v1s": (40, 32, 28),
}

# Gauge name: {sound number: (channels, rate, bits, data bytes)}; gauges not named play none.
_CLICK = (1, 11025, 16, 1534)
_TUNE = (1, 22050, 16, 1712)
_START = (1, 11025, 8, 60310)
_PUMP = (1, 11025, 8, 121885)
_BAR = (1, 11025, 16, 181998)
_SIGN = (1, 8000, 8, 17579)
_TICK = (2, 22050, 8, 628)
SOUNDS = {
    "Korvan-Tessal-Captains-Overhead-2k-v1s":
        {9001: _CLICK, 9201: _CLICK, 9401: _TUNE, 9601: _START, 9801: _PUMP, 9901: _BAR},
    "Korvan-Tessal-FO-Overhead-2k-v1s":
        {9001: _CLICK, 9101: _CLICK, 9201: _TUNE, 9301: _START, 9401: _PUMP, 9501: _BAR, 9601: _SIGN,
         9701: _SIGN},
    "Korvan-Tessal-Fuel-Quantity-2k-v1s": {6001: (1, 22050, 16, 7008)},
    "Korvan-Tessal-DME-2k-v1s-BETA4": {7001: _CLICK},
    "Korvan-Tessal-Combo-Switch-Intro-2k-v1s": {3001: (1, 11025, 16, 92870)},
    "Korvan-Tessal-VOR2-2k-v1s": {7001: _TICK},
    "Korvan-Tessal-Fuel-Tank-Selector-2k-v1s": {3001: _CLICK},
    "Korvan-Tessal-Combo-Switch-2k-v1sfo": {3001: _TICK},
    "Korvan-Tessal-Combo-Switch-2k-v1s": {3001: _TICK},
}


class Bad(Exception):
    """The file cannot be read as a PE image at all."""


class Image:
    """A PE32 file, read through its section table."""

    def __init__(self, data):
        self.data = data
        if self.u16(0) != 0x5A4D:
            raise Bad("no MZ header")
        pe = self.u32(0x3C)
        if self.bytes(pe, 4) != b"PE\0\0":
            raise Bad("no PE signature")
        self.machine, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from(
            "<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = self.u16(optional)
        if self.magic != PE32_MAGIC:
            raise Bad(f"optional header magic 0x{self.magic:x}, not PE32")
        self.image_base = self.u32(optional + 28)
        self.subsystem = self.u16(optional + 68)
        count = self.u32(optional + 92)
        self.directories = [struct.unpack_from("<II", data, optional + 96 + 8 * i) for i in range(min(count, 16))]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((rva, max(vsize, raw_size), raw, raw_size))

    def bytes(self, offset, size):
        if offset < 0 or offset + size > len(self.data):
            raise Bad(f"read of {size} bytes at {offset} beyond the file's end")
        return self.data[offset:offset + size]

    def u16(self, offset):
        return struct.unpack("<H", self.bytes(offset, 2))[0]

    def u32(self, offset):
        return struct.unpack("<I", self.bytes(offset, 4))[0]

    def offset(self, rva):
        for start, size, raw, raw_size in self.sections:
            if start <= rva < start + size:
                if rva - start >= raw_size:
                    raise Bad(f"RVA 0x{rva:x} lies in a section's zero-filled tail")
                return raw + rva - start
        raise Bad(f"RVA 0x{rva:x} lies in no section")

    def at(self, rva, size):
        return self.bytes(self.offset(rva), size)

    def word(self, rva):
        return struct.unpack("<I", self.at(rva, 4))[0]

    def pointer(self, rva):
        """The address stored at rva, as an RVA (0 for a null pointer)."""
        va = self.word(rva)
        return va - self.image_base if va else 0

    def string(self, rva, limit=256):
        raw = self.at(rva, 1)
        out = bytearray()
        while raw != b"\0" and len(out) < limit:
            out += raw
            rva += 1
            raw = self.at(rva, 1)
        return out.decode("latin-1")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def exports(self):
        """{name: rva} and the number of exported addresses."""
        rva, size = self.directory(0)
        if not rva:
            return {}, 0
        functions_count, names_count, functions, names, ordinals = struct.unpack_from("<IIIII", self.at(rva + 20, 20))
        found = {}
        for i in range(names_count):
            name = self.string(self.word(names + 4 * i))
            ordinal = struct.unpack("<H", self.at(ordinals + 2 * i, 2))[0]
            found[name] = self.word(functions + 4 * ordinal)
        return found, functions_count

    def imports(self):
        """[(library, [name or ordinal number])]"""
        rva, _ = self.directory(1)
        out = []
        while rva:
            lookup, _, _, name, first = struct.unpack_from("<IIIII", self.at(rva, 20))
            if not name:
                break
            entries = []
            thunk = lookup or first
            while True:
                value = self.word(thunk)
                if not value:
                    break
                entries.append(value & 0xFFFF if value & 0x80000000 else self.string(value + 2))
                thunk += 4
            out.append((self.string(name), entries))
            rva += 20
        return out

    def resources(self):
        """{(type, number): bytes}; type is a number or a name."""
        root, _ = self.directory(2)
        if not root:
            return {}

        def entries(rva):
            named, numbered = struct.unpack_from("<HH", self.at(rva + 12, 4))
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.at(rva + 16 + 8 * i, 8))
                if key & 0x80000000:
                    at = root + (key & 0x7FFFFFFF)
                    length = struct.unpack("<H", self.at(at, 2))[0]
                    key = self.at(at + 2, 2 * length).decode("utf-16-le")
                yield key, target

        found = {}
        for kind, to_names in entries(root):
            for number, to_languages in entries(root + (to_names & 0x7FFFFFFF)):
                for _, to_data in entries(root + (to_languages & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", self.at(root + to_data, 8))
                    found[(kind, number)] = self.at(data_rva, size)
        return found


def wave_format(riff):
    """(channels, rate, bits, data bytes) of a RIFF WAVE file, or None."""
    if len(riff) < 12 or riff[:4] != b"RIFF" or riff[8:12] != b"WAVE":
        return None
    at, fmt, data = 12, None, None
    while at + 8 <= len(riff):
        chunk, size = riff[at:at + 4], struct.unpack_from("<I", riff, at + 4)[0]
        if chunk == b"fmt " and fmt is None and size >= 16:
            _, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", riff, at + 8)
            fmt = (channels, rate, bits)
        elif chunk == b"data" and data is None:
            data = size
        if fmt and data is not None:
            return fmt + (data,)
        at += 8 + size + (size & 1)
    return None


def bitmap_size(dib):
    width, height = struct.unpack_from("<ii", dib, 4)
    return width, abs(height)


def check_module(path, art_dir):
    name = os.path.basename(path)[:-len(".dll")]
    problems = []
    with open(path, "rb") as f:
        image = Image(f.read())
    if image.machine != IMAGE_FILE_MACHINE_I386:
        problems.append(f"machine 0x{image.machine:x}, not i386 (0x14c)")
    if not image.characteristics & IMAGE_FILE_DLL:
        problems.append("not a DLL")
    if image.subsystem != SUBSYSTEM_WINDOWS_GUI:
        problems.append(f"subsystem {image.subsystem}, not Windows GUI (2)")

    exports, exported_addresses = image.exports()
    if set(exports) != {"Linkage", "ImportTable"} or exported_addresses != 2:
        problems.append(f"exports {sorted(exports)} ({exported_addresses} addresses), not exactly Linkage and ImportTable")

    for library, entries in image.imports():
        if library.lower() not in ALLOWED_IMPORTS:
            problems.append(f"imports from {library}")
        elif library.lower() == "dsound.dll" and entries != [1]:
            problems.append(f"imports {entries} from {library}, not DirectSoundCreate by ordinal 1 alone")

    resources = image.resources()
    expected = {}
    for file in sorted(os.listdir(art_dir)):
        stem, _, ext = file.partition(".")
        kind, _, number = stem.partition("_")
        with open(os.path.join(art_dir, file), "rb") as f:
            content = f.read()
        if kind == "bitmap" and ext == "bmp" and number.endswith("@2x"):
            expected[("BM2X", int(number[:-3]))] = content  # the larger copy is kept as its whole file
        elif kind == "bitmap" and ext == "bmp":
            expected[(RT_BITMAP, int(number))] = content[14:]  # a bitmap resource has no file header
        elif kind == "wave" and ext == "wav":
            expected[("WAVE", int(number))] = content
    for key, content in expected.items():
        label = f"{RESOURCE_LABELS[key[0]]} resource {key[1]}"
        if key not in resources:
            problems.append(f"{label} is missing")
        elif resources[key] != content:
            problems.append(f"{label} differs from the drawn {'sound' if key[0] == 'WAVE' else 'picture'}")
    for key in sorted(set(resources) - set(expected), key=str):
        if key[0] in RESOURCE_LABELS:
            problems.append(f"resource {key} was never drawn")
    for (kind, number), content in resources.items():
        if kind == RT_BITMAP and len(content) >= 16 and struct.unpack_from("<H", content, 14)[0] not in (8, 24):
            problems.append(f"bitmap resource {number} has {struct.unpack_from('<H', content, 14)[0]} bits a pixel")

    if "Linkage" in exports:
        problems += check_gauge(image, exports["Linkage"], name, resources)
    return problems


RESOURCE_LABELS = {RT_BITMAP: "bitmap", "BM2X": "larger bitmap", "WAVE": "wave"}


def check_gauge(image, linkage, name, resources):
    """The gauge that Linkage leads to, against the tables above."""
    problems = []
    if image.word(linkage) != 0x13:
        problems.append(f"module id 0x{image.word(linkage):x}, not 0x13")
    header = image.pointer(linkage + 24)
    if not header or image.word(linkage + 28):
        return problems + ["Linkage does not list exactly one gauge"]
    if image.word(header) != 610:
        problems.append(f"gauge header version {image.word(header)}, not 610")
    gauge_name = image.string(image.pointer(header + 4))
    if gauge_name != name:
        problems.append(f"holds gauge '{gauge_name}', not the file's name")
    if name not in GAUGES:
        return problems
    width_mm, root_width, root_height = GAUGES[name]
    if image.word(header + 44) != width_mm:
        problems.append(f"width {image.word(header + 44)} mm, not {width_mm}")
    try:
        root = image.pointer(image.pointer(header + 8))
        root_picture = image.word(root + 4) & 0xFFFF
    except Bad:
        # An element tree that the module's constructors fill at load time is not in the file: then
        # the root picture's size must at least be among the pictures.
        sizes = {bitmap_size(dib) for (kind, _), dib in resources.items() if kind == RT_BITMAP}
        if (root_width, root_height) not in sizes:
            problems.append(f"no picture is {root_width} x {root_height}, the root picture's size")
        root_picture = None
    if root_picture is not None:
        dib = resources.get((RT_BITMAP, root_picture))
        if dib is None:
            problems.append(f"root picture {root_picture} is missing")
        elif bitmap_size(dib) != (root_width, root_height):
            width, height = bitmap_size(dib)
            problems.append(f"root picture {root_picture} is {width} x {height}, not {root_width} x {root_height}")
    sounds = {number: wave_format(content) for (kind, number), content in resources.items() if kind == "WAVE"}
    wanted = SOUNDS.get(name, {})
    for number, form in sorted(wanted.items()):
        if number not in sounds:
            problems.append(f"sound {number} is missing")
        elif sounds[number] != form:
            problems.append(f"sound {number} is {sounds[number]} (channels, rate, bits, data bytes), not {form}")
    for number in sorted(set(sounds) - set(wanted)):
        problems.append(f"sound {number} is not one of the gauge's")
    return problems


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = 0
    with open(argv[1], encoding="utf-8") as listing:
        listed = [line.rstrip("\n").split("\t") for line in listing if line.strip()]
    for name in sorted(set(GAUGES) - {name for name, _ in listed}):
        print(f"{argv[1]}: gauge {name} is not built")
        problems += 1
    gauges_dir = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(argv[1]), "gauges")
    for name, art_dir in listed:
        path = os.path.join(gauges_dir, name + ".dll")
        try:
            found = check_module(path, art_dir) if os.path.exists(path) else ["does not exist"]
        except Bad as e:
            found = [f"not a readable PE image: {e}"]
        for problem in found:
            print(f"{path}: {problem}")
        problems += len(found)
    print(f"check_modules: {len(listed)} modules, {problems} problems")
    return 1 if problems or not listed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
