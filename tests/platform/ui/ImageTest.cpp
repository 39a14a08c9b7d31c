#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestSupport.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteIndex.h"
#include "platform/ui/Image.h"

namespace {

using eng::Image;
using eng::Pixel;

// A 40 x 40 framed panel: red frame 10 px wide around a blue middle.
std::string framePanelSvg() {
    const std::string path = ::testing::TempDir() + "ui_frame_panel-" + std::to_string(::getpid()) + ".svg";
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
                        << R"(<rect x="0" y="0" width="40" height="40" fill="#FF0000"/>)"
                        << R"(<rect x="10" y="10" width="20" height="20" fill="#0000FF"/></svg>)";
    return path;
}

enum class Ink { Black, Red, Blue, Green, White, Other };
Ink inkAt(const eng::Surface& s, int x, int y) {
    const Pixel p = s.pixel(x, y);
    auto hi = [](int v) { return v > 200; };
    auto lo = [](int v) { return v < 40; };
    if (lo(p.r) && lo(p.g) && lo(p.b)) return Ink::Black;
    if (hi(p.r) && lo(p.g) && lo(p.b)) return Ink::Red;
    if (lo(p.r) && lo(p.g) && hi(p.b)) return Ink::Blue;
    if (lo(p.r) && hi(p.g) && lo(p.b)) return Ink::Green;
    if (hi(p.r) && hi(p.g) && hi(p.b)) return Ink::White;
    return Ink::Other;
}

struct Probe {
    int x, y;
    Ink ink;
};

// 960 x 540 screen (half the reference size); the element is 400 x 200 reference px at the centre,
// so 200 x 100 px covering x 380..580, y 220..320.
struct PanelScene {
    uitest::UiScene scene{960, 540};
    uitest::Headless hl{960, 540};
    Image* image = nullptr;
    PanelScene() {
        image = scene.centred("Panel", nullptr, {0, 0}, {400, 200})->AddComponent<Image>();
        image->sprite = framePanelSvg();
    }
    void expect(const std::vector<Probe>& probes) {
        const eng::Surface s = hl.frame(scene.ui());
        for (const auto& p : probes) EXPECT_EQ(inkAt(s, p.x, p.y), p.ink) << "at " << p.x << ", " << p.y;
    }
};

TEST(Image, SlicedKeepsTheFrameWidthWhileSimpleStretchesIt) {
    PanelScene ps;
    ASSERT_TRUE(ps.hl.device);
    // Stretched, the 10 px frame of a 40 px sprite grows to a quarter of each side: 50 px and 25 px.
    ps.expect({{382, 270, Ink::Red}, {420, 270, Ink::Red}, {440, 270, Ink::Blue}, {480, 240, Ink::Red}, {480, 250, Ink::Blue}});

    ps.image->imageType = Image::Type::Sliced;
    ps.image->border = {10};
    // Sliced, the frame stays 10 reference px = 5 px on every side, corners included.
    ps.expect({{382, 270, Ink::Red}, {388, 270, Ink::Blue}, {577, 270, Ink::Red}, {571, 270, Ink::Blue},
               {480, 222, Ink::Red}, {480, 228, Ink::Blue}, {480, 317, Ink::Red}, {381, 221, Ink::Red},
               {578, 318, Ink::Red}, {376, 270, Ink::Black}});

    // The border may come from the sprite index instead (world units, 100 reference px each, so this
    // 0.4 unit sprite is 40 reference px with a 10 px border).
    eng::SpriteDef def;
    def.name = "ui_test_panel";
    def.file = framePanelSvg();
    def.size = {0.4f, 0.4f};
    def.border[0] = def.border[1] = def.border[2] = def.border[3] = 0.1f;
    eng::SpriteIndex::shared().add(def);
    ps.image->sprite = "ui_test_panel";
    ps.image->border.clear();
    ps.expect({{382, 270, Ink::Red}, {388, 270, Ink::Blue}, {480, 222, Ink::Red}, {480, 228, Ink::Blue}});
}

TEST(Image, BordersThatMeetStretchTheLineWhereTheyMeet) {
    PanelScene ps;
    ASSERT_TRUE(ps.hl.device);
    // A pill: caps above and below take the whole height, so there is no middle row to stretch.
    ps.image->gameObject().GetComponent<eng::RectTransform>()->sizeDelta = {400, 400};
    ps.image->imageType = Image::Type::Sliced;
    ps.image->border = {10, 20, 10, 20};
    // 200 x 200 px at x 380..580, y 170..370: caps of 10 px, the body in between continues the drawing.
    ps.expect({{480, 172, Ink::Red}, {480, 270, Ink::Blue}, {382, 270, Ink::Red}, {577, 270, Ink::Red}, {480, 367, Ink::Red}});
}

TEST(Image, SpriteIndexSizesAndBordersCountAHundredReferencePixelsPerUnit) {
    const std::string root = ::testing::TempDir() + "ui_assets-" + std::to_string(::getpid());
    std::filesystem::create_directories(root + "/art");
    std::filesystem::copy_file(framePanelSvg(), root + "/art/frame.svg", std::filesystem::copy_options::overwrite_existing);
    // The 40 px drawing as a 4 x 2 unit panel: its frame is 100 reference px at the sides, 50 at top
    // and bottom, which is what the border says.
    std::ofstream(root + "/art/sprites.json") << R"({"version": 1, "sprites": {
        "panel": {"file": "frame.svg", "size": [4, 2], "pivot": [0.5, 0.5], "ui": true, "border": [1, 0.5, 1, 0.5]},
        "crate": {"file": "frame.svg", "size": [2, 1]}}})";
    const std::string oldRoot = eng::RenderAssets::root();
    eng::RenderAssets::setRoot(root);

    PanelScene ps;
    ASSERT_TRUE(ps.hl.device);
    eng::UiSprite sp;
    ASSERT_TRUE(ps.scene.ui().resolveSprite("crate", sp));
    EXPECT_EQ(sp.naturalSize, (eng::Vector2{200, 100}));
    ASSERT_TRUE(ps.scene.ui().resolveSprite("panel", sp));
    EXPECT_EQ(sp.naturalSize, (eng::Vector2{400, 200}));
    EXPECT_EQ(std::vector<float>(sp.border, sp.border + 4), (std::vector<float>{100, 50, 100, 50}));

    // An 800 x 400 element (400 x 200 px at x 280..680, y 170..370) keeps the frame at 50 and 25 px.
    ps.image->gameObject().GetComponent<eng::RectTransform>()->sizeDelta = {800, 400};
    ps.image->sprite = "panel";
    ps.image->imageType = Image::Type::Sliced;
    ps.expect({{300, 270, Ink::Red}, {340, 270, Ink::Blue}, {660, 270, Ink::Red}, {620, 270, Ink::Blue},
               {480, 185, Ink::Red}, {480, 200, Ink::Blue}});
    // Stretched instead, the frame would double.
    ps.image->imageType = Image::Type::Simple;
    ps.expect({{340, 270, Ink::Red}, {480, 200, Ink::Red}});
    eng::RenderAssets::setRoot(oldRoot);
}

TEST(Image, FilledShowsItsAmountFromEitherSide) {
    PanelScene ps;
    ASSERT_TRUE(ps.hl.device);
    ps.image->sprite.clear();
    ps.image->color = {0, 1, 0, 1};
    ps.image->imageType = Image::Type::Filled;
    ps.image->fillAmount = 0.25f;
    ps.expect({{385, 270, Ink::Green}, {425, 270, Ink::Green}, {435, 270, Ink::Black}, {575, 270, Ink::Black}});
    ps.image->fillOrigin = Image::FillOrigin::Right;
    ps.expect({{385, 270, Ink::Black}, {525, 270, Ink::Black}, {535, 270, Ink::Green}, {575, 270, Ink::Green}});
    ps.image->fillAmount = 0;
    ps.expect({{575, 270, Ink::Black}});
    // A sprite fills by the same share of its own pixels: the red left frame and a bit of blue.
    ps.image->sprite = framePanelSvg();
    ps.image->color = eng::Color::white();
    ps.image->fillOrigin = Image::FillOrigin::Left;
    ps.image->fillAmount = 0.5f;
    ps.expect({{420, 270, Ink::Red}, {470, 270, Ink::Blue}, {490, 270, Ink::Black}});
}

TEST(Image, PreserveAspectFitsTheSpriteCentred) {
    PanelScene ps;
    ASSERT_TRUE(ps.hl.device);
    ps.image->preserveAspect = true;
    // The square sprite shows 100 x 100 px at x 430..530; its frame is 25 px.
    ps.expect({{400, 270, Ink::Black}, {435, 270, Ink::Red}, {480, 270, Ink::Blue}, {525, 270, Ink::Red}, {560, 270, Ink::Black}});
}

TEST(Image, TintRotationAndCanvasOrder) {
    PanelScene ps;
    ASSERT_TRUE(ps.hl.device);
    ps.image->sprite.clear();
    ps.image->color = {1, 1, 1, 1};
    // A quarter turn about z: 200 x 100 px becomes 100 wide, 200 tall about the centre (480, 270).
    ps.image->transform().setLocalEulerAngles({0, 0, 90});
    ps.expect({{480, 180, Ink::White}, {480, 360, Ink::White}, {400, 270, Ink::Black}, {560, 270, Ink::Black}});
    ps.image->transform().setLocalEulerAngles({0, 0, 0});

    // Half alpha over black.
    ps.image->color = {1, 1, 1, 0.5f};
    const eng::Surface s = ps.hl.frame(ps.scene.ui());
    EXPECT_NEAR(s.pixel(480, 270).r, 128, 3);

    // Two full-screen canvases: the higher sortingOrder draws last, whatever the creation order.
    eng::Object* back = ps.scene.world.CreateObject("Back Canvas");
    back->AddComponent<eng::Canvas>()->sortingOrder = -1;
    eng::Object* top = ps.scene.world.CreateObject("Top Canvas");
    top->AddComponent<eng::Canvas>()->sortingOrder = 3;
    auto fill = [&](eng::Object* canvas, eng::Color c) {
        eng::Object* o = ps.scene.world.CreateObject("Fill", canvas);
        o->AddComponent<eng::RectTransform>()->stretchToParent();
        o->AddComponent<Image>()->color = c;
    };
    fill(top, {0, 1, 0, 1});
    fill(back, {1, 0, 0, 1});
    ps.expect({{10, 10, Ink::Green}, {950, 530, Ink::Green}});
    top->SetActive(false);
    ps.expect({{10, 10, Ink::Red}, {480, 270, Ink::Other}});
}

}  // namespace
