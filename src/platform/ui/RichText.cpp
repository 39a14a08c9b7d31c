/*
 * Parses colour tags in one left-to-right scan. Plain characters gather in a buffer, while a stack
 * holds the colours of the open tags, the innermost on top. Each recognised tag first flushes the
 * buffer into a run with the colour in force so far, then changes the stack. Stripping reuses the
 * same parse and joins the run texts, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

struct NamedColour {
    const char* name;
    Color color;
};
// Names must be lower case, since parseColourValue lowers the value before comparing.
constexpr NamedColour kNamedColours[] = {
    {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},     {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},         {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

bool parseColourValue(std::string_view v, Color& out) {
    // Removes one pair of matching quotes; the size check keeps a lone quote from counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return Color::parseHex(std::string(v), out);
    std::string lower(v);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNamedColours)
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// prefix must be lower case, as only s is lowered, and at must not pass s.size() or the
// subtraction wraps.
bool startsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    auto flush = [&]() {
        if (current.empty()) return;
        const bool tagged = !stack.empty();
        const Color c = tagged ? stack.back() : Color::white();
        // Comparing tagged as well keeps text tagged white apart from untagged text, which only
        // carries white as a placeholder.
        if (!runs.empty() && runs.back().tagged == tagged && runs.back().color == c) runs.back().text += current;
        else runs.push_back({current, c, tagged});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (startsWithNoCase(text, i, kOpen)) {
                const size_t end = text.find('>', i + kOpen.size());
                Color c;
                // If the value does not parse, just the '<' is copied below and the scan goes on
                // at the next character, so a valid tag further inside is still found.
                if (end != std::string_view::npos && parseColourValue(text.substr(i + kOpen.size(), end - i - kOpen.size()), c)) {
                    flush();
                    stack.push_back(c);
                    i = end + 1;
                    continue;
                }
            } else if (startsWithNoCase(text, i, kClose) && !stack.empty()) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (const auto& r : parseRichText(text)) out += r.text;
    return out;
}

}  // namespace eng
