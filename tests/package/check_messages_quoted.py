#!/usr/bin/env python3
"""Checks that a guide quotes every message of diary/Messages.h exactly.

A message's lines may be broken as the guide lays them out (a line end and
indentation, or <br> in Markdown); the quote must end where the message ends,
with 」 or with the line that stands for the path the message is followed by.
A value the program puts into a message (%1, %2) may be quoted as any example
or stand-in on the same line: 「日記は2023年12月01日から2024年03月31日までです。」.
"""
import re
import sys

LINE_BREAK = r"(?:\n[ \t]*|<br>)"
PLACEHOLDER = re.compile(r"%[1-9]")
VALUE = r"[^」\n<]+?"


def line_pattern(line):
    """One line of a message, its placeholders matching any value."""
    return VALUE.join(re.escape(piece) for piece in PLACEHOLDER.split(line))


def messages(header_text):
    """Each kMsg constant's text, its adjacent u"..." pieces joined."""
    found = {}
    for name, body in re.findall(r"constexpr\s+char16_t\s+(kMsg\w+)\[\]\s*=\s*(.*?);", header_text, re.S):
        pieces = re.findall(r'u"((?:[^"\\]|\\.)*)"', body)
        found[name] = "".join(pieces).replace("\\n", "\n")
    return found


def main():
    if len(sys.argv) < 3:
        print("usage: check_messages_quoted.py MESSAGES_H GUIDE...")
        return 2
    with open(sys.argv[1], encoding="utf-8") as header:
        texts = messages(header.read())
    failures = 0
    if not texts:
        print("FAIL no message found in %s" % sys.argv[1])
        failures += 1
    for guide_path in sys.argv[2:]:
        with open(guide_path, encoding="utf-8") as guide:
            guide_text = guide.read()
        for name, text in sorted(texts.items()):
            pattern = "「" + LINE_BREAK.join(line_pattern(line) for line in text.split("\n"))
            pattern += "(?=」|" + LINE_BREAK + "（)"
            quoted = re.search(pattern, guide_text) is not None
            print("%s %s quotes %s" % ("ok  " if quoted else "FAIL", guide_path, name))
            failures += 0 if quoted else 1
    print("%s: %d failure(s)" % ("PASSED" if failures == 0 else "FAILED", failures))
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
