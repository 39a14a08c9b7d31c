/*
 * Checks where UI elements land on screen and in the world as the screen size, the camera and
 * parent scales change. The tests place elements by anchors, pivot, offset and size in reference
 * pixels, then compare the computed rectangle or world point with arithmetic written out by hand.
 * Reference pixels become screen pixels through the screen height over 1080, and layout y grows
 * upwards while screen y grows downwards, so vertical offsets change sign in the expected values.
 * The last test covers which canvases are listed and in what order.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// The inputs are reference pixels with y up, and anchors are fractions of the parent. The four
// functions return screen pixels with y down, measured from the screen's top-left corner.
struct LayoutCase {
    const char* name;
    // The size is added to the span between the anchors. Equal anchors make it the whole size,
    // while anchors 0 to 1 with a size of -100 give W - 100 * s, which is an inset of 50 * s on
    // both sides when the pivot is central.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    // Expected screen rectangle as a function of the screen (W, H) and the scale s (pixels per reference pixel).
    float (*x)(float W, float H, float s);
    float (*y)(float W, float H, float s);
    float (*w)(float W, float H, float s);
    float (*h)(float W, float H, float s);
};

// In the bottom-left case the offset 10 and the height 64 put the top edge 74 reference px above
// the screen's bottom. At 1280 x 720, s is 2/3, so y is 720 - 49.33 = 670.67.
const LayoutCase kCases[] = {
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100},
     [](float, float, float s) { return 20 * s; }, [](float, float, float s) { return 30 * s; },
     [](float, float, float s) { return 200 * s; }, [](float, float, float s) { return 100 * s; }},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100},
     [](float W, float, float s) { return W - 220 * s; }, [](float, float, float s) { return 30 * s; },
     [](float, float, float s) { return 200 * s; }, [](float, float, float s) { return 100 * s; }},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {64, 64},
     [](float, float, float s) { return 10 * s; }, [](float, float H, float s) { return H - 74 * s; },
     [](float, float, float s) { return 64 * s; }, [](float, float, float s) { return 64 * s; }},
    {"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 80},
     [](float W, float, float s) { return W / 2 - 150 * s; }, [](float, float H, float s) { return H - 120 * s; },
     [](float, float, float s) { return 300 * s; }, [](float, float, float s) { return 80 * s; }},
    {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60},
     [](float, float, float s) { return 50 * s; }, [](float, float, float s) { return 30 * s; },
     [](float W, float, float s) { return W - 100 * s; }, [](float, float H, float s) { return H - 60 * s; }},
    {"top bar across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120},
     [](float, float, float) { return 0.0f; }, [](float, float, float) { return 0.0f; },
     [](float W, float, float) { return W; }, [](float, float, float s) { return 120 * s; }},
    {"centre anchor, corner pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {50, 50},
     [](float W, float, float s) { return W / 2 + 10 * s; }, [](float, float H, float s) { return H / 2 - 60 * s; },
     [](float, float, float s) { return 50 * s; }, [](float, float, float s) { return 50 * s; }},
};

struct Screen {
    int w, h;
};
// The two screens 1080 px high share s = 1 and differ only in width, so a scale taken from the
// width would fail on one of them. The others give s = 2/3 and about 0.711.
const Screen kScreens[] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {1024, 768}};

TEST(RectLayout, AnchorsAndPivotsKeepTheirPlaceAt16by9And4by3) {
    for (const Screen& scr : kScreens) {
        uitest::UiScene scene(scr.w, scr.h);
        const float W = float(scr.w), H = float(scr.h), s = H / 1080.0f;
        for (const auto& c : kCases) {
            // Elements of earlier cases stay in the scene, so a rectangle must not depend on its
            // siblings either.
            eng::Object* o = scene.element(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
            const SDL_FRect r = scene.ui().screenRect(*o);
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scr.w) + "x" + std::to_string(scr.h));
            EXPECT_NEAR(r.x, c.x(W, H, s), 0.01f);
            EXPECT_NEAR(r.y, c.y(W, H, s), 0.01f);
            EXPECT_NEAR(r.w, c.w(W, H, s), 0.01f);
            EXPECT_NEAR(r.h, c.h(W, H, s), 0.01f);
        }
    }
}

TEST(RectLayout, NestedElementsLayOutAgainstTheirParentAndItsScale) {
    for (const Screen& scr : kScreens) {
        uitest::UiScene scene(scr.w, scr.h);
        const float W = float(scr.w), H = float(scr.h), s = H / 1080.0f;
        // At 1920 x 1080 the panel's centre is at x 1060, so it covers x 660..1460 and y 240..840.
        eng::Object* panel = scene.centred("Panel", nullptr, {100, 0}, {800, 600});
        eng::Object* close = scene.element("Close", panel, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
        eng::Object* bar = scene.element("Bar", panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 50});
        SCOPED_TRACE(std::to_string(scr.w) + "x" + std::to_string(scr.h));

        SDL_FRect r = scene.ui().screenRect(*close);
        // The button's right edge sits 10 px inside the panel's, and its left edge a further 100
        // px in: 1460 - 10 - 100 = 1350 at 1920 x 1080.
        EXPECT_NEAR(r.x, W / 2 + (100 + 400 - 10 - 100) * s, 0.01f);
        EXPECT_NEAR(r.y, H / 2 - (300 - 10) * s, 0.01f);
        r = scene.ui().screenRect(*bar);
        EXPECT_NEAR(r.x, W / 2 + (100 - 400 + 20) * s, 0.01f);
        // The bar's bottom is 20 px above the panel's bottom and its top 50 px higher: 840 - 20 -
        // 50 = 770 at 1920 x 1080.
        EXPECT_NEAR(r.y, H / 2 + (300 - 20 - 50) * s, 0.01f);
        EXPECT_NEAR(r.w, 760 * s, 0.01f);

        // A local scale on the panel (the pop-in effect) scales its children about the panel's pivot.
        panel->transform().setLocalScale({1.5f, 1.5f, 1});
        r = scene.ui().screenRect(*close);
        // The button's left edge lies 400 - 10 - 100 = 290 px right of the panel's pivot, which
        // grows to 435. The panel's own offset of 100 stays unscaled, because its scale acts about
        // that pivot.
        EXPECT_NEAR(r.x, W / 2 + (100 + 1.5f * 290) * s, 0.01f);
        EXPECT_NEAR(r.w, 150 * s, 0.01f);
    }
}

TEST(RectLayout, WorldPositionFollowsTheCameraAndItsZoom) {
    uitest::UiScene scene(1920, 1080);
    // The coin icon in the top-left corner of the HUD, as a coin would fly to it.
    eng::Object* icon = scene.element("Coin icon", nullptr, {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -60}, {80, 80});
    auto* rt = icon->GetComponent<eng::RectTransform>();

    const float halfW = 5.0f * 16.0f / 9.0f;
    // The camera shows 10 world units over 1080 reference px, so 60 px are about 0.556 units and
    // the icon starts near (-8.333, 4.444).
    const float unitsPerRef = 10.0f / 1080.0f;
    Vector3 p = rt->worldPosition();
    EXPECT_NEAR(p.x, -halfW + 60 * unitsPerRef, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f - 60 * unitsPerRef, 1e-4f);

    // The camera moves and zooms in: the icon keeps its screen place, so its world point follows.
    scene.cameraObject->transform().setPosition({12, -3, -10});
    scene.camera->orthographicSize = 4.2f;
    const float halfW2 = 4.2f * 16.0f / 9.0f;
    // Zoomed in, the same 60 px are only 0.467 units, which puts the icon near (5, 0.733).
    const float unitsPerRef2 = 8.4f / 1080.0f;
    p = rt->worldPosition();
    EXPECT_NEAR(p.x, 12 - halfW2 + 60 * unitsPerRef2, 1e-4f);
    EXPECT_NEAR(p.y, -3 + 4.2f - 60 * unitsPerRef2, 1e-4f);
    // It is the point the camera shows at the icon's screen centre.
    const SDL_FRect r = scene.ui().screenRect(*icon);
    // The rectangle's centre is the right point to compare only because the icon's pivot is (0.5,
    // 0.5).
    const Vector2 viaCamera = scene.camera->view().screenToWorld({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_NEAR(p.x, viaCamera.x, 1e-4f);
    EXPECT_NEAR(p.y, viaCamera.y, 1e-4f);

    // Game code reading the Transform sees the same point once the frame's late phase ran.
    scene.cameraObject->transform().setPosition({-4, 2, -10});
    scene.world.runStart();
    // Nothing asks for worldPosition between the camera move and the read below, so the phases run
    // here must bring the Transform up to date, near (-11, 5.733).
    scene.world.runLateUpdate();
    const Vector3 t = icon->transform().position();
    EXPECT_NEAR(t.x, -4 - halfW2 + 60 * unitsPerRef2, 1e-4f);
    EXPECT_NEAR(t.y, 2 + 4.2f - 60 * unitsPerRef2, 1e-4f);
}

TEST(RectLayout, MovingTheTransformFromCodeMovesTheElement) {
    uitest::UiScene scene(1920, 1080);
    eng::Object* path = scene.centred("Path", nullptr, {0, 0}, {1000, 600});
    eng::Object* character = scene.centred("Character", path, {0, 0}, {100, 100});
    auto* rt = character->GetComponent<eng::RectTransform>();
    // The result is dropped; the position is computed once before code moves the Transform.
    rt->worldPosition();

    // A walker puts the character on a world point (a waypoint): the layout keeps it there.
    character->transform().setPosition({2.0f, 1.0f, 0});
    const Vector3 p = rt->worldPosition();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    // The move is written back into the layout: 1080 px over 10 units is 108 px per unit, so (2,
    // 1) becomes an offset of (216, 108) from the parent's centre.
    EXPECT_NEAR(rt->anchoredPosition.x, 2.0f * 108.0f, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition.y, 1.0f * 108.0f, 1e-2f);
    // ...and it still rides with the camera afterwards.
    scene.cameraObject->transform().setPosition({5, 0, -10});
    // The offset is kept, so moving the camera 5 units right carries the point from x 2 to 7.
    EXPECT_NEAR(rt->worldPosition().x, 7.0f, 1e-4f);
}

TEST(RectLayout, CanvasesSortByOrderAndSkipInactiveOnes) {
    uitest::UiScene scene(1280, 720);
    eng::Object* second = scene.world.CreateObject("Canvas");
    auto* back = second->AddComponent<eng::Canvas>();
    back->sortingOrder = -1;
    eng::Object* third = scene.world.CreateObject("Popup Canvas");
    third->AddComponent<eng::Canvas>()->sortingOrder = 5;

    auto list = scene.ui().canvases();
    // The scene's own canvas is the third one. A wrong count ends the test before the indexing
    // below.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], back);
    EXPECT_EQ(list[1], scene.canvas);
    EXPECT_EQ(&list[2]->gameObject(), third);

    third->SetActive(false);
    // Two ways of leaving the list are covered: an inactive object above, and here a disabled
    // canvas component.
    scene.canvas->setEnabled(false);
    list = scene.ui().canvases();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], back);
}

}  // namespace
