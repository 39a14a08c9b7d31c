#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/input/Pointer.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera2D.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFocus.h"

namespace eng {

class Button;
class Canvas;
class DrawList;
class EventTrigger;
class Graphic;
class Input;
class Object;
class TextureCache;
class World;

// An element as the last layout placed it: its rectangle (reference pixels, relative to its pivot)
// and the map from that local space to screen pixels: screen = origin + ex * x + ey * y.
struct UiNode {
    Object* object = nullptr;
    RectTransform* rectTransform = nullptr;  // null for plain objects inside a canvas
    Canvas* canvas = nullptr;
    UiRect rect;
    Vector2 origin, ex, ey;
    // Screen pixels per reference pixel of the canvas (before any element scale).
    float canvasScale = 1;

    Vector2 toScreen(Vector2 local) const { return origin + ex * local.x + ey * local.y; }
    // Local point under a screen point; false when the element is squashed to nothing.
    bool toLocal(Vector2 screen, Vector2& local) const;
};

// Where an Image's sprite name leads: an image file, the size the sprite has on a canvas (reference
// pixels; zero: the file's own pixel size) and its 9-slice border in reference pixels of that size
// ([left, bottom, right, top]; all zero when it has none).
struct UiSprite {
    std::string path;
    Vector2 naturalSize{0, 0};
    float border[4] = {0, 0, 0, 0};
};
using UiSpriteResolver = std::function<bool(const std::string& name, UiSprite& out)>;

// What graphics draw with during the UI pass.
struct UiDrawContext {
    DrawList& list;
    RenderDevice& device;
    TextureCache& textures;
    int layer;
    TexturePtr white;  // 1 x 1 opaque white, for plain rectangles
    // The sprite behind a name (false: unknown, nothing drawn).
    std::function<bool(const std::string&, UiSprite&)> sprite;
    // A sprite file's own size in pixels (cached per path).
    std::function<PixelSize(const std::string&)> nativeSize;
};

// Queues the part `source` of texture (zero size: all of it) stretched over the local rectangle r of
// node, turned and scaled with the element.
void queueUiQuad(UiDrawContext& ctx, const UiNode& node, const UiRect& r, const TexturePtr& texture, SDL_Rect source,
                 const Color& tint);

// The UI of one world: every canvas's layout, the pointers over it and its draw pass.
// Frame use: processPointers() with the frame's input (handlers run then), canvases lay themselves
// out in LateUpdate, draw() after the world. Main thread only; get it as world.system<UiSystem>().
class UiSystem {
public:
    // Sorting layer key of UI commands: above every world layer.
    static constexpr int kUiLayer = 1 << 20;

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;

    // Reference pixels per world unit of a sprite's size in the sprite index: a 1 x 1 unit sprite is
    // 100 x 100 reference pixels on a canvas (and its border scales alike).
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    // ---- camera ----
    // The camera the canvases cover, asked whenever the UI lays out so positions follow it live:
    // the source if one is set, else the main Camera at the Screen's size, else the fallback camera
    // (size 5 at the origin) at the Screen's size.
    void setCameraSource(std::function<std::optional<Camera2D>()> source);
    void setFallbackCamera(const Camera2D& camera);
    Camera2D camera() const;

    // ---- sprites ----
    // Replaces how sprite names turn into files. The default asks the shared SpriteIndex (size and
    // border in world units, kReferencePixelsPerUnit reference pixels each), and takes a name ending
    // in .svg or .png as a file path.
    void setSpriteResolver(UiSpriteResolver resolver);
    bool resolveSprite(const std::string& name, UiSprite& out) const;

    // ---- layout ----
    // Lays out every active canvas against the current camera and writes the Transforms.
    void layout();
    void layoutCanvas(Canvas& canvas);
    // Lays out only the ancestors of o and o itself (cheap; for one element's world position).
    void layoutChain(Object& o);
    // Elements of every active canvas in draw order (canvas order, then hierarchy), from the last full
    // layout (layout(), processPointers(), draw()); valid until destroyed objects are removed.
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The element's node from the last full layout, or null.
    const UiNode* nodeOf(const Object& o) const;
    // Axis-aligned screen bounds (pixels) of an element after a fresh layout; zero when not in a canvas.
    SDL_FRect screenRect(Object& o);
    // Active canvases, lowest sortingOrder first (creation order among equals).
    std::vector<Canvas*> canvases();

    // ---- pointers ----
    // Hands this frame's pointers (window coordinates, as Input reports them; Screen maps them to
    // pixels) to the UI: a pointer that goes down over a handler (Button, EventTrigger) keeps it until
    // it goes up: down, then up, then click when it is released still over the same handler. A
    // cancelled pointer, or one that vanished, gets only up. Handlers run inside this call.
    void processPointers(const std::vector<Pointer>& pointers);
    // Releases every held pointer (up, no click), e.g. when the app loses focus or a scene unloads.
    void releaseAllPointers();
    // The topmost raycast target at a screen point (pixels), after a fresh layout; null if none.
    Object* raycast(Vector2 screenPx);
    // The object whose Button / EventTrigger a pointer at the point would reach; null if none.
    Object* handlerAt(Vector2 screenPx);

    // Scripted pointers by object path (the scenario runner): press holds the element's handler down,
    // unpress lifts it (up, then click), click does both at once. False, with a log line, when the path
    // names nothing active, nothing that handles pointers, or a button that is not interactable.
    bool press(const std::string& path);

    bool unpress(const std::string& path);
    bool click(const std::string& path);

    // ---- keyboard and pad ----
    // Menu navigation for this frame, after processPointers: the topmost open FocusScope takes the
    // arrows / d-pad, Enter / A and Escape / B (handlers run inside), and the keys it took are
    // consumed from `input` so the game does not act on them as well. Nothing happens, and nothing is
    // consumed, while no scope is open (in a level the arrows then move the hero).
    void processNavigation(Input& input);
    // Same with an already read frame of menu keys (tests); returns what was used.
    UiFocus::Used navigate(const NavInput& in);
    const UiFocus& focus() const { return focus_; }
    UiFocus& focus() { return focus_; }

    // ---- drawing ----
    // The world's Renderer draws the canvases as an overlay pass after the world (registered when
    // this system is made). draw() does the same by hand: lays out for the device's output size and
    // queues every active canvas on list; flush the list to show them.
    void draw(DrawList& list, RenderDevice& device, TextureCache& textures, int layer = kUiLayer);
    // Same, with the camera already sized to the target (screenshots of another size).
    void draw(const Camera2D& view, DrawList& list, RenderDevice& device, TextureCache& textures, int layer = kUiLayer);

private:
    struct Held {
        int pointerId;
        Ref<Object> handler;
        bool over = false;
        bool scripted = false;
    };

    Camera2D currentCamera() const;
    void addCanvas(Canvas& c);
    friend class Canvas;
    void layoutWith(const Camera2D& cam);
    void layoutCanvasInto(Canvas& c, const Camera2D& cam, std::vector<UiNode>* out);
    void placeCanvasRoot(Canvas& c, const Camera2D& cam, UiNode& node);
    void layoutChildren(Object& parent, const UiNode& parentNode, std::vector<UiNode>* out);
    UiNode makeNode(Object& o, const UiNode& parentNode, RectTransform* rt) const;
    Object* raycastNodes(Vector2 screenPx) const;
    Object* handlerFor(Object* hit) const;
    Object* findActive(const std::string& path, const char* what) const;


    void pointerDown(Held& h);
    void pointerUp(Held& h, bool click);
    void updateTints();

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<UiNode> nodes_;
    std::vector<Held> held_;
    Ref<Object> hover_;
    UiFocus focus_;
    int nextScriptedId_ = -1000;
    Camera2D camera_;
    std::function<std::optional<Camera2D>()> cameraSource_;
    UiSpriteResolver spriteResolver_;
    std::unordered_map<std::string, PixelSize> nativeSizes_;
    TexturePtr white_;
    const void* whiteRenderer_ = nullptr;
};

}  // namespace eng
