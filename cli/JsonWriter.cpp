/*
 * Writes indented JSON to a stream as the calls come, without building a tree. Keys, values and
 * opening brackets pass through BeforeValue, which places commas and line breaks from a stack with
 * one flag for each open object or array. Begin and End calls must pair up, and a key must be
 * followed by its value.
 */
#include "cli/JsonWriter.h"

#include <cstdio>

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;  // bytes of multibyte UTF-8 characters pass as they are
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::NewLine() {
    m_out << '\n';
    for (std::size_t i = 0; i < m_hasMembers.size(); ++i) m_out << "  ";
}

// For {"a": 1, "b": 2}, Key("a") breaks the line without a comma, Number(1) finds m_afterKey set
// and adds nothing, and Key("b") finds a member before it and puts the comma first.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasMembers.empty()) return;  // the top-level value
    if (m_hasMembers.back()) m_out << ',';
    m_hasMembers.back() = true;
    NewLine();
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    m_out << JsonString(name) << ": ";
    m_afterKey = true;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    m_out << bracket;
    m_hasMembers.push_back(false);
}

void JsonWriter::Close(char bracket) {
    const bool hadMembers = m_hasMembers.back();
    m_hasMembers.pop_back();
    // The level is popped first, so the bracket is indented like the line that opened it; an empty
    // object stays on one line as {}.
    if (hadMembers) NewLine();
    m_out << bracket;
    if (m_hasMembers.empty()) m_out << '\n';
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    m_out << JsonString(utf8);
}

void JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    m_out << value;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_out << (value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    m_out << "null";
}
