#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/json/Json.h"

namespace {

struct Sample {
    int32_t Id = 0;
    float Strike = 0;
    bool IsOpen = false;
    std::string Name;
    std::vector<int32_t> Upgrade;
    std::vector<std::vector<float>> Monster;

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
    for (Case c : {Case{R"({"Id": "300"})", "Weapon.json: 300: Id: expected int, found string"},
                   Case{R"({"Id": 2.5})", "Id: expected int, found float"},
                   Case{R"({"IsOpen": 1})", "IsOpen: expected bool, found int"},
                   Case{R"({"Upgrade": [301, "x"]})",
                        "Upgrade: expected int[] of whole numbers, found string"},
                   Case{R"({"Monster": [1001, 0.5]})",
                        "Monster: expected float[][] (an array of arrays), found int"},
                   Case{R"({"Name": 7})", "Name: expected string, found int"},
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

}  // namespace
