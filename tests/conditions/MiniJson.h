#pragma once

// Just enough JSON to read the commands' summaries back: the tests compare
// what the JSON says, not how it is laid out.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;  // UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool Has(std::string_view key) const;
    // The member of that key; throws std::runtime_error when there is none.
    const JsonValue& operator[](std::string_view key) const;
};

// Throws std::runtime_error when the text is not one JSON value.
JsonValue ParseJson(std::string_view text);
