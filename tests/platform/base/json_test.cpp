/*
 * Checks the JSON value type and the records built on top of it. The first tests write, read and
 * convert loose values and hold the parser against an outside suite of files. The others use small
 * sample types whose describing methods list their fields once, and that one list serves both
 * writing and reading. Expected texts are compared whole, so field order and number format count
 * as part of the contract.
 */
#include "platform/base/date_time.h"
#include "platform/base/guid.h"
#include "platform/base/math.h"
#include "platform/base/record.h"
#include "support/outside_suites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

TEST(Json, WritesTheSpacedForm)
{
    // Setting "a" again replaces its value and keeps its place at the front. In the spaced form a
    // boolean is written as a number, so false appears as 0.
    const Json message = Json::Object(
        {{"a", true}, {"list", Json::Array({1, 2.5, "x"})}, {"none", Json::Array()}, {"text", "\"\\\n\t\x01方"}})
                             .Set("a", false);
    EXPECT_EQ(message.ToString(), R"({"a":0, "list":[ 1, 2.5, "x" ], "none":[  ], "text":"\"\\\n\t\u0001方"})");
    EXPECT_EQ(Json::Parse(message.ToCompactString()), message);
}

TEST(Json, ReadsLeniently)
{
    // The large number is 2^53 + 1, which a double cannot hold, so reading it back exactly shows
    // that integers do not pass through one. As an int it does not fit and gives 0, as does a
    // word; 2.9 loses its fraction.
    const Json tree = Json::Parse(R"({"n":"12","f":2.9,"big":9007199254740993,"t":true,"word":"x"})");
    EXPECT_EQ(tree["n"].AsInt(), 12);
    EXPECT_EQ(tree["f"].AsInt(), 2);
    EXPECT_EQ(tree["big"].AsLong(), 9007199254740993);
    EXPECT_EQ(tree["big"].AsInt(), 0);
    EXPECT_EQ(tree["t"].AsInt(), 1);
    EXPECT_EQ(tree["word"].AsInt(), 0);
    // A missing key gives a value that can be indexed further, so a whole path can be read without
    // a check at each step.
    EXPECT_EQ(tree["no"]["such"][3].AsText(), "");
    // Numbers without JSON digits are written as text and read back as themselves.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Json(infinity).ToCompactString(), R"("Infinity")");
    EXPECT_EQ(Json(infinity).AsDouble(), infinity);
    EXPECT_EQ(Json(-infinity).AsDouble(), -infinity);
    EXPECT_TRUE(std::isnan(Json(std::numeric_limits<float>::quiet_NaN()).AsDouble()));
    // The last text opens 100,000 arrays; it must end in a FormatError, not in an exhausted stack.
    for (const std::string& bad : {std::string(), std::string("{[]}"), std::string("1 2"), std::string(100'000, '[')}) {
        EXPECT_TRUE(Json::ParseOrNull(bad).IsNull());
        EXPECT_THROW(Json::Parse(bad), FormatError);
    }
}

TEST(Json, TakesWhatTheParsingSuiteCallsJsonAndRefusesTheRest)
{
    const auto suite = ReadOutsideSuite("json-test-suite/test_parsing", ".json");
    if (!suite)
        GTEST_SKIP() << "the JSON suite is not beside this project";
    std::map<char, int> files;
    for (const auto& [name, text] : *suite) {
        // The first letter of a file's name gives the verdict: y must parse, n must be refused,
        // and i may go either way.
        ++files[name[0]];
        bool parsed = false;
        // Only FormatError is caught, so any other exception from the parser fails the test.
        try {
            Json::Parse(text);
            parsed = true;
        } catch (const FormatError&) {
            EXPECT_TRUE(Json::ParseOrNull(text).IsNull()) << name;
        }
        EXPECT_TRUE(name[0] == 'i' || parsed == (name[0] == 'y')) << name;
    }
    // Exact counts keep a partly copied suite from passing unnoticed.
    EXPECT_EQ(files, (std::map<char, int>{{'i', 35}, {'n', 188}, {'y', 95}}));

    // Nothing may follow the value, not even after a NUL byte.
    using namespace std::string_literals;
    // The s suffix keeps the bytes after each NUL; a plain literal turned into a string would end
    // at the first one.
    for (const std::string& text : {"{\"user_id\":1}\0 junk"s, "[1]\0"s, "\0"s, "1\0 2"s}) {
        EXPECT_THROW(Json::Parse(text), FormatError);
        EXPECT_TRUE(Json::ParseOrNull(text).IsNull());
    }
}

// A base type for records held by pointer. Its table of subtypes ties a type name in the text to
// the class to create.
struct Shape {
    int size = 0;

    virtual ~Shape() = default;
    virtual void Describe(RecordFields& fields) { fields.Add("size", size); }
    static const std::vector<RecordSubtype<Shape>>& Subtypes();
};

struct Star final : Shape {
    int points = 5;

    // The own field is added before the base's, which is why "points" comes before "size" in the
    // text.
    void Describe(RecordFields& fields) override { Shape::Describe(fields.Add("points", points)); }
};

const std::vector<RecordSubtype<Shape>>& Shape::Subtypes()
{
    // The base type is not in the table, and a plain one is written without a type name.
    static const std::vector table{RecordSubtype<Shape>::Of<Star>("Drawing.Star")};
    return table;
}

// One byte wide, which sets the range that reading accepts: 7 is taken although no enumerator has
// that value, and 256 is refused.
enum class Tone : std::uint8_t { Dark = 3 };

// Holds one field of each kind that a record can carry here. The initial values matter too,
// because a field missing from the text keeps them.
struct Sheet {
    Tone tone = Tone::Dark;
    float scale = 1;
    bool shown = true;
    std::optional<std::string> title;
    DateTime made{2024, 6, 15, 12};
    Vec3 place{1.f, 0.f, -0.25f};
    std::map<std::int64_t, std::string> notes;
    std::vector<std::shared_ptr<Shape>> shapes;

    void Describe(RecordFields& fields)
    {
        // The order of these calls is the order of the fields in the written text.
        fields.Add("tone", tone).Add("scale", scale).Add("shown", shown).Add("title", title).Add("made", made);
        fields.Add("place", place).Add("notes", notes).Add("shapes", shapes);
    }
};

TEST(Record, WritesTheCompactFormAndReadsItBack)
{
    Sheet sheet;
    sheet.notes[12] = "a";
    sheet.shapes = {std::make_shared<Shape>(), std::make_shared<Star>(), nullptr};
    const std::string text = R"({"tone":3,"scale":1.0,"shown":true,"title":null,"made":"2024-06-15T12:00:00",)"
                             R"("place":{"x":1.0,"y":0.0,"z":-0.25},"notes":{"12":"a"},)"
                             R"("shapes":[{"size":0},{"$type":"Drawing.Star, Gorvash","points":5,"size":0},null]})";
    EXPECT_EQ(ToJson(sheet), text);
    // The sheet has no comparison of its own, so what was read is written again and the texts are
    // compared.
    EXPECT_EQ(ToJson(FromJson<Sheet>(text)), text);
}

TEST(Record, KeepsWhatIsMissingAndRefusesWhatDoesNotFit)
{
    const Sheet sheet = FromJson<Sheet>(R"({"unknown":[1],"tone":"7","shapes":null})");
    EXPECT_EQ(sheet.tone, Tone{7});
    EXPECT_EQ(sheet.scale, 1);
    // Among these, a type name is refused on a record without subtypes, and so is a name that the
    // table of subtypes does not list.
    for (const char* bad : {"", "null", "[]", R"({"tone":256})", R"({"scale":"wide"})", R"({"shapes":{}})",
             R"({"made":"soon"})", R"({"notes":{"x":""}})", R"({"$type":"Drawing.Star, Gorvash"})",
             R"({"shapes":[{"$type":"System.Process, System"}]})"})
        EXPECT_FALSE(TryFromJson<Sheet>(bad)) << bad;
}

} // namespace
