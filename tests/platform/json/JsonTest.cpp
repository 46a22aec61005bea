/*
 * Checks the JSON layer in both directions: json::parse turns text into a json::Value, readRecord
 * fills a struct from it through the struct's visitFields, and writeRecord and write go the other
 * way. The record tests mostly read through one helper with fixed names for text and record; the
 * parse tests get a failure's message from parseError. Failures are expected as engine::Error, and
 * since fragments of their messages are matched, the wording is part of what is tested.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/base/Error.h"
#include "platform/json/Json.h"

namespace {

// The initial values are part of the tests: a member the text leaves out must still hold them
// after reading.
struct Sample {
    int32_t Id = 0;
    float Strike = 0;
    bool IsOpen = false;
    std::string Name;
    std::vector<int32_t> Upgrade;
    std::vector<std::vector<float>> Monster;

    // One function serves both reading and writing, so it is a template over the visitor and
    // passes each member by reference under its JSON name. The order of the calls is the order in
    // which writeRecord puts the members.
    template <class V>
    void visitFields(V& v) {
        v("Id", Id);
        v("Strike", Strike);
        v("IsOpen", IsOpen);
        v("Name", Name);
        v("Upgrade", Upgrade);
        v("Monster", Monster);
    }
};

struct Unsigned {
    uint32_t count = 7;
    template <class V>
    void visitFields(V& v) {
        v("count", count);
    }
};

// The first name labels syntax errors, the second opens the message of a conversion error, as in
// "Weapon.json: 300: Id: expected int, found string".
Sample read(const std::string& text) {
    return json::readRecord<Sample>(json::parse(text, "Weapon.json"), "Weapon.json: 300");
}

TEST(JsonRecords, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Sample s = read(R"({"Id": 300, "Extra": {"deep": [1, 2]}, "Name": "火焰"})");
    EXPECT_EQ(s.Id, 300);
    EXPECT_EQ(s.Name, "火焰");
    EXPECT_EQ(s.Strike, 0);
    EXPECT_FALSE(s.IsOpen);
    EXPECT_TRUE(s.Upgrade.empty());
}

TEST(JsonRecords, NumbersConvertWhereTheMeaningIsKept) {
    // 3.0 is whole, so an int field takes it, while 2.5 is refused in WrongTypesNameTheMember. The
    // inner arrays may differ in length, here 2 and 3.
    Sample s = read(R"({"Id": 3.0, "Strike": 2, "Monster": [[1001, 0.5], [1002, 0.5, 9]]})");
    EXPECT_EQ(s.Id, 3);
    EXPECT_FLOAT_EQ(s.Strike, 2.0f);
    ASSERT_EQ(s.Monster.size(), 2u);
    EXPECT_EQ(s.Monster[1].size(), 3u);
}

TEST(JsonRecords, AByteOrderMarkIsAccepted) {
    Sample s = read("\xEF\xBB\xBF{\"Id\": 5}");
    EXPECT_EQ(s.Id, 5);
}

TEST(JsonRecords, WrongTypesNameTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are matched as fragments, so only the first and last rows spell out the record's
    // name. The last names no member because the value as a whole is not an object.
    for (Case c : {Case{R"({"Id": "300"})", "Weapon.json: 300: Id: expected int, found string"},
                   Case{R"({"Id": 2.5})", "Id: expected int, found float"},
                   Case{R"({"IsOpen": 1})", "IsOpen: expected bool, found int"},
                   Case{R"({"Upgrade": [301, "x"]})",
                        "Upgrade: expected int[] of whole numbers, found string"},
                   Case{R"({"Monster": [1001, 0.5]})",
                        "Monster: expected float[][] (an array of arrays), found int"},
                   Case{R"({"Name": 7})", "Name: expected string, found int"},
                   // A null is no value of any field: read as absent it gave 0 quietly.
                   Case{R"({"Id": null})", "Id: expected int, found null"},
                   Case{R"({"IsOpen": null})", "IsOpen: expected bool, found null"},
                   Case{R"({"Upgrade": [301, null]})",
                        "Upgrade: expected int[] of whole numbers, found null"},
                   Case{R"([1, 2])", "Weapon.json: 300: expected an object, found array"}}) {
        try {
            read(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(JsonRecords, SyntaxErrorsNameLineAndColumn) {
    try {
        json::parse("{\n  \"Id\": 300,\n  \"Name\" \"x\"\n}", "Weapon.json");
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Weapon.json:3:", 0), 0u) << e.what();
    }
}

TEST(JsonRecords, WritingIsCompactAndKeepsMemberOrder) {
    Sample s;
    s.Id = 1;
    s.Name = "a";
    json::Value v = json::writeRecord(s);
    EXPECT_EQ(json::write(v),
              R"({"Id":1,"Strike":0.0,"IsOpen":false,"Name":"a","Upgrade":[],"Monster":[]})");
    json::Value m = json::Value::object();
    m["300"] = {"318"};
    m["100"] = {"1", "2"};
    EXPECT_EQ(json::write(m), R"({"300":["318"],"100":["1","2"]})");
}

// What parse throws for text, or "" when it is accepted.
std::string parseError(const std::string& text) {
    // Only engine::Error is caught: an exception of another type leaves the function and fails the
    // test, which shows a library error that was not translated.
    try {
        json::parse(text, "x.json");
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "";
}

std::string nestedArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

TEST(JsonParse, EveryLibraryFailureBecomesOurErrorNamingFileAndPlace) {
    struct Case {
        std::string text;
        const char* place;
        const char* reason;
    };
    // Column 1030 follows from the limit: the outer object is level 1 and its text before the
    // arrays takes 6 columns, so the first bracket, level 2, is at column 7 and level 1025, the
    // first too many, is at column 1030.
    const Case cases[] = {
        {"1e400", "x.json:1:", "number overflow"},
        {"[1, 6E602]", "x.json:1:", "number overflow"},
        {"{\n  \"gold\": -1e400}", "x.json:2:", "number overflow"},
        {"", "x.json:1:1:", "unexpected end of input"},
        {"[1, 2", "x.json:1:", "unexpected end of input"},
        {"{\"a\": 1,}", "x.json:1:", "syntax error"},
        {"\"\xff\"", "x.json:1:", "ill-formed UTF-8"},
        {"[1] [2]", "x.json:1:", "expected end of input"},
        {"{\"a\": " + nestedArrays(100000) + ", \"b\": 1}",
         "x.json:1:1030:", "nested deeper than 1024 levels"},
        {nestedObjects(1100), "x.json:1:", "nested deeper than 1024 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string what = parseError(c.text);
        EXPECT_EQ(what.rfind(c.place, 0), 0u) << what;
        EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
}

TEST(JsonParse, NestingUpToTheLimitIsKeptAndCanBeWrittenAndCopied) {
    // The object is itself one level, so kMaxDepth - 1 arrays inside it reach the limit exactly.
    // Member b shows that parsing goes on correctly once the arrays are closed.
    const std::string text = "{\"a\":" + nestedArrays(json::kMaxDepth - 1) + ",\"b\":1}";
    json::Value v = json::parse(text, "x.json");
    json::Value copy = v;
    EXPECT_EQ(json::write(copy), text);
}

TEST(JsonParse, ErrorMessagesQuoteOnlyTheStartOfALongToken) {
    const std::string cases[] = {
        "\"" + std::string(1 << 20, 'a'),   // a string never closed
        "1" + std::string(100000, '0'),     // a number too large for a double
        "[tru" + std::string(100000, 'e'),  // a literal that never ends
    };
    for (const std::string& text : cases) {
        std::string what = parseError(text);
        // An accepted text gives "", which would pass the length check below.
        EXPECT_NE(what, "");
        EXPECT_LT(what.size(), 300u) << what.substr(0, 300);
    }
}

TEST(JsonParse, ARepeatedMemberKeepsItsFirstPlaceAndTakesTheLastValue) {
    // Small objects and big ones (looked up through an index) behave the same.
    for (int members : {3, 40}) {
        // With 3 members the text is {"k0":0,"k1":1,"k2":2,"k1":"last"}: the size stays 3, k1
        // stays second and its value becomes "last".
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k1\":\"last\"}";
        json::Value v = json::parse(text, "x.json");
        ASSERT_EQ(v.size(), static_cast<std::size_t>(members));
        EXPECT_EQ(std::next(v.begin()).key(), "k1");
        EXPECT_EQ(v["k1"], "last");
        EXPECT_EQ(v["k" + std::to_string(members - 1)], members - 1);
    }
}

TEST(JsonParse, AnExcerptShowsTheStartOfAValue) {
    json::Value longText = std::string(1000, 'x');
    json::Value wide = json::Value::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    json::Value chinese =
        std::string(100, 'a') + "火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰火焰";

    EXPECT_EQ(json::excerpt(json::Value(12)), "12");
    EXPECT_EQ(json::excerpt(json::parse(R"({"a":[1,2]})", "x")), R"({"a":[1,2]})");
    for (const json::Value* v : {&longText, &wide, &chinese}) {
        std::string e = json::excerpt(*v);
        EXPECT_LE(e.size(), json::kExcerptBytes + 8) << e;
        EXPECT_TRUE(e.ends_with("...")) << e;
        // write serves as the UTF-8 check: it throws on ill-formed text, so half of a three-byte
        // character left at the cut would fail here.
        EXPECT_NO_THROW(json::write(json::Value(e))) << "cut on a character boundary";
    }
}

TEST(JsonParse, WritingTextThatIsNotUtf8IsOurError) {
    EXPECT_THROW(json::write(json::Value(std::string("\xff\xfe"))), engine::Error);
}

TEST(JsonRecords, NumbersOutsideTheFieldsRangeAreRefused) {
    struct Case {
        const char* text;
        const char* message;  // empty: accepted
    };
    // The first rows sit on the ends of int32_t and one past them. Converted without a check,
    // 18446744073709551615 would turn into -1 and 4294967296 into 0, both plausible values. 1e10
    // is whole though written as a float, so it is refused for its range and not its type.
    const Case cases[] = {
        {R"({"Id": 2147483647})", ""},
        {R"({"Id": -2147483648})", ""},
        {R"({"Id": 2147483648})",
         "Id: expected a whole number from -2147483648 to 2147483647, found 2147483648"},
        {R"({"Id": -2147483649})", "Id: expected a whole number from"},
        {R"({"Id": 99999999999999999999})", "Id: expected a whole number from"},
        {R"({"Id": 18446744073709551615})", "Id: expected a whole number from"},
        {R"({"Id": 1e10})", "Id: expected a whole number from"},
        {R"({"Strike": 3.4e38})", ""},
        {R"({"Strike": 1e39})", "Strike: expected a number within +-3.4e38, found 1e+39"},
        {R"({"Strike": -1e39})", "Strike: expected a number within"},
        {R"({"Upgrade": [1, 4294967296]})", "Upgrade: expected a whole number from"},
        {R"({"Monster": [[1001, 1e300]]})", "Monster: expected a number within"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            read(c.text);
            EXPECT_STREQ(c.message, "") << "accepted";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // find of an empty message succeeds on any text, so the refusal of a row that should
            // be accepted is caught only by this check.
            EXPECT_STRNE(c.message, "") << e.what();
        }
    }

    // Wrapped to 32 bits, -1 would be 4294967295, the largest value the field accepts below.
    EXPECT_THROW(json::readRecord<Unsigned>(json::parse(R"({"count":-1})", "x"), "x"),
                 engine::Error);
    EXPECT_EQ(json::readRecord<Unsigned>(json::parse(R"({"count":4294967295})", "x"), "x").count,
              4294967295u);
}

TEST(JsonRecords, AFloatThatIsNotFiniteIsNeverWritten) {
    Sample s;
    s.Strike = std::numeric_limits<float>::infinity();
    EXPECT_THROW(json::writeRecord(s), engine::Error);
}

}  // namespace
