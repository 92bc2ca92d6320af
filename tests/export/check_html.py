#!/usr/bin/env python3
"""Opens an HTML export in headless Chromium and checks what a reader sees
after the pages' scripts ran: the front page lists the months and links every
day, a day page shows its title, marks, decorated body, its pictures loaded
(naturalWidth > 0, written into the page by its script) and the same day of
other years, every tricky body reads as its very text, and a search from the
front page finds the day whose body holds the word.

usage: check_html.py CHROMIUM EXPORT_FOLDER EXPECTED_JSON
"""
import html.parser
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

from tally import Tally


def dump_dom(chromium, url, profile):
    command = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
               "--user-data-dir=" + profile, "--virtual-time-budget=10000", "--dump-dom", url]
    result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError(f"chromium failed on {url}: {result.stderr.decode(errors='replace')[-2000:]}")
    return result.stdout.decode("utf-8")


class Elements(html.parser.HTMLParser):
    """The text of the elements with the given ids or classes, <br> as a line break."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.texts = {}
        self.attributes = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.attributes.append((tag, attrs))
        keys = [tag]
        if "id" in attrs:
            keys.append("#" + attrs["id"])
        for name in (attrs.get("class") or "").split():
            keys.append("." + name)
        if tag == "br":
            self.handle_data("\n")
            return
        if tag in ("img", "meta", "link", "input"):
            return
        self.stack.append(keys)
        for key in keys:
            self.texts.setdefault(key, []).append("")

    def handle_endtag(self, tag):
        if tag in ("br", "img", "meta", "link", "input"):
            return
        if self.stack:
            self.stack.pop()

    def handle_data(self, data):
        for keys in self.stack:
            for key in keys:
                self.texts[key][-1] += data

    def text(self, key):
        return self.texts.get(key, [None])[0]


def parse(dom):
    parser = Elements()
    parser.feed(dom)
    parser.close()
    return parser


def main():
    chromium, folder, expected_path = sys.argv[1:4]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    folder = os.path.abspath(folder)
    tally = Tally()
    check = tally.check

    with tempfile.TemporaryDirectory() as profile:
        index_url = "file://" + urllib.parse.quote(os.path.join(folder, "index.html"))

        front = parse(dump_dom(chromium, index_url, profile))
        days = sorted(expected["titles"])
        for day in days:
            check(front.text("#m" + day[:7]) is not None, f"front page: no calendar of {day[:7]}")
            links = [a for tag, a in front.attributes if tag == "a" and a.get("href") == f"{day[:4]}/{day}.html"]
            check(len(links) == 1, f"front page: {len(links)} links to {day}")
        check(f"{len(days)}日分" in (front.text(".site") or ""), "front page: the number of days is not shown")

        day = expected["photoDay"]
        page = parse(dump_dom(chromium, "file://" + urllib.parse.quote(os.path.join(folder, day[:4], day + ".html")), profile))
        check(page.text(".title") == expected["titles"][day], f"{day}: title {page.text('.title')!r}")
        check("2024年1月2日（火）" in (page.text("time") or ""), f"{day}: date {page.text('time')!r}")
        figures = [a for tag, a in page.attributes if tag == "figure"]
        sizes = [a.get("data-size") for a in figures]
        width = expected["photoWidth"]
        check(any(size and size.startswith(f"{width}x") for size in sizes),
              f"{day}: the photo did not load (sizes {sizes})")
        check(all(size and not size.startswith("0x") for size in sizes), f"{day}: a picture did not load: {sizes}")
        pictographs = [a.get("data-code") for tag, a in page.attributes if "pictograph" in (a.get("class") or "")]
        check(pictographs == ["17", "99"], f"{day}: pictographs {pictographs}")
        decorated = [a.get("class") for tag, a in page.attributes if tag == "span" and (a.get("class") or "").startswith("a")]
        check(decorated == ["a3", "a11"], f"{day}: decorations {decorated}")
        past_links = [a.get("href") for tag, a in page.attributes if tag == "a" and a.get("href", "").startswith("../") and a.get("href") != "../index.html"]
        for past in expected["past"][day]:
            check(f"../{past[:4]}/{past}.html" in past_links, f"{day}: the past day {past} is not linked")
        stylesheets = [(a.get("href"), a.get("media")) for tag, a in page.attributes if tag == "link"]
        check(("../print.css", "print") in stylesheets, f"{day}: no print stylesheet: {stylesheets}")

        # Every tricky body as written; those with tags and references also as the browser reads them.
        for day, body in sorted(expected["bodies"].items()):
            path = os.path.join(folder, day[:4], day + ".html")
            with open(path, encoding="utf-8") as f:
                page = parse(f.read())
            check(page.text(".body") == body, f"{day}: body reads {page.text('.body')!r}, not {body!r}")
            if "<" in body or "&" in body:
                page = parse(dump_dom(chromium, "file://" + urllib.parse.quote(path), profile))
                check(page.text(".body") == body, f"{day} in the browser: body reads {page.text('.body')!r}")

        word = expected["searchWord"]
        results = parse(dump_dom(chromium, index_url + "?q=" + urllib.parse.quote(word), profile))
        found = [a.get("href") for tag, a in results.attributes if tag == "a" and a.get("href", "").endswith(".html") and results.text("#results")]
        target = expected["searchDay"]
        text = results.text("#results") or ""
        check("1日" in text and word in text, f"search for {word}: results read {text!r}")
        check(f"{target[:4]}/{target}.html" in found, f"search for {word}: {target} not found")

    return tally.report()


if __name__ == "__main__":
    sys.exit(main())
