#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace {

using eng::Color;
using eng::TextRun;

// A run written as text, its colour as #RRGGBBAA, or "-" when untagged.
struct R {
    std::string text;
    std::string colour;
};

std::vector<R> flatten(const std::vector<TextRun>& runs) {
    std::vector<R> out;
    for (const auto& r : runs) out.push_back({r.text, r.tagged ? r.color.toHex() : "-"});
    return out;
}

struct Case {
    const char* input;
    std::vector<R> runs;
};

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    const Case cases[] = {
        {"plain", {{"plain", "-"}}},
        {"<color=#FF0000FF>红色</color>", {{"红色", "#FF0000FF"}}},
        {"<color=#00FF00>绿</color>", {{"绿", "#00FF00FF"}}},
        {"a<color=#FF000080>b</color>c", {{"a", "-"}, {"b", "#FF000080"}, {"c", "-"}}},
        // Nested: the inner colour wins inside, the outer one resumes after it.
        {"<color=#FF0000>x<color=#0000FF>y</color>z</color>", {{"x", "#FF0000FF"}, {"y", "#0000FFFF"}, {"z", "#FF0000FF"}}},
        // Several per line and across a line break.
        {"<color=#FFFFFF>1</color>-<color=#000000>2\n3</color>", {{"1", "#FFFFFFFF"}, {"-", "-"}, {"2\n3", "#000000FF"}}},
        {"<color=red>!</color>", {{"!", "#FF0000FF"}}},
        {"<COLOR=#ff0000>u</COLOR>", {{"u", "#FF0000FF"}}},
        // An unclosed tag colours the rest; a stray close and unknown tags stay as written.
        {"<color=#00FF00>open", {{"open", "#00FF00FF"}}},
        {"a</color>b", {{"a</color>b", "-"}}},
        {"<b>bold</b>", {{"<b>bold</b>", "-"}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", "-"}}},
        {"<color=#FF0000", {{"<color=#FF0000", "-"}}},
        // Same colour on both sides of a tag merges; empty tags vanish.
        {"<color=#FF0000>a</color><color=#FF0000>b</color><color=#00FF00></color>", {{"ab", "#FF0000FF"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto got = flatten(eng::parseRichText(c.input));
        ASSERT_EQ(got.size(), c.runs.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.runs[i].text) << "run " << i;
            EXPECT_EQ(got[i].colour, c.runs[i].colour) << "run " << i;
        }
    }
}

TEST(RichText, StrippingLeavesWhatThePlayerReads) {
    EXPECT_EQ(eng::stripRichText("继续？<color=#FFD700>x2</color> 金币"), "继续？x2 金币");
    EXPECT_EQ(eng::stripRichText("1 < 2 <i>"), "1 < 2 <i>");
}

}  // namespace
