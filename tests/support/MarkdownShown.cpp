/*
 * Gives two views of a text that can be compared as strings. ShowWithCmark parses Markdown and
 * walks the tree, gathering headings, paragraph text and the names of other markup, while
 * ExpectedShownText derives the paragraphs directly from UTF-16 text. Both put a blank line
 * between paragraphs.
 */
#include "tests/support/MarkdownShown.h"

#include <cmark.h>

#include <memory>

#include "export/ExportText.h"
#include "platform/Utf8.h"

ShownMarkdown ShowWithCmark(const std::string& markdown) {
    ShownMarkdown shown;
    const std::unique_ptr<cmark_node, void (*)(cmark_node*)> document(
        cmark_parse_document(markdown.data(), markdown.size(), CMARK_OPT_DEFAULT), cmark_node_free);
    // Declared after the document, so it is freed first, while the tree it walks still exists.
    const std::unique_ptr<cmark_iter, void (*)(cmark_iter*)> iter(cmark_iter_new(document.get()), cmark_iter_free);
    std::string* block = nullptr;  // the text of the heading or paragraph being read
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
        cmark_node* node = cmark_iter_get_node(iter.get());
        const cmark_node_type type = cmark_node_get_type(node);
        if (event == CMARK_EVENT_EXIT) {
            if (type == CMARK_NODE_PARAGRAPH || type == CMARK_NODE_HEADING) block = nullptr;
            continue;
        }
        switch (type) {
        case CMARK_NODE_DOCUMENT: break;
        case CMARK_NODE_HEADING:
            // Only level 1 headings ahead of the paragraph text are kept. For others block stays
            // null, so their text is dropped and just "heading" is recorded.
            if (cmark_node_get_heading_level(node) != 1 || !shown.text.empty()) {
                shown.markup.push_back("heading");
                break;
            }
            block = &shown.headings.emplace_back();
            break;
        case CMARK_NODE_PARAGRAPH:
            if (!shown.text.empty()) shown.text += "\n\n";
            block = &shown.text;
            break;
        case CMARK_NODE_TEXT:
            if (block) *block += cmark_node_get_literal(node);
            break;
        case CMARK_NODE_LINEBREAK:
            if (block) *block += "\n";
            break;
        // Soft line breaks land here too, so a newline that is not a hard break shows up as
        // markup.
        default: shown.markup.push_back(cmark_node_get_type_string(node));
        }
    }
    return shown;
}

std::string ExpectedShownText(const std::u16string& text) {
    std::string shown;
    std::string paragraph;
    // The added newline ends the last line, which the loop would otherwise skip.
    const std::u16string lines = text + u"\n";
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find(u'\n', start)) != std::u16string::npos; start = end + 1) {
        const std::u16string line = VisibleText(std::u16string_view(lines).substr(start, end - start));
        if (!line.empty()) {
            paragraph += (paragraph.empty() ? "" : "\n") + Utf16ToUtf8(line);
            continue;
        }
        // Several empty lines in a row make one break: "a", two empty lines and "b" give "a\n\nb".
        if (paragraph.empty()) continue;
        shown += (shown.empty() ? "" : "\n\n") + paragraph;
        paragraph.clear();
    }
    if (!paragraph.empty()) shown += (shown.empty() ? "" : "\n\n") + paragraph;
    return shown;
}
