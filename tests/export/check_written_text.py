#!/usr/bin/env python3
"""Reads the HTML export of a backup whose titles and bodies hold characters
that are no text: no page may hold such a character raw, and each day's page
shows its title with them written as [U+XXXX].

usage: check_written_text.py EXPORT_FOLDER EXPECTED_JSON
"""
import html
import json
import os
import re
import sys

from markdown_reading import raw_non_text, visible
from tally import Tally


def main():
    folder, expected_path = sys.argv[1:3]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    tally = Tally()
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".html"):
                with open(os.path.join(root, name), "rb") as f:
                    data = f.read().decode("utf-8")
                tally.check(not raw_non_text(data), f"{name}: written raw: {raw_non_text(data)}")
    for day, title in expected["hostileTitles"].items():
        with open(os.path.join(folder, day[:4], day + ".html"), encoding="utf-8") as f:
            page = f.read()
        shown = re.search(r'<h2 class="title">(.*?)</h2>', page, re.S)
        tally.check(shown and html.unescape(shown.group(1)) == visible(title),
                    f"{day}: title {shown and shown.group(1)!r} is not {visible(title)!r}")
    return tally.report()


if __name__ == "__main__":
    sys.exit(main())
