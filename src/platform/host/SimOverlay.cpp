#include "platform/host/SimOverlay.h"

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// The layer every canvas element of the game sits on.
constexpr int kUiObjectLayer = 5;

// The menus' palette, so the stand-in looks like one of the game's own popups.
constexpr uint32_t kBackdropRgba = 0x0E0A1EDB;
constexpr uint32_t kInkRgb = 0x2B2340;
constexpr uint32_t kCaptionRgb = 0x6438A8;
constexpr uint32_t kCountdownRgb = 0xFFC933;
constexpr uint32_t kKeyLineRgb = 0x8A7BA8;

// Reference pixels of the 1920 x 1080 canvas.
constexpr Vector2 kPanelSize{960, 620};
constexpr Vector2 kRibbonPos{0, 310}, kRibbonSize{640, 140};
constexpr Vector2 kPlayingPos{0, 160}, kPlayingSize{600, 80};
constexpr Vector2 kCountdownPos{0, -30}, kCountdownSize{420, 260};
constexpr Vector2 kKeyLinePos{0, -225}, kKeyLineSize{820, 50};
// Inside the frame's corner, so the icon and its caption sit on the panel's cream.
constexpr Vector2 kCloseInset{-92, -96}, kCloseSize{116, 116};

constexpr int kTitleFontPx = 64, kPlayingFontPx = 52, kCountdownFontPx = 220, kKeyLineFontPx = 30,
              kCloseLabelFontPx = 34;

constexpr const char* kTitle = "广告";
constexpr const char* kPlaying = "视频播放中…";
constexpr const char* kCloseLabel = "关闭";
constexpr const char* kKeyLinePrefix = "模拟视频 · ";

Color rgb(uint32_t hex, float alpha = 1) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}
Color rgba(uint32_t hex) { return rgb(hex >> 8, (hex & 0xFF) / 255.0f); }

Object* element(World& world, const char* name, Object* parent, Vector2 pos, Vector2 size) {
    Object* o = world.CreateObject(name, parent);
    o->setLayer(kUiObjectLayer);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Text* label(Object& o, const std::string& text, int fontPx, const Color& color) {
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontPx;
    t->color = color;
    t->alignment = TextAlignment::MiddleCenter;
    t->wrap = false;
    // Only the backdrop and the close button decide where a pointer goes.
    t->raycastTarget = false;
    return t;
}

}  // namespace

SimOverlay::~SimOverlay() {
    if (Button* b = close_.get()) b->removeAllListeners();
    if (Object* r = root_.get()) r->world().Destroy(r);
}

void SimOverlay::build(World& world) {
    Object* root = world.CreateObject(kRootName);
    root->setLayer(kUiObjectLayer);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>();
    world.DontDestroyOnLoad(root);

    Object* backdrop = element(world, "Backdrop", root, {0, 0}, {0, 0});
    backdrop->GetComponent<RectTransform>()->stretchToParent();
    // A plain rectangle that is a raycast target: every pointer stops here, nothing of the game below reacts.
    backdrop->AddComponent<Image>()->color = rgba(kBackdropRgba);

    Object* panel = element(world, "Panel", root, {0, 0}, kPanelSize);
    auto* frame = panel->AddComponent<Image>();
    frame->sprite = "ui_panel";
    frame->imageType = Image::Type::Sliced;

    Object* ribbon = element(world, "Ribbon", panel, kRibbonPos, kRibbonSize);
    auto* band = ribbon->AddComponent<Image>();
    band->sprite = "ui_title_ribbon";
    band->imageType = Image::Type::Sliced;
    band->raycastTarget = false;
    Object* title = element(world, "Title", ribbon, {0, 0}, {0, 0});
    auto* titleRect = title->GetComponent<RectTransform>();
    titleRect->anchorMin = {0, 0};
    titleRect->anchorMax = {1, 1};
    // The ribbon's band sits above its folded ends: lift the text onto it.
    titleRect->anchoredPosition = {0, 14};
    titleRect->sizeDelta = {-200, -40};
    Text* titleText = label(*title, kTitle, kTitleFontPx, Color::white());
    titleText->outlineWidth = 5;
    titleText->outlineColor = rgb(kInkRgb);

    label(*element(world, "Playing", panel, kPlayingPos, kPlayingSize), kPlaying, kPlayingFontPx, rgb(kCaptionRgb));

    Text* number = label(*element(world, "Countdown", panel, kCountdownPos, kCountdownSize), "", kCountdownFontPx,
                         rgb(kCountdownRgb));
    number->outlineWidth = 9;
    number->outlineColor = rgb(kInkRgb);
    number->shadowOffset = {0, -8};
    number->shadowColor = rgb(kInkRgb, 0.45f);

    Text* keyLine = label(*element(world, "Key", panel, kKeyLinePos, kKeyLineSize), "", kKeyLineFontPx, rgb(kKeyLineRgb));

    Object* close = element(world, "Close", panel, kCloseInset, kCloseSize);
    auto* closeRect = close->GetComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    auto* icon = close->AddComponent<Image>();
    icon->sprite = "btn_close";
    icon->preserveAspect = true;
    auto* button = close->AddComponent<Button>();
    button->addOnClick([this] {
        // A copy: the handler hides the overlay, which lets go of onClose_ while it runs.
        const std::function<void()> handler = onClose_;
        if (handler) handler();
    });
    Object* caption = element(world, "Label", close, {0, -2}, {220, 52});
    auto* captionRect = caption->GetComponent<RectTransform>();
    captionRect->anchorMin = captionRect->anchorMax = {0.5f, 0};
    captionRect->pivot = {0.5f, 1};
    label(*caption, kCloseLabel, kCloseLabelFontPx, rgb(kCaptionRgb));

    // Keyboard and pad reach only the overlay while it shows: Escape or B closes it like the button.
    auto* scope = root->AddComponent<FocusScope>();
    scope->firstSelected.reset(close);
    scope->cancelButton.reset(close);

    root_.reset(root);
    close_.reset(button);
    countdown_.reset(number);
    keyLine_.reset(keyLine);
}

void SimOverlay::show(World& world, const std::string& key, int secondsLeft, std::function<void()> onClose) {
    Object* root = root_.get();
    // Ours may belong to another world that is still around, or a script may have destroyed a part:
    // this video shows whole, in the world asked for.
    const bool usable = root && &root->world() == &world && close_ && countdown_ && keyLine_;
    if (!usable) {
        if (Button* b = close_.get()) b->removeAllListeners();
        if (root) root->world().Destroy(root);
        build(world);
    }
    onClose_ = std::move(onClose);
    keyLine_->text = kKeyLinePrefix + key;
    root_->SetActive(true);
    setSecondsLeft(secondsLeft);
}

void SimOverlay::setSecondsLeft(int seconds) {
    if (!shown()) return;
    if (Text* t = countdown_.get()) t->text = std::to_string(seconds);
}

void SimOverlay::hide() {
    onClose_ = nullptr;
    if (Object* r = root_.get()) r->SetActive(false);
}

bool SimOverlay::shown() const {
    const Object* r = root_.get();
    return r && r->activeSelf();
}

}  // namespace eng
