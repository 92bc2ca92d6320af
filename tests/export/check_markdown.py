#!/usr/bin/env python3
"""Renders the Markdown notes of an export with a real Markdown renderer
(Python-Markdown) and checks that each tricky body renders as its very text,
that the front matter holds the day, the title and the marks, and that the
attachments are linked where they were written.

usage: check_markdown.py EXPORT_FOLDER EXPECTED_JSON
"""
import html.parser
import json
import os
import re
import sys
import urllib.parse

import markdown


class TextOfParagraphs(html.parser.HTMLParser):
    """The text a reader sees: paragraphs apart by a blank line, <br> a line break."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs = []
        self.current = None
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag == "p":
            self.current = []

    def handle_endtag(self, tag):
        if tag == "p" and self.current is not None:
            self.paragraphs.append("".join(self.current))
            self.current = None

    def handle_data(self, data):
        if self.current is not None:
            self.current.append(data)


def rendered_text(markdown_text):
    page = markdown.markdown(markdown_text)
    parser = TextOfParagraphs()
    parser.feed(page)
    parser.close()
    unexpected = set(parser.tags) - {"p", "br"}
    return "\n\n".join(parser.paragraphs), unexpected, page


def split_note(text):
    match = re.match(r"---\n(.*?)\n---\n\n(.*)\Z", text, re.S)
    if not match:
        raise ValueError("no front matter")
    front = {}
    for line in match.group(1).split("\n"):
        key, _, value = line.partition(": ")
        front[key] = value
    return front, match.group(2)


def main():
    folder, expected_path = sys.argv[1], sys.argv[2]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    failures = []

    for day, body in sorted(expected["bodies"].items()):
        path = os.path.join(folder, day[:4], day + ".md")
        with open(path, encoding="utf-8") as f:
            front, note_body = split_note(f.read())
        text, unexpected, page = rendered_text(note_body)
        if text != body:
            failures.append(f"{day}: rendered {text!r}\n    expected {body!r}\n    html {page!r}")
        if unexpected:
            failures.append(f"{day}: markup {sorted(unexpected)} in {page!r}")
        if front.get("date") != day:
            failures.append(f"{day}: date {front.get('date')!r}")

    for day, title in expected["titles"].items():
        with open(os.path.join(folder, day[:4], day + ".md"), encoding="utf-8") as f:
            front, _ = split_note(f.read())
        if json.loads(front["title"]) != title:
            failures.append(f"{day}: title {front['title']!r} is not {title!r}")
        json.loads(front["marks"])  # a flow sequence of numbers

    day = expected["photoDay"]
    with open(os.path.join(folder, day[:4], day + ".md"), encoding="utf-8") as f:
        _, note_body = split_note(f.read())
    page = markdown.markdown(note_body)
    images = re.findall(r'<img alt="[^"]*" src="([^"]+)"', page)
    links = re.findall(r'<a href="([^"]+)"', page)
    for url in images + links:
        target = os.path.normpath(os.path.join(folder, day[:4], urllib.parse.unquote(url)))
        if not os.path.isfile(target):
            failures.append(f"{day}: {url} leads to no file")
    if len(images) != 2 or len(links) != 1:
        failures.append(f"{day}: {len(images)} images and {len(links)} links in {page!r}")
    if "[絵文字:17]" not in note_body:
        failures.append(f"{day}: no pictograph placeholder in {note_body!r}")

    for failure in failures:
        print("FAIL " + failure)
    checked = len(expected["bodies"]) + len(expected["titles"]) + 1
    print(f"{checked - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
