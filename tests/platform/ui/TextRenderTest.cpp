/*
 * Draws text elements on a headless software device and judges them by the colour and place of the
 * pixels that come out. The drawing tests build a scene and a device of the same size, put a Text
 * on an element, draw a frame and reduce it to one bounding box per primary colour, which the
 * expectations compare with positions worked out in pixels. Layouts are given in reference pixels,
 * and at 960 x 540 each of those is half a pixel on screen. The tests share the process-wide font
 * library, so a font path changed by one would carry over to the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "UiTestSupport.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace {

using eng::Pixel;
using eng::Surface;

// Starts inverted, minimum above maximum, so the first pixel added sets all four edges. While
// count is 0 the edges mean nothing, which is why tests assert a count before they read them.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
        ++count;
    }
};

// Strongly coloured pixels of each primary, as glyph cores show them (edges blend with the black).
struct Inks {
    Box red, green, blue, other;
};
Inks inks(const Surface& s) {
    Inks k;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.pixel(x, y);
            // Pure (255, 0, 0) counts as red and (100, 100, 0) as other, since two channels pass
            // 60. A dim edge such as (120, 0, 0) counts nowhere, so antialiasing against black
            // neither widens a box nor looks like a mixed colour.
            if (p.r > 160 && p.g < 60 && p.b < 60) k.red.add(x, y);
            else if (p.g > 160 && p.r < 60 && p.b < 60) k.green.add(x, y);
            else if (p.b > 160 && p.r < 60 && p.g < 60) k.blue.add(x, y);
            else if ((p.r > 60) + (p.g > 60) + (p.b > 60) >= 2) k.other.add(x, y);
        }
    return k;
}

class TextRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests may take a font path
        // for granted.
        if (eng::FontLibrary::instance().fontPath().empty()) GTEST_SKIP() << "no CJK font installed";
    }
};

TEST_F(TextRender, FindsAFontWithChineseGlyphs) {
    TTF_Font* f = eng::FontLibrary::instance().font(40);
    ASSERT_NE(f, nullptr);
    for (char32_t c : {U'世', U'界', U'首', U'领', U'金', U'币'}) EXPECT_TRUE(TTF_GlyphIsProvided32(f, c)) << uint32_t(c);
}

TEST_F(TextRender, FontFileComesFromTheSettingThenPimboFontThenFontconfig) {
    eng::FontLibrary& lib = eng::FontLibrary::instance();
    const std::string found = eng::FontLibrary::findCjkFont();
    ASSERT_FALSE(found.empty());
    const uint64_t gen = lib.generation();

    // An empty setting lets the environment variable decide. The path is reported even though no
    // such file exists; only opening a face from it yields null.
    setenv("PIMBO_FONT", "/nonexistent/font.ttf", 1);
    lib.setFontPath("");
    EXPECT_EQ(lib.fontPath(), "/nonexistent/font.ttf");
    EXPECT_EQ(lib.font(30), nullptr);
    lib.setFontPath(found);
    EXPECT_EQ(lib.fontPath(), found) << "the setting wins over the environment";
    EXPECT_NE(lib.font(30), nullptr);
    EXPECT_GT(lib.generation(), gen) << "cached texts render again with the new font";

    // Undoes both overrides, since later tests in this process use the same library. The checks
    // above are EXPECTs, so a failure there still reaches this point.
    unsetenv("PIMBO_FONT");
    lib.setFontPath("");
    EXPECT_EQ(lib.fontPath(), found);
}

TEST_F(TextRender, ChineseWithColourTagsPutsEachColourWhereItsGlyphsAre) {
    // 960 x 540: half the reference size, so 120 reference px glyphs are 60 px on screen.
    uitest::UiScene scene(960, 540);
    uitest::Headless hl(960, 540);
    // frame() dereferences the device, so the test has to stop here if none could be created.
    ASSERT_TRUE(hl.device);
    eng::Object* label = scene.element("Title", nullptr, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {1600, 600});
    auto* text = label->AddComponent<eng::Text>();
    text->fontSize = 120;
    text->text = "<color=#FF0000>红色</color><color=#00FF00FF>绿</color>\n<color=#0000FF>蓝</color>";

    const Inks k = inks(hl.frame(scene.ui()));
    // Font size 120 and offset 100 halve to 60 and 50. Red should therefore span x 50 to 170 and
    // green 170 to 230, give or take the slack.
    const int em = 60, left = 50, top = 50, slack = 4;
    ASSERT_GT(k.red.count, 200);
    ASSERT_GT(k.green.count, 100);
    ASSERT_GT(k.blue.count, 100);
    EXPECT_EQ(k.other.count, 0) << "no mixed colours: each glyph has its own tag's";
    // Line one: two red glyphs, then one green.
    EXPECT_GE(k.red.x0, left - slack);
    EXPECT_LE(k.red.x1, left + 2 * em + slack);
    EXPECT_GT(k.red.x1, left + em);  // both red glyphs are there
    EXPECT_GE(k.green.x0, left + 2 * em - slack);
    EXPECT_LE(k.green.x1, left + 3 * em + slack);
    EXPECT_GE(k.red.y0, top - slack);
    EXPECT_LE(k.red.y1, top + em + slack);
    EXPECT_LE(k.green.y1, top + em + slack);
    // Line two: blue, under the first line, at the left edge.
    EXPECT_GE(k.blue.y0, k.red.y1);
    // Two lines of 60 px from 50 end at 170; the double slack and half an em leave room for line
    // spacing, giving a limit of 208.
    EXPECT_LE(k.blue.y1, top + 2 * em + 2 * slack + em / 2);
    EXPECT_GE(k.blue.x0, left - slack);
    EXPECT_LE(k.blue.x1, left + em + slack);
}

TEST_F(TextRender, AlignmentPlacesTheBlockInsideTheRectangle) {
    uitest::UiScene scene(960, 540);
    uitest::Headless hl(960, 540);
    ASSERT_TRUE(hl.device);
    // A 400 x 200 px rectangle centred on the screen: 280..680, 170..370.
    eng::Object* box = scene.centred("Box", nullptr, {0, 0}, {800, 400});
    auto* text = box->AddComponent<eng::Text>();
    text->fontSize = 80;
    text->color = {1, 0, 0, 1};
    text->text = "金币";
    struct Case {
        eng::TextAlignment a;
        int expectX, expectY;  // centre of the ink, px
    };
    // Two glyphs of 40 px make a block of 80 x 40, so its centre lies 40 px in and 20 px down from
    // the corner it is aligned to: (320, 190) for the top left.
    const Case cases[] = {
        {eng::TextAlignment::TopLeft, 280 + 40, 170 + 20},
        {eng::TextAlignment::MiddleCenter, 480, 270},
        {eng::TextAlignment::BottomRight, 680 - 40, 370 - 20},
    };
    for (const auto& c : cases) {
        text->alignment = c.a;
        const Inks k = inks(hl.frame(scene.ui()));
        ASSERT_GT(k.red.count, 50);
        SCOPED_TRACE(static_cast<int>(c.a));
        EXPECT_NEAR((k.red.x0 + k.red.x1) / 2, c.expectX, 8);
        EXPECT_NEAR((k.red.y0 + k.red.y1) / 2, c.expectY, 10);
    }
}

TEST_F(TextRender, WrapsAtTheRectangleWidth) {
    uitest::UiScene scene(960, 540);
    uitest::Headless hl(960, 540);
    ASSERT_TRUE(hl.device);
    // 50 px glyphs in a 160 px wide box: three per line.
    eng::Object* box = scene.element("Box", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {320, 800});
    auto* text = box->AddComponent<eng::Text>();
    text->fontSize = 100;
    text->color = {0, 0, 1, 1};
    text->text = "中文字符测试";
    Inks k = inks(hl.frame(scene.ui()));
    ASSERT_GT(k.blue.count, 100);
    // Three glyphs take 150 of the 160 px and a fourth would need 200, so six glyphs fill two
    // lines, ending near y 100.
    EXPECT_LE(k.blue.x1, 160);
    EXPECT_GT(k.blue.y1, 75) << "a second line";
    EXPECT_LT(k.blue.y1, 150) << "not a third";

    // Unwrapped, the six glyphs run to about 300 px, past the box, and are not cut at its edge.
    text->wrap = false;
    k = inks(hl.frame(scene.ui()));
    EXPECT_GT(k.blue.x1, 250) << "one long line";
    EXPECT_LT(k.blue.y1, 60);
}

TEST_F(TextRender, GlyphsRenderOnlyWhenWhatShowsChanges) {
    uitest::UiScene scene(960, 540);
    uitest::Headless hl(960, 540);
    ASSERT_TRUE(hl.device);
    eng::Object* label = scene.centred("Coins", nullptr, {0, 0}, {400, 100});
    auto* text = label->AddComponent<eng::Text>();
    text->text = "x 12";
    for (int i = 0; i < 3; ++i) hl.frame(scene.ui());
    EXPECT_EQ(text->renderCount(), 1u);

    // Moving the element or the camera only moves the texture.
    label->GetComponent<eng::RectTransform>()->anchoredPosition = {50, 20};
    scene.cameraObject->transform().setPosition({3, 1, -10});
    hl.frame(scene.ui());
    EXPECT_EQ(text->renderCount(), 1u);

    text->text = "x 13";
    hl.frame(scene.ui());
    EXPECT_EQ(text->renderCount(), 2u);
    text->color = {1, 1, 0, 1};
    hl.frame(scene.ui());
    EXPECT_EQ(text->renderCount(), 3u);
    text->fontSize = 40;
    // The count is read after two frames: the new size must cost exactly one render, and the frame
    // that follows must reuse it.
    hl.frame(scene.ui());
    hl.frame(scene.ui());
    EXPECT_EQ(text->renderCount(), 4u);
}

TEST_F(TextRender, OutlineAndShadowDrawAroundTheGlyphs) {
    uitest::UiScene scene(960, 540);
    uitest::Headless hl(960, 540);
    ASSERT_TRUE(hl.device);
    eng::Object* label = scene.centred("Label", nullptr, {0, 0}, {600, 200});
    auto* text = label->AddComponent<eng::Text>();
    text->fontSize = 100;
    text->alignment = eng::TextAlignment::MiddleCenter;
    text->color = {1, 0, 0, 1};
    text->text = "胜利";
    // The baseline for both effects, drawn before either is switched on.
    const Inks plain = inks(hl.frame(scene.ui()));

    text->outlineWidth = 6;
    text->outlineColor = {0, 0, 1, 1};
    const Inks outlined = inks(hl.frame(scene.ui()));
    EXPECT_EQ(plain.blue.count, 0);
    ASSERT_GT(outlined.blue.count, 100);
    // The outline rings the glyphs: it reaches past them on every side.
    EXPECT_LT(outlined.blue.x0, plain.red.x0);
    EXPECT_GT(outlined.blue.x1, plain.red.x1);
    EXPECT_LT(outlined.blue.y0, plain.red.y0);
    EXPECT_GT(outlined.blue.y1, plain.red.y1);
    // ...and leaves the glyphs where they were.
    EXPECT_NEAR(outlined.red.x0, plain.red.x0, 2);
    EXPECT_NEAR(outlined.red.y0, plain.red.y0, 2);

    // With the outline off, green is the only ink added. The offset is halved to 4 px, and its
    // negative y points down because reference y grows upwards.
    text->outlineWidth = 0;
    text->shadowOffset = {8, -8};
    text->shadowColor = {0, 1, 0, 1};
    const Inks shadowed = inks(hl.frame(scene.ui()));
    ASSERT_GT(shadowed.green.count, 100);
    EXPECT_NEAR(shadowed.green.x1, plain.red.x1 + 4, 2) << "right by 8 reference px";
    EXPECT_NEAR(shadowed.green.y1, plain.red.y1 + 4, 2) << "and down";
}

}  // namespace

// A text far larger than a screen (once a crash after 6.6 GB): laid out and painted only up to the
// caps, with the rest cut off, wrapped or not.
TEST_F(TextRender, HugeTextsPaintBoundedPixels) {
    uitest::UiScene scene(960, 540);
    uitest::Headless hl(960, 540);
    ASSERT_TRUE(hl.device);
    eng::Object* box = scene.element("Box", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {900, 500});
    auto* text = box->AddComponent<eng::Text>();
    text->fontSize = 60;
    text->color = {0, 0, 1, 1};
    std::string huge;
    // A space at every seventh place gives wrapping some break points. On one line, 200000
    // characters at 30 px would be about 6 million px wide.
    for (int i = 0; i < 200000; ++i) huge += i % 7 ? "字" : " ";
    text->text = huge;
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        text->wrap = wrap;
        const Inks k = inks(hl.frame(scene.ui()));
        EXPECT_GT(k.blue.count, 1000) << "what fits still shows";
        EXPECT_GT(text->renderedWidth(), 400);
        EXPECT_LE(text->renderedWidth(), eng::kMaxTextSidePx);
        EXPECT_LE(text->renderedHeight(), eng::kMaxTextSidePx);
        // Checked apart from the sides, as both can be within their cap while the area is not. The
        // cast keeps the product from overflowing int.
        EXPECT_LE(static_cast<long long>(text->renderedWidth()) * text->renderedHeight(), eng::kMaxTextPixels);
    }
    text->fontSize = std::numeric_limits<int>::max();  // a size no face is opened at
    // No expectation follows: the test passes if this frame returns.
    hl.frame(scene.ui());
}
