#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace eng {

// A stretch of text in one colour. tagged is false where no colour tag applies (the Text's own
// colour is used there).
struct TextRun {
    std::string text;
    Color color = Color::white();
    bool tagged = false;
};

// Splits text with colour tags into runs: <color=#RRGGBB>, <color=#RRGGBBAA> or a few colour names
// (<color=red>), closed by </color>. Tags nest and may appear several times per line. A tag that is not
// one of these, or a </color> with nothing open, stays in the text as written; an unclosed tag colours
// the rest. Adjacent runs of the same colour are merged; empty runs are dropped.
std::vector<TextRun> parseRichText(std::string_view text);

// The text without any recognised tags (what a player reads).
std::string stripRichText(std::string_view text);

}  // namespace eng
