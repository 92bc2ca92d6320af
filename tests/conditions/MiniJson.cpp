/*
 * Reads JSON text in one left-to-right pass by recursive descent and looks members up in the tree
 * that results. ParseJson runs a Parser over the text; Document asks Value for one value, and
 * Value calls itself for array items and object members and String for keys and strings. They
 * share the offset m_at, moved past whatever has been read, so the calls must follow the order of
 * the text. A failure throws with that offset, and no partial tree comes back.
 */
#include "tests/conditions/MiniJson.h"

#include <cstdlib>
#include <stdexcept>

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        SkipSpace();
        // One value must fill the text: "1 2" stops here at offset 2 and throws.
        if (m_at != m_text.size()) Fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("JSON: " + why + " at offset " + std::to_string(m_at));
    }

    void SkipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }

    // Moves past white space even when c is not found, so a false return may still leave m_at
    // further on, at the next token.
    bool Take(char c) {
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        if (!Take(c)) Fail(std::string("expected '") + c + "'");
    }

    // Skips no white space and leaves m_at alone on a mismatch, so Value can try one word after
    // another. A word cut off by the end of the text just does not match.
    bool TakeWord(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word) return false;
        m_at += word.size();
        return true;
    }

    JsonValue Value() {
        SkipSpace();
        if (m_at >= m_text.size()) Fail("no value");
        JsonValue value;
        const char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            value.type = JsonValue::Type::Object;
            // The loop below starts with a key, so an empty object must leave here. For the same
            // reason a comma before the closing brace fails.
            if (Take('}')) return value;
            do {
                // String wants m_at on the opening quote and skips nothing itself.
                SkipSpace();
                std::string key = String();
                Expect(':');
                value.members.emplace_back(std::move(key), Value());
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            ++m_at;
            value.type = JsonValue::Type::Array;
            if (Take(']')) return value;
            do value.items.push_back(Value());
            while (Take(','));
            Expect(']');
        } else if (c == '"') {
            value.type = JsonValue::Type::String;
            value.string = String();
        } else if (TakeWord("true")) {
            value.type = JsonValue::Type::Bool;
            value.boolean = true;
        } else if (TakeWord("false")) {
            // boolean is already false by default.
            value.type = JsonValue::Type::Bool;
        } else if (TakeWord("null")) {
            value.type = JsonValue::Type::Null;
        } else {
            const std::size_t start = m_at;
            while (m_at < m_text.size() &&
                   std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
                ++m_at;
            if (start == m_at) Fail("unexpected character");
            value.type = JsonValue::Type::Number;
            // strtod needs a terminated string, which a piece of the view is not, hence the copy.
            value.number = std::strtod(std::string(m_text.substr(start, m_at - start)).c_str(), nullptr);
        }
        return value;
    }

    // Appends one code point as one to four bytes: 0x65E5 takes the three-byte branch and gives E6
    // 97 A5.
    void PutUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    unsigned Hex4() {
        if (m_at + 4 > m_text.size()) Fail("short \\u escape");
        const unsigned code = static_cast<unsigned>(
            std::strtoul(std::string(m_text.substr(m_at, 4)).c_str(), nullptr, 16));
        m_at += 4;
        return code;
    }

    std::string String() {
        if (m_at >= m_text.size() || m_text[m_at] != '"') Fail("expected a string");
        ++m_at;
        std::string out;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            const char c = m_text[m_at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size()) Fail("escape at the end");
            // Taking the escaped character here keeps the loop condition from seeing \" as the end
            // of the string.
            const char e = m_text[m_at++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned code = Hex4();
                if (code >= 0xD800 && code < 0xDC00 && TakeWord("\\u"))
                    code = 0x10000 + ((code - 0xD800) << 10) + (Hex4() - 0xDC00);
                PutUtf8(out, code);
                break;
            }
            default: out += e; break;
            }
        }
        if (m_at >= m_text.size()) Fail("unterminated string");
        ++m_at;
        return out;
    }

    std::string_view m_text;
    // Never passes m_text.size(), which the substr calls rely on.
    std::size_t m_at = 0;
};

}  // namespace

bool JsonValue::Has(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return true;
    }
    return false;
}

// With duplicate keys the first in the text wins. The reference points into this value and must
// not outlive it.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return value;
    }
    throw std::runtime_error("JSON: no member \"" + std::string(key) + "\"");
}

JsonValue ParseJson(std::string_view text) { return Parser(text).Document(); }
