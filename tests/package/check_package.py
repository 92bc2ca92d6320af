#!/usr/bin/env python3
"""Checks the Windows zip that scripts/package.sh makes.

Its exact list of files; the guide as Notepad needs it (UTF-8 with a byte order
mark, CR LF throughout, the text of its source); each program's processor and
subsystem read from its PE header; the version resource of each program
(fixed numbers, Japanese and English strings) against the project's version;
and each program's manifest asking to run as the user who starts it.
Programs given with --same are compared byte for byte with the zip's.
"""
import argparse
import re
import struct
import sys
import zipfile

GUIDE = "はじめにお読みください.txt"
MACHINE_AMD64 = 0x8664
MACHINE_I386 = 0x14C
SUBSYSTEM_GUI = 2
SUBSYSTEM_CONSOLE = 3
RT_VERSION = 16
RT_MANIFEST = 24

# name in the zip: (machine, subsystem)
PROGRAMS = {
    "64bit/Pelorin.exe": (MACHINE_AMD64, SUBSYSTEM_GUI),
    "32bit/Pelorin.exe": (MACHINE_I386, SUBSYSTEM_GUI),
    "64bit/PelorinExport.exe": (MACHINE_AMD64, SUBSYSTEM_GUI),
    "32bit/PelorinExport.exe": (MACHINE_I386, SUBSYSTEM_GUI),
    "64bit/command-line/pelorin.exe": (MACHINE_AMD64, SUBSYSTEM_CONSOLE),
    "32bit/command-line/pelorin.exe": (MACHINE_I386, SUBSYSTEM_CONSOLE),
}
TRANSLATIONS = [(0x0411, 1200), (0x0409, 1200)]

failures = 0


def check(condition, what):
    global failures
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures += 1
    return condition


class PeImage:
    """The parts of a PE file the checks read: header fields and resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("RVA 0x%x is in no section" % rva)

    def resources(self, type_id):
        """Every resource of a type: (name id, language, bytes)."""
        if self.resource_rva == 0:
            return []
        root = self.offset(self.resource_rva)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, root + directory + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, root + directory + 16 + 8 * i)
                yield name, target

        found = []
        for type_name, names in entries(0):
            if type_name != type_id or not names & 0x80000000:
                continue
            for name, languages in entries(names & 0x7FFFFFFF):
                for language, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, root + leaf)
                    start = self.offset(rva)
                    found.append((name, language, self.data[start:start + size]))
        return found


def parse_version_node(data, at=0):
    """One node of a VS_VERSIONINFO tree: (key, value, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_start = at + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = (key_end + 2 + 3) & ~3
    if kind == 1:  # text, value_length counts characters with the terminator
        raw = data[value_start:value_start + 2 * value_length]
        value = raw.decode("utf-16-le").split("\0", 1)[0]
        value_end = value_start + 2 * value_length
    else:
        value = data[value_start:value_start + value_length]
        value_end = value_start + value_length
    children = []
    child = (value_end + 3) & ~3
    while child < end:
        node = parse_version_node(data, child)
        children.append(node)
        child = (child + struct.unpack_from("<H", data, child)[0] + 3) & ~3
    return key, value, children


def check_version_resource(name, image, version):
    numbers = [int(part) for part in version.split(".")] + [0] * 4
    expected_ms = (numbers[0] << 16) | numbers[1]
    expected_ls = (numbers[2] << 16) | numbers[3]
    resources = image.resources(RT_VERSION)
    if not check(len(resources) == 1, "%s: one version resource" % name):
        return
    key, fixed, children = parse_version_node(resources[0][2])
    check(key == "VS_VERSION_INFO", "%s: VS_VERSION_INFO" % name)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    check(signature == 0xFEEF04BD, "%s: fixed file info" % name)
    check((file_ms, file_ls, product_ms, product_ls) == (expected_ms, expected_ls, expected_ms, expected_ls),
          "%s: file and product version numbers %s" % (name, version))
    blocks = {child[0]: child for child in children}
    strings = {table[0]: {item[0]: item[1] for item in table[2]} for table in blocks.get("StringFileInfo", ("", b"", []))[2]}
    for language, codepage in TRANSLATIONS:
        table = strings.get("%04x%04x" % (language, codepage), {})
        check(table.get("FileVersion") == version and table.get("ProductVersion") == version,
              "%s: %04x/%d FileVersion and ProductVersion %s (got %r, %r)"
              % (name, language, codepage, version, table.get("FileVersion"), table.get("ProductVersion")))
        check(table.get("ProductName") == "Pelorin" and bool(table.get("FileDescription")),
              "%s: %04x/%d product name and description (%r)" % (name, language, codepage, table.get("FileDescription")))
    japanese = strings.get("041104b0", {}).get("FileDescription", "")
    check(any("\u3040" <= c <= "\u30ff" for c in japanese), "%s: the Japanese description is in Japanese" % name)
    variables = {item[0]: item[1] for item in blocks.get("VarFileInfo", ("", b"", []))[2]}
    translation = variables.get("Translation", b"")
    pairs = [struct.unpack_from("<HH", translation, i) for i in range(0, len(translation) - 3, 4)]
    check(pairs == TRANSLATIONS, "%s: translations Japanese and English, code page 1200 (%r)" % (name, pairs))


def check_manifest(name, image):
    """Without a requested execution level, 32-bit Windows would send the
    program's writes under Program Files to the virtual store."""
    manifests = image.resources(RT_MANIFEST)
    if not check(len(manifests) == 1, "%s: one manifest" % name):
        return
    text = manifests[0][2].decode("utf-8", "replace")
    check(re.search(r'<requestedExecutionLevel\s+level="asInvoker"\s+uiAccess="false"\s*/>', text) is not None,
          "%s: the manifest asks to run as the invoker" % name)


def check_guide(text, source_path, version):
    check(text.startswith(b"\xef\xbb\xbf"), "guide: starts with the UTF-8 byte order mark")
    body = text[3:]
    lines = body.split(b"\r\n")
    check(body.endswith(b"\r\n") and all(b"\n" not in line and b"\r" not in line for line in lines),
          "guide: every line ends in CR LF, no bare CR or LF (%d lines)" % (len(lines) - 1))
    try:
        decoded = body.decode("utf-8")
    except UnicodeDecodeError as error:
        check(False, "guide: UTF-8 (%s)" % error)
        return
    with open(source_path, "rb") as source:
        original = source.read().decode("utf-8")
    check(decoded == original.replace("\n", "\r\n"), "guide: the text of %s" % source_path)
    title = decoded.split("\r\n", 1)[0]
    check(title.startswith("Pelorin %s（" % version), "guide: its title names version %s (%r)" % (version, title))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zip")
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("--guide", required=True, help="the guide's source in the repository")
    parser.add_argument("--same", nargs=2, action="append", default=[], metavar=("NAME", "FILE"),
                        help="a program in the zip that must be this built file")
    arguments = parser.parse_args()

    try:
        archive = zipfile.ZipFile(arguments.zip)
    except (OSError, zipfile.BadZipFile) as error:
        print("FAIL %s: %s (scripts/package.sh makes it)" % (arguments.zip, error))
        return 1
    with archive:
        check(arguments.zip.endswith("Pelorin-%s-windows.zip" % arguments.version),
              "the zip is named for version %s" % arguments.version)
        names = sorted(archive.namelist())
        check(names == sorted(list(PROGRAMS) + [GUIDE]), "the zip holds exactly %s" % ", ".join(names))
        check(archive.testzip() is None, "every entry's CRC is right")
        for info in archive.infolist():
            if not info.filename.isascii():
                check(info.flag_bits & 0x800 != 0, "%s: the name is marked UTF-8" % info.filename)
        if GUIDE in names:
            check_guide(archive.read(GUIDE), arguments.guide, arguments.version)
        for name, (machine, subsystem) in PROGRAMS.items():
            if name not in names:
                continue
            data = archive.read(name)
            try:
                image = PeImage(data)
            except (ValueError, struct.error) as error:
                check(False, "%s: a PE file (%s)" % (name, error))
                continue
            check(image.machine == machine, "%s: machine 0x%x (found 0x%x)" % (name, machine, image.machine))
            check(image.subsystem == subsystem,
                  "%s: subsystem %d (found %d)" % (name, subsystem, image.subsystem))
            check_version_resource(name, image, arguments.version)
            check_manifest(name, image)
        for name, path in arguments.same:
            with open(path, "rb") as built:
                check(name in names and archive.read(name) == built.read(), "%s is %s" % (name, path))
    print("%s: %d failure(s)" % ("PASSED" if failures == 0 else "FAILED", failures))
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
