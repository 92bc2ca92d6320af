#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The text as a JSON string literal, quotes included. The text is UTF-8 and
// stays so; quote, backslash and control characters are escaped.
std::string JsonString(std::string_view utf8);

// Writes one JSON value, indented two spaces a level. Keys and values are
// written in call order; the writer supplies the commas.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next value of the current object.
    void Key(std::string_view name);

    void String(std::string_view utf8);
    void Number(std::int64_t value);
    void Bool(bool value);
    void Null();

    // A key and its value in one call.
    void Field(std::string_view name, std::string_view utf8) {
        Key(name);
        String(utf8);
    }
    void Field(std::string_view name, const char* utf8) {
        Key(name);
        String(utf8);
    }
    void Field(std::string_view name, std::int64_t value) {
        Key(name);
        Number(value);
    }
    void Field(std::string_view name, std::uint64_t value) {
        Key(name);
        Number(static_cast<std::int64_t>(value));
    }
    void Field(std::string_view name, int value) {
        Key(name);
        Number(value);
    }
    void Field(std::string_view name, bool value) {
        Key(name);
        Bool(value);
    }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();

    std::ostream& m_out;
    std::vector<bool> m_hasMembers;  // one per open object or array
    bool m_afterKey = false;
};
