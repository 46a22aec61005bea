/*
 * Feeds the image size reader hand-written SVG text and PNG headers, and checks the size it
 * reports, or that it reports none. For SVG the width and height of the root tag come first and
 * the viewBox fills in for what they do not say. A second test covers a very long tag with and
 * without its end.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/ImageSize.h"

namespace {

using engine::Vec2;

// Builds the first 24 bytes of a PNG: 8 of signature, 4 of chunk length, the IHDR name, then both
// sides. The explicit length 16 is needed because the literal holds zero bytes, and the string
// would otherwise end at the first of them.
std::string png(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    return b;
}

// Hostile and odd art files: every one gives a size in 1..8192 or none, and says when the file
// asked for more.
TEST(ImageSizeTest, ReadsOnlyTheRootTagAndKeepsSizesInRange) {
    // Too large even for a double. Such a width counts as unreadable and leaves the size to the
    // viewBox, whereas 1e30 is a readable number and is cut to 8192.
    const std::string manyDigits(200000, '9');
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<Vec2> size;
        bool oversized = false;
    };
    // A side that is missing or unusable follows from the other by the viewBox ratio: height 8
    // with a 7 by 4 box gives width 8 * 7 / 4 = 14.
    const Case cases[] = {
        {"empty file", "", std::nullopt},
        {"huge width", R"(<svg width="1e30" height="10">)", Vec2{8192, 10}, true},
        {"huge viewBox", R"(<svg viewBox="0 0 9000 20">)", Vec2{8192, 20}, true},
        {"tiny sides", R"(<svg width="0.25" height="0.5">)", Vec2{1, 1}},
        {"200,000 digits, no viewBox", "<svg width=\"" + manyDigits + "\" height=\"5\">",
         std::nullopt},
        {"200,000 digits, viewBox",
         "<svg width=\"" + manyDigits + R"(" height="5" viewBox="0 0 10 5">)", Vec2{10, 5}},
        {"inf and nan are no numbers", R"(<svg width="inf" height="nan" viewBox="0 0 3 4">)",
         Vec2{3, 4}},
        {"negative width", R"(<svg width="-5" height="8" viewBox="0 0 7 4">)", Vec2{14, 8}},
        {"one side follows the viewBox", R"(<svg width="100" viewBox="0 0 50 25">)", Vec2{100, 50}},
        {"inches at 96 per inch", R"(<svg width="2in" height="0.5in">)", Vec2{192, 48}},
        {"em says nothing", R"(<svg width="2em" height="1em">)", std::nullopt},
        {"exponent", R"(<svg width="1.2e2" height="+6E1">)", Vec2{120, 60}},
        {"a zero viewBox", R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        {"a short viewBox", R"(<svg viewBox="0 0 10">)", std::nullopt},
        {"comment before the root",
         R"(<!-- <svg width="1" height="1"> --><svg width="40" height="20">)", Vec2{40, 20}},
        {"doctype before the root", R"(<!DOCTYPE svg><svg width="7" height="9"/>)", Vec2{7, 9}},
        {"another element first", R"(<html><svg width="7" height="9">)", std::nullopt},
        {"not svg but svgx", R"(<svgx width="7" height="9">)", std::nullopt},
        {"'>' inside a value", R"(<svg data-note="a>b" width="3" height="4">)", Vec2{3, 4}},
        {"tag never closed", R"(<svg width="3" height="4")", std::nullopt},
        {"comment never closed", "<!-- <svg width=\"3\" height=\"4\">", std::nullopt},
        {"attribute without quotes", R"(<svg width=3 height=4>)", std::nullopt},
        {"png", png(258, 48), Vec2{258, 48}},
        {"huge png", png(100000, 5), Vec2{8192, 5}, true},
        {"png with a zero side", png(0, 5), std::nullopt},
        {"cut png", png(258, 48).substr(0, 20), std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto info = engine::readImageInfo(k.bytes);
        EXPECT_EQ(engine::readImageSize(k.bytes), k.size);
        if (info) {
            EXPECT_EQ(info->oversized, k.oversized);
        }
    }
}

TEST(ImageSizeTest, AnUnendingTagIsReadToItsEndOnce) {
    // 1 << 22 is 4,194,304 spaces. The two reads differ only in the final '>', so it is the
    // missing end and not the length that leaves the first without a size.
    std::string open = "<svg width=\"3\" height=\"4\"" + std::string(1 << 22, ' ');
    EXPECT_EQ(engine::readImageSize(open), std::nullopt);
    EXPECT_EQ(engine::readImageSize(open + ">"), (Vec2{3, 4}));
}

}  // namespace
