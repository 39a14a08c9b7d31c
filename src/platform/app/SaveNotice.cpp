/*
 * Builds a banner on a canvas of its own and switches it off after a set time. show() makes the
 * root, hangs the backdrop and two text labels below it through the helpers, and adds the
 * SaveNotice component to the root last; Update() then adds up frame times until the limit is
 * reached.
 */
#include "platform/app/SaveNotice.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr int kUiObjectLayer = 5;
// Above the game's canvases, below the desktop host's video overlay.
constexpr int kSortingOrder = (1 << 30) - 1;
constexpr Vector2 kBannerSize{1400, 150};
constexpr float kBannerTopMarginPx = 24;
constexpr int kTitleFontPx = 46, kLineFontPx = 32;

// The title says that progress can't be saved. The first line below it says another running game
// is using the save, the second that the save can't be written because the folder is read-only or
// the disk is full.
constexpr const char* kTitle = "无法保存进度";
constexpr const char* kOtherCopyLine = "存档正被另一个正在运行的游戏使用，本次游戏的进度不会被保存";
constexpr const char* kCannotWriteLine = "存档无法写入（文件夹只读或磁盘已满），本次游戏的进度不会被保存";

Object* element(World& world, const char* name, Object* parent, Vector2 pos, Vector2 size) {
    Object* o = world.CreateObject(name, parent);
    o->setLayer(kUiObjectLayer);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Text* label(Object& o, const char* text, int fontPx, const Color& color) {
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontPx;
    t->color = color;
    t->alignment = TextAlignment::MiddleCenter;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

}  // namespace

ENG_REGISTER(SaveNotice) {}

SaveNotice* SaveNotice::show(World& world, bool otherCopy) {
    Object* root = world.CreateObject(kRootName);
    root->setLayer(kUiObjectLayer);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>();
    world.DontDestroyOnLoad(root);

    // The offset is -(24 + 150 / 2) = -99 from the top edge that the anchors below select; with a
    // centred pivot this leaves a 24 unit gap above the banner.
    Object* banner = element(world, "Banner", root, {0, -(kBannerTopMarginPx + kBannerSize.y / 2)}, kBannerSize);
    auto* rect = banner->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    auto* backdrop = banner->AddComponent<Image>();
    backdrop->color = {0.05f, 0.04f, 0.12f, 0.85f};
    backdrop->raycastTarget = false;
    Text* title = label(*element(world, "Title", banner, {0, 30}, {1300, 60}), kTitle, kTitleFontPx, {1, 0.79f, 0.2f, 1});
    title->outlineWidth = 3;
    label(*element(world, "Line", banner, {0, -34}, {1360, 50}), otherCopy ? kOtherCopyLine : kCannotWriteLine,
          kLineFontPx, Color::white());
    return root->AddComponent<SaveNotice>();
}

void SaveNotice::Update() {
    // Real time: a paused game (time scale 0) still lets the banner go.
    shownFor_ += Time::unscaledDeltaTime();
    // The root is deactivated, not destroyed, so its objects stay in the world after the banner is
    // gone.
    if (shownFor_ >= kShownSeconds) gameObject().SetActive(false);
}

}  // namespace eng
