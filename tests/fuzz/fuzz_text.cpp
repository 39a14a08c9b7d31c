// Feeds arbitrary bytes to the rich-text parser, the line breaker and the painter with the game's
// CJK face: nothing may crash, no line is wider than its block, and a painted text stays inside the
// size caps.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL2/SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace {
constexpr int kFacePx = 14;
TTF_Font* face = nullptr;
TTF_Font* outlineFace = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    face = eng::FontLibrary::instance().font(kFacePx);
    outlineFace = eng::FontLibrary::instance().font(kFacePx, 2);
    if (!face) std::abort();  // no CJK font: the target would test nothing
    return 0;
}

// First byte: wrap width (low 5 bits), alignment, whether to paint, outline; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t options = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<eng::TextRun> runs = eng::parseRichText(text);
    (void)eng::stripRichText(text);
    const int wrap = (options & 0x1F) * 16;
    const eng::TextBlock block = eng::layoutText(runs, eng::Color::white(), wrap, eng::measureWith(face));
    for (const eng::TextLine& line : block.lines)
        if (line.width > block.width || line.width < 0) std::abort();
    // Rasterising is most of the cost: half the inputs are only laid out.
    if (!(options & 0x40)) return 0;
    eng::TextPaint paint;
    paint.lineHeightPx = TTF_FontLineSkip(face);
    paint.alignX = (options & 0x20) ? 0.5f : 0.0f;
    paint.outlinePx = (options & 0x80) ? 2 : 0;
    paint.shadowPx = {2, 2};
    const eng::PaintedText painted = eng::paintText(block, face, paint.outlinePx ? outlineFace : nullptr, paint);
    if (painted.pixels.width() > eng::kMaxTextSidePx || painted.pixels.height() > eng::kMaxTextSidePx ||
        static_cast<long long>(painted.pixels.width()) * painted.pixels.height() > eng::kMaxTextPixels)
        std::abort();
    return 0;
}
