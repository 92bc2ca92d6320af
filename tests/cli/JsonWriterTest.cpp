/*
 * Checks the JSON output piece by piece: first how a single string is quoted and escaped, then how
 * the writer lays out nested values. The writer puts in commas, line breaks and indentation itself
 * from the order of the calls, so a caller only has to open, name and close things in turn.
 */
#include "cli/JsonWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(JsonWriterTest, StringsEscapeQuotesBackslashesAndControlsAndKeepUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
    // The two rows with an explicit length hold control bytes; for "nul\0end" the length of 7 is
    // needed, as a plain literal would end at the NUL. The slash and the Japanese text pass
    // through unescaped.
    const Case cases[] = {
        {"", "\"\""},
        {"a\"b", "\"a\\\"b\""},
        {"C:\\diary\\", "\"C:\\\\diary\\\\\""},
        {"line\r\nnext\ttab", "\"line\\r\\nnext\\ttab\""},
        {std::string("\x01\x1f\b\f", 4), "\"\\u0001\\u001f\\b\\f\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"日記/写真.bmp", "\"日記/写真.bmp\""},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(JsonWriterTest, NestsObjectsAndArraysWithCommasAndIndentation) {
    std::ostringstream out;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("command", "verify");
    json.Field("days", 3);
    // Inside an object a value that is not written by Field needs its Key first. Elements of an
    // array take none, as with the object and the "x" below.
    json.Key("problems");
    json.BeginArray();
    json.BeginObject();
    json.Field("kind", "differs");
    json.Key("day");
    json.Null();
    json.EndObject();
    json.String("x");
    json.EndArray();
    // An array closed without elements stays on one line as [], without a break or indentation
    // inside. Closing the outermost object also ends the line.
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.Field("ok", false);
    json.EndObject();
    EXPECT_EQ(out.str(),
              "{\n"
              "  \"command\": \"verify\",\n"
              "  \"days\": 3,\n"
              "  \"problems\": [\n"
              "    {\n"
              "      \"kind\": \"differs\",\n"
              "      \"day\": null\n"
              "    },\n"
              "    \"x\"\n"
              "  ],\n"
              "  \"empty\": [],\n"
              "  \"ok\": false\n"
              "}\n");
}

}  // namespace
