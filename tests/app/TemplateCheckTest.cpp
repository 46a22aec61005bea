// A reader's message about a template or scene, as a problem line of `--check-data`.
#include <gtest/gtest.h>

#include <string>

#include "app/TemplateCheck.h"

namespace {

// A problem line has the form file, key, field, what, joined by colons, and a dash stands where
// the message names no key or field.
TEST(TemplateCheck, MessagesBecomeFileKeyFieldAndWhat) {
    // This path is also handed to problemOf as the file being checked, so the last two messages,
    // which do not start with it, still get it as their file and are kept whole.
    const std::string f = "Resources/Prefab/Enemy/1001.json";
    struct Case {
        std::string message;
        const char* line;
    };
    const Case cases[] = {
        {f + ": 1001/Collider2D: radius: expected float, found string",
         "Resources/Prefab/Enemy/1001.json: 1001/Collider2D: radius: expected float, found string"},
        {f + ": 1001/components[0]: unknown component type 'X: Y'",
         "Resources/Prefab/Enemy/1001.json: 1001/components[0]: -: unknown component type 'X: Y'"},
        {f + ":3:17: syntax error while parsing value",
         "Resources/Prefab/Enemy/1001.json: -: -: line 3, column 17: syntax error while parsing "
         "value"},
        {f + ": art 'art/x.svg' not found",
         "Resources/Prefab/Enemy/1001.json: -: -: art 'art/x.svg' not found"},
        {"cannot read /a/" + f + ": a folder, not a regular file",
         "Resources/Prefab/Enemy/1001.json: -: -: cannot read /a/Resources/Prefab/Enemy/1001.json: "
         "a folder, not a regular file"},
        {"template: 'Prefab/a b' is not a path inside the assets folder",
         "Resources/Prefab/Enemy/1001.json: -: -: template: 'Prefab/a b' is not a path inside the "
         "assets folder"},
    };
    for (const Case& c : cases) EXPECT_EQ(problemOf(f, c.message).text(), c.line) << c.message;
}

}  // namespace
