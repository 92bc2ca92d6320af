"""What a reader is shown of Markdown, read by two independent renderers:
Python-Markdown (bare, and with its extra: footnotes, tables, definition and
attribute lists, abbreviations, fenced code) and markdown-it (raw HTML
allowed, the most a reader lets through). Shared by the Markdown and Day One checks."""
import html.parser
import json
import os
import subprocess

import markdown

HERE = os.path.dirname(os.path.abspath(__file__))


def visible(text):
    """The diary's text as it must be shown: each character that is no text
    (controls but tab, C1 controls, noncharacters, unpaired surrogates) as [U+XXXX]."""
    out = []
    for ch in text:
        c = ord(ch)
        no_text = ((c < 0x20 and ch != "\t") or 0x7F <= c <= 0x9F or 0xFDD0 <= c <= 0xFDEF
                   or (c & 0xFFFE) == 0xFFFE or 0xD800 <= c <= 0xDFFF)
        out.append(f"[U+{c:04X}]" if no_text else ch)
    return "".join(out)


def expected_shown(body):
    """A body as Markdown can show it: its lines, runs of empty lines one paragraph break, none at the ends."""
    paragraphs, lines = [], []
    for line in body.split("\n") + [""]:
        if line:
            lines.append(visible(line))
        elif lines:
            paragraphs.append("\n".join(lines))
            lines = []
    return "\n\n".join(paragraphs)


class Shown(html.parser.HTMLParser):
    """The blocks a reader sees, each (tag, text) with <br> a line break and
    other line ends as the space a browser shows; every element that is not a
    paragraph, a heading or a line break, with its attributes, in `others`."""

    def __init__(self, page):
        super().__init__(convert_charrefs=True)
        self.blocks = []
        self.others = []
        self.current = None
        self.after_break = False
        self.feed(page)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.after_break = False
        if tag in ("p", "h1"):
            self.current = [tag, ""]
            self.blocks.append(self.current)
        elif tag == "br" and self.current:
            self.current[1] += "\n"
            self.after_break = True
        else:
            self.others.append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        if tag in ("p", "h1"):
            self.current = None

    def handle_data(self, data):
        if self.after_break and data.startswith("\n"):
            data = data[1:]
        self.after_break = False
        if self.current:
            self.current[1] += data.replace("\n", " ")

    def paragraphs(self):
        return "\n\n".join(text for tag, text in self.blocks if tag == "p")

    def headings(self):
        return [text for tag, text in self.blocks if tag == "h1"]


def render_all(texts, node_modules):
    """Each text rendered by both renderers: [(name, [html...])]."""
    by_python = [markdown.markdown(text) for text in texts]
    by_python_extra = [markdown.markdown(text, extensions=["extra"]) for text in texts]
    script = os.path.join(HERE, "render_markdown_it.js")
    result = subprocess.run(["node", script, node_modules], input=json.dumps(texts).encode(),
                            capture_output=True, check=True, timeout=300)
    by_markdown_it = json.loads(result.stdout.decode("utf-8"))
    return [("Python-Markdown", by_python), ("Python-Markdown extra", by_python_extra), ("markdown-it", by_markdown_it)]


def raw_non_text(data):
    """The characters in a written file's text that are no text (tab and line feed are)."""
    return sorted({f"U+{ord(ch):04X}" for ch in data if ch not in "\t\n" and visible(ch) != ch})
