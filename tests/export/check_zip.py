#!/usr/bin/env python3
"""Reads archives that the zip writer made with Python's zipfile (and unzip
-t where installed): every member's name (UTF-8 flag), bytes and CRC-32, in
a classic archive and in one that takes ZIP64 records throughout.

usage: check_zip.py CLASSIC.zip ZIP64.zip
"""
import shutil
import subprocess
import sys
import zipfile

MEMBERS = {"empty.txt": 0, "写真/ひまわり.png": 70000, "pattern.bin": 3 * 1024 * 1024 + 17, "stored-empty": 0}


def pattern(size):
    return bytes((i * 7 + 3) % 251 for i in range(size))


def check(path, zip64, failures):
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad is not None:
            failures.append(f"{path}: {bad} fails its CRC")
        infos = archive.infolist()
        names = [info.filename for info in infos]
        if names != list(MEMBERS):
            failures.append(f"{path}: members {names}")
        for info in infos:
            if not info.flag_bits & 0x800:
                failures.append(f"{path}: {info.filename} has no UTF-8 flag")
            if archive.read(info) != pattern(MEMBERS.get(info.filename, -1)):
                failures.append(f"{path}: {info.filename} holds other bytes")
        extras = [info.extra for info in infos]
        has_zip64 = any(extra[:2] == b"\x01\x00" for extra in extras)
        if has_zip64 != zip64:
            failures.append(f"{path}: ZIP64 extra fields {'missing' if zip64 else 'present'}")
    with open(path, "rb") as f:
        data = f.read()
    if (b"PK\x06\x06" in data[-200:]) != zip64:
        failures.append(f"{path}: ZIP64 end record {'missing' if zip64 else 'present'}")
    if shutil.which("unzip"):
        result = subprocess.run(["unzip", "-t", path], capture_output=True)
        if result.returncode != 0:
            failures.append(f"{path}: unzip -t says {result.stdout.decode(errors='replace')}")


def main():
    failures = []
    check(sys.argv[1], False, failures)
    check(sys.argv[2], True, failures)
    for failure in failures:
        print("FAIL " + failure)
    print(f"{2 - len(set(f.split(':')[0] for f in failures))} passed, {len(set(f.split(':')[0] for f in failures))} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
