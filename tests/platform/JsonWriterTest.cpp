#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(JsonWriterTest, StringsEscapeQuotesBackslashesAndControlsAndKeepUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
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

// The three escapings agree on what JSON requires and differ where the text
// also has to read the same in YAML, in a script file or inside a script element.
TEST(JsonWriterTest, EachEscapingWritesTheBytesItPromises) {
    struct Case {
        std::string text;
        std::string plain;
        std::string lineSafe;
        std::string script;
    };
    const Case cases[] = {
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "\"a\\\"b\\\\c\"", "\"a\\\"b\\\\c\""},
        {"\r\n\t", "\"\\r\\n\\t\"", "\"\\r\\n\\t\"", "\"\\r\\n\\t\""},
        {"\b\f", "\"\\b\\f\"", "\"\\u0008\\u000c\"", "\"\\u0008\\u000c\""},
        {"\x01\x1f", "\"\\u0001\\u001f\"", "\"\\u0001\\u001f\"", "\"\\u0001\\u001f\""},
        {"del\x7f", "\"del\x7f\"", "\"del\\u007f\"", "\"del\\u007f\""},
        {"a\u2028b\u2029c", "\"a\u2028b\u2029c\"", "\"a\\u2028b\\u2029c\"", "\"a\\u2028b\\u2029c\""},
        // U+2027 and U+202A share the first two bytes and stay as they are.
        {"\u2027\u202a", "\"\u2027\u202a\"", "\"\u2027\u202a\"", "\"\u2027\u202a\""},
        // The first two bytes of U+2028, cut off at the end, pass as they are.
        {"x\xe2\x80", "\"x\xe2\x80\"", "\"x\xe2\x80\"", "\"x\xe2\x80\""},
        {"</script>a/b", "\"</script>a/b\"", "\"</script>a/b\"", "\"<\\/script>a/b\""},
        {"/x", "\"/x\"", "\"/x\"", "\"/x\""},
        {"日記\U0001F600", "\"日記\U0001F600\"", "\"日記\U0001F600\"", "\"日記\U0001F600\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonString(c.text, JsonEscapes::Plain), c.plain);
        EXPECT_EQ(JsonString(c.text, JsonEscapes::LineSafe), c.lineSafe);
        EXPECT_EQ(JsonString(c.text, JsonEscapes::Script), c.script);
    }
}

// Day One's layout: a space before each colon, the tags on one line, and a
// writer kept across calls that appends to a text the caller empties.
TEST(JsonWriterTest, AStyleSetsTheSeparatorsAndOneLineContainersStayOnTheirLine) {
    std::string text;
    JsonWriter json(text, {JsonEscapes::LineSafe, " : ", ", "});
    json.BeginObject();
    json.Key("entries");
    json.BeginArray();
    const std::string head = text;
    text.clear();
    json.BeginObject();
    json.Field("text", "a\u2028b");
    json.Key("tags");
    json.BeginArray(JsonWriter::Layout::OneLine);
    json.String("mark-1");
    json.String("mark-2");
    json.EndArray();
    json.Key("none");
    json.BeginArray(JsonWriter::Layout::OneLine);
    json.EndArray();
    json.Key("pair");
    json.BeginObject(JsonWriter::Layout::OneLine);
    json.Field("n", 1);
    json.Key("inner");
    json.BeginArray();  // inside a one-line container: on the line too
    json.Bool(true);
    json.Null();
    json.EndArray();
    json.EndObject();
    json.EndObject();
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(head, "{\n  \"entries\" : [");
    EXPECT_EQ(text,
              "\n"
              "    {\n"
              "      \"text\" : \"a\\u2028b\",\n"
              "      \"tags\" : [\"mark-1\", \"mark-2\"],\n"
              "      \"none\" : [],\n"
              "      \"pair\" : {\"n\" : 1, \"inner\" : [true, null]}\n"
              "    }\n"
              "  ]\n"
              "}\n");
}

// A one-line value is a piece of the caller's line: no line break after it.
TEST(JsonWriterTest, AOneLineValueEndsWithoutALineBreak) {
    std::ostringstream out;
    JsonWriter json(out, {JsonEscapes::Script, ": ", ","});
    json.BeginArray(JsonWriter::Layout::OneLine);
    json.String("01-02");
    json.String("</b>");
    json.Number(-3);
    json.EndArray();
    EXPECT_EQ(out.str(), "[\"01-02\",\"<\\/b>\",-3]");
}

TEST(JsonWriterTest, NestsObjectsAndArraysWithCommasAndIndentation) {
    std::ostringstream out;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("command", "verify");
    json.Field("days", 3);
    json.Key("problems");
    json.BeginArray();
    json.BeginObject();
    json.Field("kind", "differs");
    json.Key("day");
    json.Null();
    json.EndObject();
    json.String("x");
    json.EndArray();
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
