/*
 * Turns calls made in document order into JSON text, sent to a stream or appended to a string.
 * Keys and values pass through BeforeValue, which writes the comma and line break due before them
 * from a stack with one level per open container. A key sets a flag that keeps its value on the
 * same line. The caller must close each container with the matching End and follow each key with
 * one value.
 */
#include "platform/JsonWriter.h"

#include <cstdio>
#include <string>

namespace {

void AppendUnicodeEscape(std::string& out, unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    out += escaped;
}

// U+2028 or U+2029 in UTF-8 from at on: E2 80 A8 or E2 80 A9.
bool IsLineOrParagraphSeparatorAt(std::string_view utf8, std::size_t at) {
    // The length test comes first, so a sequence cut off at the end of the text is never read past
    // it.
    return at + 2 < utf8.size() && static_cast<unsigned char>(utf8[at]) == 0xE2 &&
           static_cast<unsigned char>(utf8[at + 1]) == 0x80 &&
           (static_cast<unsigned char>(utf8[at + 2]) == 0xA8 || static_cast<unsigned char>(utf8[at + 2]) == 0xA9);
}

// The bytes that stand for themselves in a string of these escapes, by byte:
// runs of them go out at once.
struct AsItIsTable {
    bool asItIs[256];
    // Without plain, DEL and 0xE2 leave the fast path too: 0xE2 leads the UTF-8 of U+2028 and
    // U+2029, so JsonString must look at the bytes after it.
    explicit AsItIsTable(bool plain) {
        for (unsigned c = 0; c < 256; ++c)
            asItIs[c] = c >= 0x20 && c != '"' && c != '\\' && c != '/' && (plain || (c != 0x7F && c != 0xE2));
    }
};

}  // namespace

std::string JsonString(std::string_view utf8, JsonEscapes escapes) {
    const bool plain = escapes == JsonEscapes::Plain;
    static const AsItIsTable kPlain(true);
    static const AsItIsTable kOthers(false);
    const bool* const asItIs = plain ? kPlain.asItIs : kOthers.asItIs;
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        std::size_t run = i;
        while (run < utf8.size() && asItIs[static_cast<unsigned char>(utf8[run])]) ++run;
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            // i now stands on the byte that ended the run, which is handled in this same pass.
            i = run;
            if (i == utf8.size()) break;
        }
        const auto c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // For Script, "</b>" becomes "<\/b>", while the slash in "a/b" stays bare.
        case '/': out += escapes == JsonEscapes::Script && i > 0 && utf8[i - 1] == '<' ? "\\/" : "/"; break;
        default:
            if (plain && c == '\b') {
                out += "\\b";
            } else if (plain && c == '\f') {
                out += "\\f";
            } else if (c < 0x20 || (!plain && c == 0x7F)) {
                AppendUnicodeEscape(out, c);
            } else if (!plain && IsLineOrParagraphSeparatorAt(utf8, i)) {
                AppendUnicodeEscape(out, static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
                // The loop's own step covers the first of the three bytes.
                i += 2;
            } else {
                out += static_cast<char>(c);  // bytes of multibyte UTF-8 characters pass as they are
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::Put(std::string_view text) {
    if (m_pStream)
        *m_pStream << text;
    else
        m_pText->append(text);
}

void JsonWriter::NewLine() {
    Put("\n");
    for (std::size_t i = 0; i < m_levels.size(); ++i) Put("  ");
}

void JsonWriter::BeforeValue() {
    // The key already wrote the comma and counted as the member, so its value adds neither.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) return;  // the top-level value
    Level& level = m_levels.back();
    if (level.hasMembers) Put(level.oneLine ? m_style.oneLineSeparator : ",");
    level.hasMembers = true;
    if (!level.oneLine) NewLine();
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    Put(JsonString(name, m_style.escapes));
    Put(m_style.keySeparator);
    m_afterKey = true;
}

void JsonWriter::Open(char bracket, Layout layout) {
    BeforeValue();
    Put(std::string_view(&bracket, 1));
    // Read before the push, since back() is the new level afterwards.
    const bool insideOneLine = !m_levels.empty() && m_levels.back().oneLine;
    m_levels.push_back({false, insideOneLine || layout == Layout::OneLine});
}

void JsonWriter::Close(char bracket) {
    // Popping first makes NewLine indent the bracket to the parent's depth. An empty container
    // skips the break and comes out as "{}" or "[]". A container must be open here.
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (level.hasMembers && !level.oneLine) NewLine();
    Put(std::string_view(&bracket, 1));
    if (m_levels.empty() && !level.oneLine) Put("\n");
}

void JsonWriter::BeginObject(Layout layout) { Open('{', layout); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray(Layout layout) { Open('[', layout); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Json(std::string_view json) {
    BeforeValue();
    Put(json);
}

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    Put(JsonString(utf8, m_style.escapes));
}

void JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    Put(std::to_string(value));
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    Put(value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    Put("null");
}
