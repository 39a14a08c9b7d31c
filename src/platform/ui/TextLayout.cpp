/*
 * Turns coloured text runs into broken lines, then into pixels. layoutText cuts the runs into
 * units that no break may split, measures their pieces and feeds them to a LineBuilder, which
 * closes lines into a TextBlock. paintText sizes one surface for that block, with room for outline
 * and shadow, and composites the segments in up to three passes. The measure given to layoutText
 * has to come from the face later given to paintText, or the segments overlap or leave gaps.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Decodes the code point at s[i] and advances i; malformed bytes read as one U+FFFD each.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length; a stray continuation byte gives 0.
    // For 0xE4 0xBD 0xA0, 0xE4 >> 4 is 0xE, so three bytes: 0x4, 0x3D and 0x20 join six bits at a
    // time to U+4F60.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

// The ranges also take in U+3000 and full-width punctuation, so splitUnits tests for spaces first
// and asks the punctuation functions before it closes a unit.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that must not begin a line; they stay with what precedes them.
bool isClosingPunct(char32_t c) {
    switch (c) {
        case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}': case '%':
        case 0xFF0C: case 0x3002: case 0xFF01: case 0xFF1F: case 0xFF1B: case 0xFF1A: case 0x3001:
        case 0xFF09: case 0x300D: case 0x300F: case 0x300B: case 0x3009: case 0x3011: case 0x2026:
        case 0x201D: case 0x2019: case 0xFF05:
            return true;
        default:
            return false;
    }
}

// Characters that must not end a line; they stay with what follows.
bool isOpeningPunct(char32_t c) {
    switch (c) {
        case '(': case '[': case '{': case 0xFF08: case 0x300C: case 0x300E: case 0x300A: case 0x3008:
        case 0x3010: case 0x201C: case 0x2018:
            return true;
        default:
            return false;
    }
}

struct Piece {
    std::string text;
    Color color;
    int width = 0;
};

// A stretch no line break may fall inside: a word, one CJK character with its punctuation, a run of
// spaces, or a line break.
struct Unit {
    enum Kind { Word, Space, Newline } kind = Word;
    std::vector<Piece> pieces;
    bool open = true;  // a following word character joins it
    int width = 0;
};

// Neighbouring bytes of one colour share a piece and are measured as one string. A colour change
// inside a word starts a new piece in the same unit, so it does not allow a break there.
void appendTo(Unit& u, std::string_view bytes, const Color& c) {
    if (!u.pieces.empty() && u.pieces.back().color == c) u.pieces.back().text += bytes;
    else u.pieces.push_back({std::string(bytes), c, 0});
}

std::vector<Unit> splitUnits(const std::vector<TextRun>& runs, const Color& base) {
    std::vector<Unit> units;
    bool glueNext = false;
    for (const auto& run : runs) {
        const Color c = run.tagged ? run.color : base;
        const std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const char32_t cp = nextCodePoint(s, i);
            const std::string_view bytes = s.substr(start, i - start);
            // Dropping '\r' makes "\r\n" count as one line break.
            if (cp == '\r') continue;
            if (cp == '\n') {
                units.push_back({Unit::Newline, {}, false, 0});
                glueNext = false;
                continue;
            }
            if (isSpace(cp)) {
                if (units.empty() || units.back().kind != Unit::Space) units.push_back({Unit::Space, {}, false, 0});
                appendTo(units.back(), bytes, c);
                glueNext = false;
                continue;
            }
            // A character joins the word before if that ended in an opening mark, if it is itself
            // a closing mark, or if the unit is still open and it is not CJK. "你好，ok" gives 你, 好，
            // and ok: the comma joins 好, whose unit is closed to the o.
            const bool joinPrev = !units.empty() && units.back().kind == Unit::Word &&
                                  (glueNext || isClosingPunct(cp) || (units.back().open && !isCjk(cp)));
            if (!joinPrev) units.push_back({Unit::Word, {}, true, 0});
            Unit& u = units.back();
            appendTo(u, bytes, c);
            // A CJK character ends its unit: the next character may start a new line.
            if (isCjk(cp) && !isClosingPunct(cp) && !isOpeningPunct(cp)) u.open = false;
            glueNext = isOpeningPunct(cp);
        }
    }
    return units;
}

// Collects one line at a time. x_ is the pen position with spaces counted, contentX_ the end of
// the last thing that was not a space; they differ only while spaces trail, and finish cuts back
// to contentX_. The block and the measure are held by reference and must outlive the builder.
class LineBuilder {
public:
    LineBuilder(TextBlock& out, const TextMeasure& measure) : out_(out), measure_(measure) {}

    bool empty() const { return line_.segments.empty(); }
    int x() const { return x_; }

    void add(const Piece& p) {
        if (p.text.empty()) return;
        if (!line_.segments.empty() && line_.segments.back().color == p.color) {
            line_.segments.back().text += p.text;
            line_.segments.back().width += p.width;
        } else {
            line_.segments.push_back({p.text, p.color, x_, p.width});
        }
        x_ += p.width;
        if (!pendingSpace_) contentX_ = x_;
    }
    void addSpace(const Unit& u) {
        pendingSpace_ = true;
        for (const auto& p : u.pieces) add(p);
        pendingSpace_ = false;
    }
    // Ends the line, dropping trailing spaces.
    void finish() {
        // A line with nothing but spaces, or nothing at all, is still pushed, with width 0 and no
        // segments, so blank lines keep their height in paintText.
        trimTo(contentX_);
        line_.width = contentX_;
        out_.width = std::max(out_.width, line_.width);
        out_.lines.push_back(std::move(line_));
        line_ = {};
        x_ = contentX_ = 0;
    }

private:
    void trimTo(int w) {
        auto& segs = line_.segments;
        while (!segs.empty() && segs.back().x >= w) segs.pop_back();
        if (segs.empty() || segs.back().x + segs.back().width <= w) return;
        // The last segment ends in spaces: cut them off and measure what is left.
        std::string& t = segs.back().text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
        while (t.size() >= 3 && t.compare(t.size() - 3, 3, "\xE3\x80\x80") == 0) t.resize(t.size() - 3);
        segs.back().width = measure_(t);
    }
    TextBlock& out_;
    const TextMeasure& measure_;
    TextLine line_;
    int x_ = 0;
    int contentX_ = 0;
    bool pendingSpace_ = false;
};

}  // namespace

TextBlock layoutText(const std::vector<TextRun>& runs, const Color& base, int wrapWidthPx, const TextMeasure& measure) {
    TextBlock block;
    std::vector<Unit> units = splitUnits(runs, base);
    for (auto& u : units) {
        u.width = 0;
        for (auto& p : u.pieces) {
            p.width = measure(p.text);
            u.width += p.width;
        }
    }
    const bool wrap = wrapWidthPx > 0;
    LineBuilder line(block, measure);
    bool wrapped = false;  // the current line began at an automatic break
    for (const auto& u : units) {
        if (u.kind == Unit::Newline) {
            line.finish();
            wrapped = false;
            continue;
        }
        if (u.kind == Unit::Space) {
            // Spaces left over at an automatic break are dropped, while those after '\n' or at the
            // start of the text stay as indentation.
            if (!(wrapped && line.empty())) line.addSpace(u);
            continue;
        }
        // line.x() counts the space before the word. At a wrap width of 100, a line at 60 and a
        // word of 50 make 110, so the word moves down; a word of 40 reaches exactly 100 and stays.
        if (wrap && !line.empty() && line.x() + u.width > wrapWidthPx) {
            line.finish();
            wrapped = true;
        }
        if (!wrap || u.width <= wrapWidthPx || (line.empty() && u.width <= wrapWidthPx)) {
            for (const auto& p : u.pieces) line.add(p);
            continue;
        }
        // Wider than a whole line: cut it between characters.
        for (const auto& p : u.pieces) {
            size_t i = 0;
            while (i < p.text.size()) {
                const size_t start = i;
                nextCodePoint(p.text, i);
                Piece ch{p.text.substr(start, i - start), p.color, 0};
                ch.width = measure(ch.text);
                // An empty line takes the character whatever its width, so a wrap width narrower
                // than one character still makes progress, one character to a line. The overflow
                // test above has already closed a non-empty line, so cutting starts at the left
                // edge.
                if (!line.empty() && line.x() + ch.width > wrapWidthPx) {
                    line.finish();
                    wrapped = true;
                }
                line.add(ch);
            }
        }
    }
    // The last line has no break after it, so it is closed here; text with no characters gives one
    // empty line of width 0.
    line.finish();
    return block;
}

// The face is captured by pointer and must stay open as long as the measure is used. A null face
// or a failed measurement counts as width 0. The copy to a string supplies the terminating zero
// that SDL_ttf needs.
TextMeasure measureWith(TTF_Font* face) {
    return [face](std::string_view s) {
        if (s.empty() || !face) return 0;
        int w = 0, h = 0;
        const std::string z(s);
        if (TTF_SizeUTF8(face, z.c_str(), &w, &h) != 0) return 0;
        return w;
    };
}

namespace {

// Straight-alpha glyph pixels in colour c (the rasteriser's coverage times c's alpha).
Surface renderRun(TTF_Font* face, const std::string& text, const Color& c) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{c.r8(), c.g8(), c.b8(), 255});
    Surface s(raw);
    if (!s || c.a8() == 255) return s;
    SDL_Surface* sdl = s.get();
    SDL_LockSurface(sdl);
    const unsigned a = c.a8();
    for (int y = 0; y < sdl->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sdl->pixels) +
                                              static_cast<std::size_t>(y) * static_cast<std::size_t>(sdl->pitch));
        for (int x = 0; x < sdl->w; ++x) {
            const Uint32 p = row[x];
            // Rounds to nearest and leaves the colour bits alone: coverage 200 at alpha 128 gives
            // (25600 + 127) / 255 = 100.
            const Uint32 pa = ((p >> 24) * a + 127) / 255;
            row[x] = (p & 0x00FFFFFFu) | (pa << 24);
        }
    }
    SDL_UnlockSurface(sdl);
    return s;
}

// The longest start of text that fits in roomPx (whole code points), so a run is never rasterised
// wider than the surface it is painted on.
std::string fitting(TTF_Font* face, const std::string& text, int roomPx) {
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(face, text.c_str(), roomPx + 1, &extent, &count) != 0) return text;
    // count is in code points; walk that many of them.
    std::size_t i = 0;
    // One character more than the count is kept, so the one crossing the edge is drawn in part
    // instead of missing.
    for (int n = 0; n < count + 1 && i < text.size(); ++n) nextCodePoint(text, i);
    return i >= text.size() ? text : text.substr(0, i);
}

}  // namespace

PaintedText paintText(const TextBlock& block, TTF_Font* face, TTF_Font* outlineFace, const TextPaint& paint) {
    PaintedText out;
    if (!face || block.width <= 0) return out;
    const int lines = static_cast<int>(block.lines.size());
    const int faceHeight = TTF_FontHeight(face);
    out.textWidth = block.width;
    out.textHeight = (lines - 1) * paint.lineHeightPx + faceHeight;
    // Without an outline face the width counts as 0, which removes the margin and the outline pass
    // together.
    const int o = outlineFace ? std::max(0, paint.outlinePx) : 0;
    const int sx = static_cast<int>(std::lround(paint.shadowPx.x));
    const int sy = static_cast<int>(std::lround(paint.shadowPx.y));
    const bool shadow = (sx != 0 || sy != 0) && paint.shadowColor.a8() > 0;
    // Only a shadow going left or up pushes the text inward; going right or down it just needs
    // extra size. With outline 2 and sx -3, originX is 2 + 3 = 5 and the surface is 4 + 3 wider
    // than the text.
    out.originX = o + (shadow ? std::max(0, -sx) : 0);
    out.originY = o + (shadow ? std::max(0, -sy) : 0);
    const long long fullW = static_cast<long long>(out.textWidth) + 2 * o + (shadow ? std::abs(sx) : 0);
    const long long fullH = static_cast<long long>(out.textHeight) + 2 * o + (shadow ? std::abs(sy) : 0);
    // A text far larger than any screen is painted only as far as the caps reach; the rest is cut
    // off rather than allocated.
    const int w = static_cast<int>(std::min<long long>(fullW, kMaxTextSidePx));
    // At the full width of 8192 the pixel cap allows 8388608 / 8192 = 1024 rows, well below the
    // side cap.
    const int h = static_cast<int>(std::min<long long>({fullH, kMaxTextSidePx, kMaxTextPixels / std::max(w, 1)}));
    if (w < fullW || h < fullH) {
        out.textWidth = std::min(out.textWidth, w);
        out.textHeight = std::min(out.textHeight, h);
    }
    out.pixels = Surface::filled(w, h);
    if (!out.pixels) return out;

    // Shadows under every outline, outlines under every fill, so lines never cover each other's fill.
    auto pass = [&](TTF_Font* f, int dx, int dy, const Color* only) {
        for (int li = 0; li < lines; ++li) {
            const TextLine& line = block.lines[li];
            // A line of 120 in a block of 200 with alignX 0.5 starts at 80 * 0.5 = 40.
            const int lx = static_cast<int>(std::lround((block.width - line.width) * paint.alignX));
            const long long y = static_cast<long long>(out.originY) + static_cast<long long>(li) * paint.lineHeightPx + dy;
            if (y >= h) break;
            for (const auto& seg : line.segments) {
                const long long x = static_cast<long long>(out.originX) + lx + seg.x + dx;
                if (x >= w) break;
                const int room = static_cast<int>(w - std::max(0LL, x));
                Surface glyphs = renderRun(f, seg.width > room ? fitting(f, seg.text, room) : seg.text,
                                           only ? *only : seg.color);
                if (glyphs) out.pixels.compositeOver(glyphs, static_cast<int>(x), static_cast<int>(y));
            }
        }
    };
    if (shadow) pass(face, sx, sy, &paint.shadowColor);
    // SDL_ttf grows outlined glyphs by the outline width on each side, so the shift by -o centres
    // them on the fill.
    if (o > 0) pass(outlineFace, -o, -o, &paint.outlineColor);
    pass(face, 0, 0, nullptr);
    return out;
}

}  // namespace eng
