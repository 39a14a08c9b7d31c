/*
 * Checks how rich text is broken into lines and how coloured segments are placed along them. Text
 * goes through parseRichText and then layoutText, which measures with a fake font of fixed
 * character width, so the expected breaks and positions can be counted by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace {

// Every character 10 px wide, whatever its script: the line breaks are then easy to predict.
int tenPerChar(std::string_view s) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the three bytes of
    // 中 count once and measure 10 px.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n * 10;
}

// Joins the segments of a line, so the cases compare only where lines break. An empty line comes
// back as an empty string.
std::vector<std::string> lines(const std::string& text, int wrap) {
    const eng::TextBlock b = eng::layoutText(eng::parseRichText(text), eng::Color::white(), wrap, tenPerChar);
    std::vector<std::string> out;
    for (const auto& l : b.lines) {
        std::string s;
        for (const auto& seg : l.segments) s += seg.text;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* text;
    // Width limit in pixels; 0 turns wrapping off, leaving only newlines to break lines.
    int wrap;
    std::vector<std::string> lines;
};

// A line may fill the limit exactly: "a b" is 30 px and fits in 30, and the space at the break is
// dropped. In "你好，世界" at 20 px, 你好 would fit, but the comma would then start the next line, so 好
// moves down with it.
TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndAtNewlines) {
    const WrapCase cases[] = {
        {"hello world", 0, {"hello world"}},
        {"hello world", 200, {"hello world"}},
        {"hello world", 60, {"hello", "world"}},
        {"a b c d", 30, {"a b", "c d"}},
        {"ab    cd", 20, {"ab", "cd"}},
        {"line1\nline2", 0, {"line1", "line2"}},
        {"one\n\nthree", 100, {"one", "", "three"}},
        {"中文字符测试", 30, {"中文字", "符测试"}},
        // Closing punctuation never starts a line, opening never ends one.
        {"你好，世界", 20, {"你", "好，", "世界"}},
        {"看（这个）", 20, {"看", "（这", "个）"}},
        {"Pimbo世界 2-15", 60, {"Pimbo世", "界 2-15"}},
        // A word wider than the line is cut between characters.
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"x abcdefghij", 40, {"x", "abcd", "efgh", "ij"}},
        // Tags do not count towards the width.
        {"<color=#FF0000>ab</color> <color=#00FF00>cd</color>", 50, {"ab cd"}},
        {"<color=#FF0000>ab</color> <color=#00FF00>cd</color>", 40, {"ab", "cd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.wrap));
        EXPECT_EQ(lines(c.text, c.wrap), c.lines);
    }
}

TEST(TextLayout, SegmentsKeepColoursAndPositions) {
    const eng::Color base{0.5f, 0.5f, 0.5f, 1};
    const auto b = eng::layoutText(eng::parseRichText("ab<color=#FF0000>红<color=#0000FF>蓝</color></color>c d"), base, 0, tenPerChar);
    ASSERT_EQ(b.lines.size(), 1u);
    const auto& s = b.lines[0].segments;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].text, "ab");
    // Untagged text takes the base colour passed to layoutText.
    EXPECT_EQ(s[0].color, base);
    EXPECT_EQ(s[0].x, 0);
    EXPECT_EQ(s[1].text, "红");
    EXPECT_EQ(s[1].color.toHex(), "#FF0000FF");
    // x counts from the start of the line: "ab" takes 20 px, and the two single characters after
    // it 10 px apiece, so "c d" starts at 40 and ends at 70.
    EXPECT_EQ(s[1].x, 20);
    EXPECT_EQ(s[2].text, "蓝");
    EXPECT_EQ(s[2].color.toHex(), "#0000FFFF");
    EXPECT_EQ(s[2].x, 30);
    EXPECT_EQ(s[3].text, "c d");
    EXPECT_EQ(s[3].x, 40);
    EXPECT_EQ(b.lines[0].width, 70);
    EXPECT_EQ(b.width, 70);
}

TEST(TextLayout, TrailingSpacesDoNotWidenALine) {
    const auto b = eng::layoutText(eng::parseRichText("abc   \nde"), eng::Color::white(), 0, tenPerChar);
    ASSERT_EQ(b.lines.size(), 2u);
    // Six characters would measure 60 px, but the three trailing spaces are left out. The block is
    // as wide as its widest line, 30 px.
    EXPECT_EQ(b.lines[0].width, 30);
    EXPECT_EQ(b.lines[1].width, 20);
    EXPECT_EQ(b.width, 30);
}

}  // namespace
