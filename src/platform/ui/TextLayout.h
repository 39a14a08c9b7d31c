#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "platform/core/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Surface.h"
#include "platform/ui/RichText.h"

namespace eng {

// A piece of one line in one colour, x in pixels from the line's start.
struct TextSegment {
    std::string text;
    Color color;
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    int width = 0;
};

// Lines of a text after breaking, in pixels.
struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;  // widest line
};

// Width in pixels of a piece of UTF-8 text in the face being laid out.
using TextMeasure = std::function<int(std::string_view utf8)>;

// Breaks coloured runs into lines: at '\n', and (wrapWidthPx > 0) where the next word would pass
// wrapWidthPx. Breaks fall at spaces and on either side of a CJK character, never before closing
// punctuation (，。！？ ...); a word wider than the line is cut between characters. Spaces at a line end
// are dropped. Untagged runs take baseColor.
TextBlock layoutText(const std::vector<TextRun>& runs, const Color& baseColor, int wrapWidthPx, const TextMeasure& measure);

// How a block is painted.
struct TextPaint {
    int lineHeightPx = 0;    // distance between baselines
    float alignX = 0;        // 0 left, 0.5 centre, 1 right: each line within the block
    int outlinePx = 0;       // 0: none
    Color outlineColor = Color::black();
    Vector2 shadowPx{0, 0};  // zero: none; positive y is down
    Color shadowColor{0, 0, 0, 0.5f};
};

// Pixels of a painted block with where the text's own top-left lies in them (the rest is outline and
// shadow margin).
struct PaintedText {
    Surface pixels;
    int originX = 0, originY = 0;
    int textWidth = 0, textHeight = 0;
};

// Largest painted text: at most this many pixels on a side and in all; what lies beyond is cut off.
inline constexpr int kMaxTextSidePx = 8192;
inline constexpr long long kMaxTextPixels = 8LL << 20;

// Paints the block with face (and outlineFace, opened with the outline width, when outlinePx > 0).
// Colour alpha is honoured per run. Empty when the block has no visible text.
PaintedText paintText(const TextBlock& block, TTF_Font* face, TTF_Font* outlineFace, const TextPaint& paint);

// The measure of a real face.
TextMeasure measureWith(TTF_Font* face);

}  // namespace eng
