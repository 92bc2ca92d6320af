#!/usr/bin/env python3
"""Reads a Day One export with Python's zipfile and json, independently of
the writer: the archive's members and CRCs, the journal's metadata, one entry
per day with its ids derived from the date, noon in Tokyo, the title and body
as Markdown, the marks as tags, and the photos: their md5 named files holding
the diary's very bytes, referenced from the text.

usage: check_dayone.py EXPORT_FOLDER DIARY_FOLDER EXPECTED_JSON
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import zipfile

import markdown


def main():
    folder, diary, expected_path = sys.argv[1:4]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    failures = []
    checks = 0

    def check(condition, message):
        nonlocal checks
        checks += 1
        if not condition:
            failures.append(message)

    check(sorted(os.listdir(folder)) == ["Pelorin.zip"], f"the output holds {sorted(os.listdir(folder))}")
    path = os.path.join(folder, "Pelorin.zip")
    with zipfile.ZipFile(path) as archive:
        check(archive.testzip() is None, "a member fails its CRC")
        names = archive.namelist()
        journal = json.loads(archive.read("Pelorin.json").decode("utf-8"))
        photos = {name: archive.read(name) for name in names if name.startswith("photos/")}
    check(journal["metadata"]["version"] == "1.0", f"metadata {journal['metadata']}")
    entries = journal["entries"]
    days = sorted(expected["titles"])
    check([e["creationDate"][:10] for e in entries] == days, f"entries {[e['creationDate'] for e in entries]}")

    referenced = set()
    for entry in entries:
        day = entry["creationDate"][:10]
        check(entry["uuid"] == hashlib.md5(f"pelorin:{day}".encode()).hexdigest().upper(), f"{day}: uuid {entry['uuid']}")
        check(entry["creationDate"] == f"{day}T03:00:00Z" == entry["modifiedDate"], f"{day}: dates")
        check(entry["timeZone"] == "Asia/Tokyo", f"{day}: time zone {entry['timeZone']}")
        heading = markdown.markdown(entry["text"].split("\n", 1)[0])
        title = expected["titles"][day]
        check(heading.startswith("<h1>") and json.loads(json.dumps(title)) in heading.replace("&quot;", '"'),
              f"{day}: title line renders {heading!r}")
        check(all(t.startswith("mark-") and t[5:].isdigit() for t in entry["tags"]), f"{day}: tags {entry['tags']}")
        for photo in entry.get("photos", []):
            name = f"photos/{photo['md5']}.{photo['type']}"
            check(name in photos, f"{day}: {name} is not in the archive")
            check(hashlib.md5(photos.get(name, b"")).hexdigest() == photo["md5"], f"{day}: {name} has another md5")
            check(len(photo["identifier"]) == 32 and photo["identifier"] == photo["identifier"].upper(),
                  f"{day}: identifier {photo['identifier']}")
            check(f"![](dayone-moment://{photo['identifier']})" in entry["text"], f"{day}: photo not in the text")
            referenced.add(name)

    day = expected["photoDay"]
    entry = next(e for e in entries if e["creationDate"].startswith(day))
    check([p["orderInEntry"] for p in entry.get("photos", [])] == [0, 1], f"{day}: photos {entry.get('photos')}")
    check([p["type"] for p in entry.get("photos", [])] == ["png", "gif"], f"{day}: photo types")
    with open(os.path.join(diary, day[:4] + day[5:7], expected["photo"]), "rb") as f:
        original = f.read()
    check(hashlib.md5(original).hexdigest() == entry["photos"][0]["md5"], f"{day}: the photo is not the diary's bytes")
    check("[絵文字:17]" in entry["text"], f"{day}: no pictograph placeholder")
    check("memo.txt" in entry["text"], f"{day}: the other attachment is not named")
    check("mark-3" in entry["tags"], f"{day}: tags {entry['tags']}")
    check(set(photos) == referenced, f"photos no entry names: {set(photos) - referenced}")
    if shutil.which("unzip"):
        result = subprocess.run(["unzip", "-t", path], capture_output=True)
        check(result.returncode == 0, f"unzip -t: {result.stdout.decode(errors='replace')}")

    for failure in failures:
        print("FAIL " + failure)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
