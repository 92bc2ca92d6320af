#!/usr/bin/env python3
"""Reads a Day One export with Python's zipfile and json, independently of
the writer, as Day One's importers read it: the journal against the schema of
the fields they read (dayone_journal.schema.json); the archive's members and
CRCs; one entry per day with ids derived from the date, on its own day in
Tokyo and in every zone from UTC-10 to UTC+11, all day; the title as a
heading and the body as their very text, rendered by Python-Markdown and
markdown-it; the marks as tags; every medium in the folder of its kind,
named by the md5 of its bytes and referenced from the text; BMP pictures as
PNG of the same pixels (read by ImageMagick), videos, sound and PDF as the
diary's very bytes, each note under its medium; what Day One has no kind for
named in the text and in the summary.

usage: check_dayone.py EXPORT_FOLDER DIARY_FOLDER EXPECTED_JSON SUMMARY_JSON NODE_MODULES
"""
import datetime
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import jsonschema

from markdown_reading import HERE, Shown, expected_shown, render_all, visible
from tally import Tally

FOLDERS = {"photos": "photos", "videos": "videos", "audios": "audios", "pdfAttachments": "pdfs"}
MOMENTS = {"photos": "dayone-moment://", "videos": "dayone-moment:/video/", "audios": "dayone-moment:/audio/",
           "pdfAttachments": "dayone-moment:/pdfAttachment/"}


def same_pixels(first, second):
    """ImageMagick's count of the pixels that differ is 0."""
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True)
    return result.returncode == 0 and result.stderr.strip() in (b"0", b"0 (0)")


def main():
    folder, diary, expected_path, summary_path, node_modules = sys.argv[1:6]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    with open(summary_path, encoding="utf-8") as f:
        summary = json.load(f)
    with open(os.path.join(HERE, "dayone_journal.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    tally = Tally()
    check = tally.check

    check(sorted(os.listdir(folder)) == ["Pelorin.zip"], f"the output holds {sorted(os.listdir(folder))}")
    path = os.path.join(folder, "Pelorin.zip")
    with zipfile.ZipFile(path) as archive:
        check(archive.testzip() is None, "a member fails its CRC")
        journal = json.loads(archive.read("Pelorin.json").decode("utf-8"))
        members = {name: archive.read(name) for name in archive.namelist() if name != "Pelorin.json"}
    errors = [f"{list(error.absolute_path)}: {error.message}" for error in
              jsonschema.Draft7Validator(schema).iter_errors(journal)]
    check(not errors, f"the journal does not hold what importers read: {errors[:5]}")
    entries = journal["entries"]
    days = sorted(expected["titles"])
    check([e["creationDate"][:10] for e in entries] == days, f"entries {[e['creationDate'] for e in entries]}")
    by_day = {e["creationDate"][:10]: e for e in entries}

    referenced = set()
    for day, entry in by_day.items():
        check(entry["uuid"] == hashlib.md5(f"pelorin:{day}".encode()).hexdigest().upper(), f"{day}: uuid")
        check(entry["creationDate"] == entry["modifiedDate"], f"{day}: dates")
        moment = datetime.datetime.strptime(entry["creationDate"], "%Y-%m-%dT%H:%M:%SZ").replace(
            tzinfo=datetime.timezone.utc)
        wrong = [hours for hours in range(-10, 12)
                 if moment.astimezone(datetime.timezone(datetime.timedelta(hours=hours))).date().isoformat() != day]
        check(not wrong, f"{day}: {entry['creationDate']} is another day at UTC{wrong}")
        check(entry["timeZone"] == "Asia/Tokyo" and entry["isAllDay"] is True, f"{day}: time zone, all day")
        check(all(t.startswith("mark-") and t[5:].lstrip("-").isdigit() for t in entry["tags"]), f"{day}: tags")
        order = []
        for key, media in ((k, entry.get(k, [])) for k in FOLDERS):
            for medium in media:
                name = f"{FOLDERS[key]}/{medium['md5']}.{medium['type']}"
                check(name in members, f"{day}: {name} is not in the archive")
                check(hashlib.md5(members.get(name, b"")).hexdigest() == medium["md5"], f"{day}: {name} md5")
                check(medium["fileSize"] == len(members.get(name, b"")), f"{day}: {name} fileSize")
                check(f"![]({MOMENTS[key]}{medium['identifier']})" in entry["text"], f"{day}: {name} not in the text")
                referenced.add(name)
                order.append(medium["orderInEntry"])
        check(sorted(order) == list(range(len(order))), f"{day}: orderInEntry {order}")
    check(set(members) == referenced, f"media no entry names: {set(members) - referenced}")
    check(all(name.split("/")[0] in FOLDERS.values() for name in members), f"members {sorted(members)}")

    # The title and the tricky bodies as the two renderers show them.
    texts = [by_day[day]["text"] for day in days]
    for renderer, pages in render_all(texts, node_modules):
        for day, page in zip(days, pages):
            shown = Shown(page)
            check(shown.headings() == [visible(expected["titles"][day])], f"{day} ({renderer}): {shown.headings()}")
            moments = [a.get("src", "") for tag, a in shown.others if tag == "img"]
            check(len(moments) == len(shown.others) and all(src.startswith("dayone-moment:") for src in moments),
                  f"{day} ({renderer}): elements made of diary text {shown.others}")
            if day in expected["bodies"]:
                check(shown.paragraphs() == expected_shown(expected["bodies"][day]),
                      f"{day} ({renderer}): shows {shown.paragraphs()!r}, not {expected['bodies'][day]!r}")
            if day == expected["mediaDay"]:
                captions = [text.split("\n", 1)[1] for tag, text in shown.blocks if "\n" in text]
                wanted = [visible(note) for note in expected["captions"].values() if note]
                check(sorted(captions) == sorted(wanted), f"{day} ({renderer}): captions {captions}, not {wanted}")

    # Each kind of attachment, from the diary's own files.
    day = expected["mediaDay"]
    entry = by_day[day]
    month = os.path.join(diary, day[:4] + day[5:7])

    def original(name):
        with open(os.path.join(month, name), "rb") as f:
            return f.read()

    def member(key, index):
        medium = entry.get(key, [])[index]
        return members[f"{FOLDERS[key]}/{medium['md5']}.{medium['type']}"]

    check([p["type"] for p in entry.get("photos", [])] == ["png"] * 3, f"{day}: photos {entry.get('photos')}")
    with tempfile.TemporaryDirectory() as scratch:
        for index, name in enumerate(["window.bmp", "palette.BMP", "mono.bmp"]):
            png = os.path.join(scratch, f"{index}.png")
            with open(png, "wb") as f:
                f.write(member("photos", index))
            check(member("photos", index)[:8] == b"\x89PNG\r\n\x1a\n", f"{day}: {name} is no PNG")
            check(same_pixels(os.path.join(month, name), png), f"{day}: {name} and its PNG differ")
    check(member("videos", 0) == original("clip.mp4"), f"{day}: the video is not the diary's bytes")
    check(member("audios", 0) == original("voice.mp3"), f"{day}: the sound is not the diary's bytes")
    check(entry["audios"][0]["format"] == "mp3", f"{day}: audio {entry['audios']}")
    check(member("pdfAttachments", 0) == original("report.pdf"), f"{day}: the PDF is not the diary's bytes")
    check(entry["pdfAttachments"][0].get("pdfName") == "report", f"{day}: PDF {entry['pdfAttachments']}")
    for name in ("rle.bmp", "list.txt"):
        check(f"添付: {name}" in entry["text"], f"{day}: {name} is not named in the text")
    named = {(n["day"], n["name"]): n["reason"] for n in summary["namedOnly"]}
    check(named.get((day, "rle.bmp")) == "notConverted" and named.get((day, "list.txt")) == "noKind",
          f"named only: {summary['namedOnly']}")

    photo_day = by_day[expected["photoDay"]]
    check([p["type"] for p in photo_day.get("photos", [])] == ["png", "gif"], f"photo day: {photo_day.get('photos')}")
    with open(os.path.join(diary, expected["photoDay"][:4] + expected["photoDay"][5:7], expected["photo"]), "rb") as f:
        check(hashlib.md5(f.read()).hexdigest() == photo_day["photos"][0]["md5"], "the photo is not the diary's bytes")
    check("[絵文字:17]" in photo_day["text"] and "mark-3" in photo_day["tags"], "photo day: pictograph, tags")
    if shutil.which("unzip"):
        result = subprocess.run(["unzip", "-t", path], capture_output=True)
        check(result.returncode == 0, f"unzip -t: {result.stdout.decode(errors='replace')}")

    return tally.report()


if __name__ == "__main__":
    sys.exit(main())
