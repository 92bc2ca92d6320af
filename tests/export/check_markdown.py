#!/usr/bin/env python3
"""Reads the Markdown notes of two exports (the test diary's, and a backup's
whose titles and bodies hold characters that are no text and titles that YAML
would misread) as a reader does: the front matter with PyYAML, the notes
rendered by Python-Markdown and by markdown-it. Every title and body must be
shown as its very text (characters that are no text as [U+XXXX]) with no
link, image or other element made of it; the front matter must hold the day,
the title, the marks and the marks as tags; the title is the note's heading;
attachments are linked where they were written, pictures embedded, each with
the note the diarist wrote shown under it; no file holds a character that is
no text.

usage: check_markdown.py EXPORT_FOLDER HOSTILE_EXPORT_FOLDER EXPECTED_JSON NODE_MODULES
"""
import json
import os
import re
import sys
import urllib.parse

import yaml

from markdown_reading import expected_shown, raw_non_text, render_all, visible, Shown
from tally import Tally


def split_note(text):
    match = re.match(r"---\n(.*?\n)---\n\n(.*)\Z", text, re.S)
    if not match:
        raise ValueError("no front matter")
    return match.group(1), match.group(2)


def main():
    folder, hostile_folder, expected_path, node_modules = sys.argv[1:5]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    tally = Tally()
    check = tally.check

    notes = {}
    for root in (folder, hostile_folder):
        for year in sorted(os.listdir(root)):
            if not year.isdigit():
                continue
            for name in sorted(os.listdir(os.path.join(root, year))):
                with open(os.path.join(root, year, name), "rb") as f:
                    data = f.read().decode("utf-8")  # strict: raises on bytes that are no UTF-8
                check(not raw_non_text(data), f"{name}: written raw: {raw_non_text(data)}")
                notes[name[:-3]] = split_note(data)

    titles = dict(expected["titles"], **expected["hostileTitles"])
    bodies = dict(expected["bodies"], **expected["hostileBodies"])
    days = sorted(titles)
    rendered = render_all([notes[day][1] for day in days], node_modules)

    for day in days:
        front = yaml.safe_load(notes[day][0])
        check(list(front) == ["date", "title", "marks", "tags"], f"{day}: front matter keys {list(front)}")
        check(str(front["date"]) == day, f"{day}: date {front['date']!r}")
        check(front["title"] == visible(titles[day]), f"{day}: title {front['title']!r} is not {titles[day]!r}")
        check(all(isinstance(mark, int) for mark in front["marks"]), f"{day}: marks {front['marks']!r}")
        check(front["tags"] == [f"mark-{mark}" for mark in front["marks"]], f"{day}: tags {front['tags']!r}")

    for renderer, pages in rendered:
        for day, page in zip(days, pages):
            shown = Shown(page)
            check(shown.headings() == [visible(titles[day])],
                  f"{day} ({renderer}): heading {shown.headings()!r}, title {titles[day]!r}")
            if day in bodies:
                check(shown.paragraphs() == expected_shown(bodies[day]),
                      f"{day} ({renderer}): shows {shown.paragraphs()!r}\n    expected {bodies[day]!r}\n    html {page!r}")
            attachment_links = [(tag, a) for tag, a in shown.others
                                if (tag == "img" and a.get("src", "").startswith("../attachments/"))
                                or (tag == "a" and a.get("href", "").startswith("../attachments/"))]
            check(len(attachment_links) == len(shown.others),
                  f"{day} ({renderer}): elements made of diary text {shown.others} in {page!r}")

    # Attachments: linked to their files, pictures embedded, each note under its file.
    for day, pictures, files in ((expected["photoDay"], 2, 1), (expected["mediaDay"], 4, 4)):
        for renderer, pages in rendered:
            shown = Shown(pages[days.index(day)])
            images = [a["src"] for tag, a in shown.others if tag == "img"]
            links = [a["href"] for tag, a in shown.others if tag == "a"]
            check((len(images), len(links)) == (pictures, files), f"{day} ({renderer}): {images} and {links}")
            for url in images + links:
                target = os.path.normpath(os.path.join(folder, day[:4], urllib.parse.unquote(url)))
                check(os.path.isfile(target), f"{day} ({renderer}): {url} leads to no file")
    for renderer, pages in rendered:
        blocks = Shown(pages[days.index(expected["mediaDay"])]).blocks
        shown_captions = [text.split("\n", 1)[1] for tag, text in blocks if "\n" in text]
        wanted = [visible(note) for note in expected["captions"].values() if note]
        check(sorted(shown_captions) == sorted(wanted), f"({renderer}) captions {shown_captions}, not {wanted}")
    check("[絵文字:17]" in notes[expected["photoDay"]][1], "no pictograph placeholder on the photo day")

    return tally.report()


if __name__ == "__main__":
    sys.exit(main())
