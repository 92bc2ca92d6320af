#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What a JSON string escapes beyond quote, backslash and the controls that
// JSON itself requires.
enum class JsonEscapes {
    // Nothing more: \b \f \n \r \t short, other controls as \u00XX.
    Plain,
    // Every control but \n \r \t as \u00XX, DEL too, and U+2028 and U+2029,
    // which end a line for JavaScript and YAML: the string reads the same as
    // a YAML double-quoted scalar and in a script.
    LineSafe,
    // LineSafe, and "</" written "<\/", so that no text closes a script element.
    Script,
};

// The text as a JSON string literal, quotes included. The text is UTF-8 and
// stays so but for what escapes asks.
std::string JsonString(std::string_view utf8, JsonEscapes escapes = JsonEscapes::Plain);

// How a JsonWriter lays its values out.
struct JsonStyle {
    JsonEscapes escapes = JsonEscapes::Plain;
    // Between a key and its value.
    std::string_view keySeparator = ": ";
    // Between the members of an array or object begun on one line.
    std::string_view oneLineSeparator = ", ";
};

// Writes one JSON value, indented two spaces a level, or on one line where a
// container is begun so. Keys and values are written in call order; the
// writer supplies the commas. A value written across lines ends with a line
// break; one written on one line is a piece of the caller's line.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out, JsonStyle style = {}) : m_pStream(&out), m_style(style) {}
    // Appends to text.
    explicit JsonWriter(std::string& text, JsonStyle style = {}) : m_pText(&text), m_style(style) {}

    enum class Layout { Lines, OneLine };
    // A container inside a one-line container is on that line too.
    void BeginObject(Layout layout = Layout::Lines);
    void EndObject();
    void BeginArray(Layout layout = Layout::Lines);
    void EndArray();
    // Names the next value of the current object.
    void Key(std::string_view name);

    void String(std::string_view utf8);
    // A value already in JSON (a JsonString made beforehand, say), written as it is.
    void Json(std::string_view json);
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
    struct Level {
        bool hasMembers = false;
        bool oneLine = false;
    };

    void Put(std::string_view text);
    void BeforeValue();
    void Open(char bracket, Layout layout);
    void Close(char bracket);
    void NewLine();

    std::ostream* m_pStream = nullptr;
    std::string* m_pText = nullptr;
    JsonStyle m_style;
    std::vector<Level> m_levels;  // one per open object or array
    bool m_afterKey = false;
};
