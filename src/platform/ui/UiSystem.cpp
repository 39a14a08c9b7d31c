/*
 * Turns the object trees under the root canvases into a flat list of nodes in draw order, and lets
 * hit tests, pointer events, menu focus, button tints and drawing all work from that list. A full
 * layout clears and rebuilds nodes_, so the operations that read it lay out first, and often again
 * after handlers have run, since handlers may change the scene. Layout works down from each root:
 * placeCanvasRoot fits the canvas to the camera, then makeNode combines each child with its
 * parent's node. Pointers already down live in held_ until they are released; updateTints derives
 * button states from held_, hover_ and focus_.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteIndex.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

namespace eng {
namespace {

constexpr float kReferenceCameraSizeUnits = 5.0f;
// Determinants below this mean an element squashed to a line: nothing can be under a pointer.
constexpr float kDegenerateDet = 1e-9f;

bool hasImageExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char from a non-ASCII name can have.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "svg" || ext == "png";
}

// Nested canvases must not be laid out on their own: the walk from their root already reaches them
// as ordinary children, and they would appear twice in nodes_.
bool isRootCanvas(const Canvas& c) {
    for (Object* p = c.gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// Climbs to the very top and keeps the last canvas found, so nested canvases resolve to the
// outermost one. An object that carries the root canvas is its own root.
Object* rootCanvasObjectOf(Object& o) {
    Object* found = nullptr;
    for (Object* p = &o; p; p = p->parent())
        if (p->GetComponent<Canvas>()) found = p;
    return found;
}

// Calls fn for each live component of type T on o, without building a list (this runs per element
// per frame).
template <typename T, typename F>
void forEach(const Object& o, F&& fn) {
    // fn runs while the component list is being iterated, so it should not add or remove
    // components on o. The pointer events copy the list first for that reason.
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) fn(*t);
}

// A disabled Button is passed over and the search goes on to its parents, but a Button that is
// enabled and not interactable still counts and keeps the event from reaching them.
bool handles(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const EventTrigger*>(c.get())) return true;
    }
    return false;
}

}  // namespace

bool UiNode::toLocal(Vector2 s, Vector2& local) const {
    // Inverts the node's 2 x 2 map by Cramer's rule. With origin (400, 300), ex (2, 0) and ey (0,
    // -2), det is -4; screen point (410, 290) gives d = (10, -10) and local (5, 5). An upright
    // element has a negative det because screen y grows downwards, hence the fabs below.
    const float det = ex.x * ey.y - ey.x * ex.y;
    if (std::fabs(det) < kDegenerateDet) return false;
    const Vector2 d = s - origin;
    local = {(d.x * ey.y - ey.x * d.y) / det, (ex.x * d.y - d.x * ex.y) / det};
    return true;
}

UiSystem::UiSystem(World& world) : world_(world) {
    camera_.setOrthographicSize(kReferenceCameraSizeUnits);
    // The pass is not removed again: the Renderer and this system die together with their world.
    world.system<Renderer>().addOverlayPass([this](DrawContext& ctx) {
        // The view comes from the Renderer's pass, so the canvases are laid out for the very
        // camera being drawn, not for currentCamera().
        draw(ctx.view, ctx.list, ctx.device, ctx.textures, kUiLayer);
    });
}

UiSystem::~UiSystem() = default;

// ---------------------------------------------------------------- camera and sprites

void UiSystem::setCameraSource(std::function<std::optional<Camera2D>()> source) { cameraSource_ = std::move(source); }
void UiSystem::setFallbackCamera(const Camera2D& camera) { camera_ = camera; }
Camera2D UiSystem::camera() const { return currentCamera(); }

Camera2D UiSystem::currentCamera() const {
    // A source that returns nullopt falls through to the main Camera, so it can step in for just
    // some frames.
    if (cameraSource_)
        if (auto c = cameraSource_()) return *c;
    if (Camera* main = Camera::main(world_)) return main->view();
    // Works on a copy: camera_ stays as it was set, and the viewport follows the Screen's size at
    // each call.
    Camera2D c = camera_;
    c.setViewport(Screen::width(), Screen::height());
    return c;
}

void UiSystem::setSpriteResolver(UiSpriteResolver resolver) { spriteResolver_ = std::move(resolver); }

bool UiSystem::resolveSprite(const std::string& name, UiSprite& out) const {
    // A custom resolver replaces the lookup entirely: when it returns false, neither the index nor
    // the file extension is tried.
    if (spriteResolver_) return spriteResolver_(name, out);
    if (const SpriteDef* def = SpriteIndex::shared().find(name)) {
        out = UiSprite{def->file};
        // World units become reference pixels: a sprite of 0.5 x 0.25 units gets a natural size of
        // 50 x 25, and its border is scaled by the same factor.
        out.naturalSize = def->size * kReferencePixelsPerUnit;
        for (int i = 0; i < 4; ++i) out.border[i] = def->border[i] * kReferencePixelsPerUnit;
        return true;
    }
    // The index is asked first, so an entry whose name ends in .png wins over the file. A plain
    // file leaves naturalSize zero, which stands for the file's own pixel size.
    if (hasImageExtension(name)) {
        out = UiSprite{name};
        return true;
    }
    // Static, so shared by every UiSystem in the process: each unknown name is logged once, not at
    // every lookup.
    static std::set<std::string> reported;
    if (reported.insert(name).second) log::error("ui: unknown sprite '", name, "'");
    return false;
}

// ---------------------------------------------------------------- layout

void UiSystem::addCanvas(Canvas& c) {
    // Registering the same canvas again changes nothing; a second entry would lay it out and draw
    // it twice.
    for (const auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

std::vector<Canvas*> UiSystem::canvases() {
    // Drops references to canvases that are gone, so the loop below can use get() without a null
    // check.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (c->isActiveAndEnabled() && isRootCanvas(*c)) out.push_back(c);
    }
    // This order is the draw order, and hit tests walk it backwards: the canvas with the highest
    // sortingOrder is drawn last and hit first. Among equals the one created later is on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().creationIndex() < b->gameObject().creationIndex();
    });
    return out;
}

void UiSystem::placeCanvasRoot(Canvas& c, const Camera2D& cam, UiNode& n) {
    const int w = cam.viewportWidth(), h = cam.viewportHeight();
    const float s = c.scaleFactor(w, h);
    // The world size of one reference pixel. With s = 2 and 100 pixels per unit it is 0.02 units,
    // so the Transforms cover the same area as the screen mapping in the node.
    const float unitsPerRefPx = s / cam.pixelsPerUnit();
    Object& o = c.gameObject();
    Transform& t = o.transform();
    t.setRotation(Quaternion::identity());
    const Vector3 parentScale = o.parent() ? o.parent()->transform().lossyScale() : Vector3{1, 1, 1};
    // Dividing by the parent's world scale cancels it out, so the canvas keeps its size under a
    // scaled parent. A parent scale near zero would give infinities, so the value is then used
    // undivided.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    t.setLocalScale({safeDiv(unitsPerRefPx, parentScale.x), safeDiv(unitsPerRefPx, parentScale.y), 1});
    // Follows the camera in x and y but keeps the canvas's own z.
    t.setPosition({cam.position().x, cam.position().y, t.position().z});

    n.object = &o;
    n.canvas = &c;
    n.rectTransform = o.GetComponent<RectTransform>();
    // A rectangle centred on the pivot. For 1920 x 1080 and s = 1.5 it is 1280 x 720 starting at
    // (-640, -360), and its top right corner (640, 360) maps to 960 + 960 = 1920 and 540 - 540 =
    // 0, the screen's top right.
    n.rect = {-w / s * 0.5f, -h / s * 0.5f, w / s, h / s};
    n.origin = {w * 0.5f, h * 0.5f};
    n.ex = {s, 0};
    // Negative because local y points up and screen y points down.
    n.ey = {0, -s};
    n.canvasScale = s;
    if (n.rectTransform) {
        // The canvas drives its own rectangle; its fields are not layout input.
        n.rectTransform->rect_ = n.rect;
        n.rectTransform->hasWritten_ = false;
    }
}

UiNode UiSystem::makeNode(Object& o, const UiNode& pn, RectTransform* rt) const {
    UiNode n;
    n.object = &o;
    n.rectTransform = rt;
    n.canvas = pn.canvas;
    n.canvasScale = pn.canvasScale;
    if (rt) {
        // Must run before the Transform is read below; otherwise the node would describe the
        // previous layout. A plain object without a RectTransform keeps a default rect, and its
        // children are laid out against that.
        rt->applyLayout(pn.rect);
        n.rect = rt->rect();
    }
    const Transform& t = o.transform();
    const Vector3 p = t.localPosition();
    const Vector3 s = t.localScale();
    const Quaternion q = t.localRotation();
    // The child's scaled and turned x and y axes in the parent's space; their z part is dropped.
    // For scale 0.5 turned 90 degrees, ax is (0, 0.5); under a parent with ex (2, 0) and ey (0,
    // -2) the child's ex becomes (0, -1), which is straight up on screen.
    const Vector3 ax = q * Vector3{s.x, 0, 0};
    const Vector3 ay = q * Vector3{0, s.y, 0};
    n.origin = pn.toScreen({p.x, p.y});
    n.ex = pn.ex * ax.x + pn.ey * ax.y;
    n.ey = pn.ex * ay.x + pn.ey * ay.y;
    return n;
}

void UiSystem::layoutChildren(Object& parent, const UiNode& pn, std::vector<UiNode>* out) {
    // Parents come before their children, which gives the draw order and means a parent's rect is
    // final before a child is fitted into it.
    for (Object* child : parent.children()) {
        // Skipping a child skips its whole subtree as well.
        if (!child->activeInHierarchy() || child->isTemplate() || child->destroyRequested()) continue;
        const UiNode n = makeNode(*child, pn, child->GetComponent<RectTransform>());
        // The recursion gets the local n, not the copy in out: out may reallocate as it grows, and
        // a reference into it would dangle.
        if (out) out->push_back(n);
        layoutChildren(*child, n, out);
    }
}

void UiSystem::layoutCanvasInto(Canvas& c, const Camera2D& cam, std::vector<UiNode>* out) {
    UiNode root;
    placeCanvasRoot(c, cam, root);
    if (out) out->push_back(root);
    layoutChildren(c.gameObject(), root, out);
}

void UiSystem::layoutWith(const Camera2D& cam) {
    // Pointers obtained from nodeOf() end here, as do references into nodes().
    nodes_.clear();
    for (Canvas* c : canvases()) layoutCanvasInto(*c, cam, &nodes_);
}

void UiSystem::layout() { layoutWith(currentCamera()); }

void UiSystem::layoutCanvas(Canvas& c) {
    if (!c.isActiveAndEnabled() || !isRootCanvas(c)) return;
    // Passing null writes the Transforms only; nodes_ keeps the last full layout.
    layoutCanvasInto(c, currentCamera(), nullptr);
}

void UiSystem::layoutChain(Object& o) {
    Object* root = rootCanvasObjectOf(o);
    if (!root) return;
    std::vector<Object*> chain;
    // Collected from o upwards and applied in reverse below, since each node needs its parent's
    // finished node. For the root itself the chain is empty and only the canvas is placed. Unlike
    // a full layout, inactive objects are not skipped.
    for (Object* p = &o; p != root; p = p->parent()) chain.push_back(p);
    UiNode n;
    placeCanvasRoot(*root->GetComponent<Canvas>(), currentCamera(), n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) n = makeNode(**it, n, (*it)->GetComponent<RectTransform>());
}

const UiNode* UiSystem::nodeOf(const Object& o) const {
    for (const auto& n : nodes_)
        if (n.object == &o) return &n;
    return nullptr;
}

SDL_FRect UiSystem::screenRect(Object& o) {
    Object* root = rootCanvasObjectOf(o);
    if (!root) return {0, 0, 0, 0};
    std::vector<Object*> chain;
    for (Object* p = &o; p != root; p = p->parent()) chain.push_back(p);
    UiNode n;
    placeCanvasRoot(*root->GetComponent<Canvas>(), currentCamera(), n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) n = makeNode(**it, n, (*it)->GetComponent<RectTransform>());
    // All four corners are needed because the element may be turned: a 100 x 100 pixel square at
    // 45 degrees has bounds of about 141 x 141.
    const Vector2 c[4] = {n.toScreen({n.rect.x, n.rect.y}), n.toScreen({n.rect.x, n.rect.yMax()}),
                          n.toScreen({n.rect.xMax(), n.rect.yMax()}), n.toScreen({n.rect.xMax(), n.rect.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---------------------------------------------------------------- pointers

Object* UiSystem::raycastNodes(Vector2 s) const {
    // Backwards through the draw order, so the element drawn last, on top, is found first.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        Object* o = it->object;
        // The list can be older than the scene: processPointers lays out once and then runs
        // handlers between hit tests, and these may destroy objects or switch them off.
        if (!o->alive() || !o->activeInHierarchy() || !it->canvas->isActiveAndEnabled()) continue;
        bool target = false;
        forEach<Graphic>(*o, [&](Graphic& g) { target = target || (g.raycastTarget && g.isActiveAndEnabled()); });
        if (!target) continue;
        Vector2 local;
        // The first match ends the search whether or not anything there handles events, so a
        // raycast target without a handler blocks the buttons beneath it.
        if (it->toLocal(s, local) && it->rect.contains(local)) return o;
    }
    return nullptr;
}

Object* UiSystem::handlerFor(Object* hit) const {
    // Climbs from the hit element, so pressing a label inside a button reaches the button.
    for (Object* o = hit; o; o = o->parent()) {
        if (handles(*o)) return o;
        if (o->GetComponent<Canvas>() && !o->parent()) break;
    }
    return nullptr;
}

Object* UiSystem::raycast(Vector2 screenPx) {
    layout();
    return raycastNodes(screenPx);
}

Object* UiSystem::handlerAt(Vector2 screenPx) {
    layout();
    return handlerFor(raycastNodes(screenPx));
}

void UiSystem::pointerDown(Held& h) {
    Object* o = h.handler.get();
    if (!o) return;
    std::vector<Component*> comps;
    // A copy, because a handler may change the object's component list while this runs. The
    // alive() test below then skips components that an earlier handler destroyed.
    for (const auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!c->alive()) continue;
        if (auto* b = dynamic_cast<Button*>(c)) b->pointerDown();
        else if (auto* e = dynamic_cast<EventTrigger*>(c)) e->fire(EventTrigger::Kind::Down);
    }
}

void UiSystem::pointerUp(Held& h, bool click) {
    // Copy first: handlers may touch held_ (a click that releases every pointer).
    const Ref<Object> handler = h.handler;
    // Looks the object up afresh for each round: if an up handler destroys it, the click round
    // finds nothing and does nothing. Every component gets its up before the first one gets a
    // click.
    auto each = [&](auto&& fn) {
        Object* o = handler.get();
        if (!o) return;
        std::vector<Component*> comps;
        for (const auto& c : o->components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->alive()) fn(c);
    };
    each([](Component* c) {
        if (auto* b = dynamic_cast<Button*>(c)) b->pointerUp();
        else if (auto* e = dynamic_cast<EventTrigger*>(c)) e->fire(EventTrigger::Kind::Up);
    });
    if (!click) return;
    each([](Component* c) {
        if (auto* b = dynamic_cast<Button*>(c)) b->pointerClick();
        else if (auto* e = dynamic_cast<EventTrigger*>(c)) e->fire(EventTrigger::Kind::Click);
    });
}

void UiSystem::processPointers(const std::vector<Pointer>& pointers) {
    layout();
    auto find = [&](int id) {
        // Scripted holds are left out: real pointers must not release or move them, only unpress()
        // or releaseAllPointers() does.
        return std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.pointerId == id && !h.scripted; });
    };
    // Pointers that are gone without a release (a lost touch) still get their up.
    for (size_t i = 0; i < held_.size();) {
        const Held h = held_[i];
        const bool present = h.scripted || std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == h.pointerId; });
        if (present) {
            ++i;
            continue;
        }
        // Removed before its handlers run, since they may change held_ themselves. The index stays
        // put because the next entry has moved into this slot, and size() is read again on each
        // pass.
        held_.erase(held_.begin() + static_cast<long>(i));
        Held copy = h;
        pointerUp(copy, false);
    }
    Ref<Object> hover;
    for (const Pointer& p : pointers) {
        const Vector2 s = Screen::windowToPixels({p.x, p.y});
        auto it = find(p.id);
        if (it != held_.end() && (p.releasedThisFrame || !p.down)) {
            Held h = *it;
            held_.erase(it);
            // Worked out before the up handlers run, as they may hide or move the element and so
            // lose the click.
            const bool over = handlerFor(raycastNodes(s)) == h.handler.get();
            pointerUp(h, over && !p.cancelled);
            // The erase left the iterator invalid. Setting it to end also lets a pointer that was
            // released and pressed again within one frame start a new hold below.
            it = held_.end();
        }
        if (p.pressedThisFrame && it == held_.end()) {
            if (Object* target = handlerFor(raycastNodes(s))) {
                Held h{p.id, Ref<Object>(target), true, false};
                // Stored before the down handlers run, so one that calls releaseAllPointers() also
                // releases this pointer. A tap that began and ended within one frame is not
                // stored: it gets down, up and, unless cancelled, click right here.
                if (p.down) held_.push_back(h);
                pointerDown(h);
                if (!p.down) pointerUp(h, !p.cancelled);
            }
        } else if (it != held_.end()) {
            // Sliding off a button only clears over; the hold remains, and sliding back before the
            // release still makes a click.
            it->over = handlerFor(raycastNodes(s)) == it->handler.get();
        }
        // Only a mouse with no button down hovers, and not in the frame of its release. hover
        // starts empty at each call, so the old hover ends when the mouse is absent.
        if (p.id == Pointer::kMouseId && !p.down && !p.releasedThisFrame) hover.reset(handlerFor(raycastNodes(s)));
    }
    hover_ = hover;
    // Handlers may have switched elements on or off: tint what the next frame shows.
    layout();
    updateTints();
}

void UiSystem::releaseAllPointers() {
    std::vector<Held> all;
    // Empties held_ before any handler runs, so a handler that calls back in here cannot send a
    // second up. Scripted presses are released too, and a later unpress() of them reports that
    // nothing is pressed.
    all.swap(held_);
    for (auto& h : all) pointerUp(h, false);
    hover_.reset();
    layout();
    updateTints();
}

Object* UiSystem::findActive(const std::string& path, const char* what) const {
    // Searches inactive objects as well, so that the log can tell a wrong path from an object that
    // is switched off.
    Object* o = world_.FindIncludingInactive(path);
    if (!o) {
        log::error("ui: ", what, " ", path, ": no such object");
        return nullptr;
    }
    if (!o->activeInHierarchy()) {
        log::error("ui: ", what, " ", path, ": the object is inactive");
        return nullptr;
    }
    return o;
}

namespace {
bool refusesEvents(Object& handler, const std::string& path, const char* what) {
    Button* b = handler.GetComponent<Button>();
    // An EventTrigger beside the button still reacts, so the event is refused only when the button
    // is alone.
    if (b && !b->IsInteractable() && !handler.GetComponent<EventTrigger>()) {
        log::error("ui: ", what, " ", path, ": the button is not interactable");
        return true;
    }
    return false;
}
}  // namespace

bool UiSystem::press(const std::string& path) {
    Object* o = findActive(path, "press");
    if (!o) return false;
    // Found by climbing from the named object without a hit test, so a scripted press works even
    // when the element is covered or off screen.
    Object* handler = handlerFor(o);
    if (!handler) {
        log::error("ui: press ", path, ": nothing there reacts to pointers");
        return false;
    }
    if (refusesEvents(*handler, path, "press")) return false;
    for (const auto& h : held_)
        if (h.scripted && h.handler.get() == handler) {
            log::error("ui: press ", path, ": already pressed");
            return false;
        }
    // Scripted ids count down from -1000, one per press or click. over is set at once because no
    // position is tracked, and scripted keeps processPointers from treating the hold as a vanished
    // pointer.
    Held h{nextScriptedId_--, Ref<Object>(handler), true, true};
    held_.push_back(h);
    pointerDown(h);
    layout();
    updateTints();
    return true;
}

bool UiSystem::unpress(const std::string& path) {
    // Inactive objects are accepted here, so a button that its own press has hidden can still be
    // lifted.
    Object* o = world_.FindIncludingInactive(path);
    Object* handler = o ? handlerFor(o) : nullptr;
    // The handler test comes first: a hold whose object was destroyed yields null and would
    // otherwise match a path that leads nowhere.
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.scripted && handler && h.handler.get() == handler; });
    if (it == held_.end()) {
        log::error("ui: unpress ", path, ": not pressed");
        return false;
    }
    Held h = *it;
    held_.erase(it);
    pointerUp(h, true);
    layout();
    updateTints();
    return true;
}

bool UiSystem::click(const std::string& path) {
    Object* o = findActive(path, "click");
    if (!o) return false;
    Object* handler = handlerFor(o);
    if (!handler) {
        log::error("ui: click ", path, ": nothing there reacts to pointers");
        return false;
    }
    if (refusesEvents(*handler, path, "click")) return false;
    // Never enters held_, so nothing stays pressed. Tints are not refreshed here; the next draw()
    // does that.
    Held h{nextScriptedId_--, Ref<Object>(handler), true, true};
    pointerDown(h);
    pointerUp(h, true);
    return true;
}

UiFocus::Used UiSystem::navigate(const NavInput& in) {
    // The focus step works on nodes_, so they must be current. The second layout picks up what its
    // handlers changed.
    layout();
    const UiFocus::Used used = focus_.step(nodes_, in);
    layout();
    updateTints();
    return used;
}

void UiSystem::processNavigation(Input& input) {
    const UiFocus::Used used = navigate(NavInput::read(input));
    // All four directions are consumed, whichever one moved the focus. When the step used nothing,
    // the keys stay available to the game.
    if (used.moves)
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) input.consumeKeyDown(k);
    // The pad's A is also the jump key and B the fire key: a menu press must not jump or shoot.
    if (used.confirm)
        for (Key k : {Key::Return, Key::Space, Key::Up}) input.consumeKeyDown(k);
    if (used.cancel)
        for (Key k : {Key::Escape, Key::Backspace, Key::Space}) input.consumeKeyDown(k);
}

void UiSystem::updateTints() {
    // Runs right after a layout (nodes_ hold no removed objects). Pressed and hovered states come from
    // the held pointers; reset every button seen in the layout.
    for (const auto& n : nodes_) {
        if (!n.object->alive()) continue;
        forEach<Button>(*n.object, [](Button& b) {
            b.pressedBy_ = 0;
            b.hovered_ = false;
            b.focused_ = false;
        });
    }
    // A count, not a flag: two fingers on one button make 2. Pointers that have slid off are left
    // out, so the button looks released while it is still held.
    for (const auto& h : held_) {
        if (!h.over) continue;
        if (Object* o = h.handler.get())
            forEach<Button>(*o, [](Button& b) { ++b.pressedBy_; });
    }
    if (Object* o = hover_.get())
        forEach<Button>(*o, [](Button& b) { b.hovered_ = true; });
    if (Object* o = focus_.focused())
        forEach<Button>(*o, [&](Button& b) {
            b.focused_ = true;
            // Focus looks like hovering only while the ring is visible.
            if (focus_.ringVisible()) b.hovered_ = true;
        });
    // A separate pass, because stateColor() must see the pressed, hovered and focused marks
    // already complete.
    for (const auto& n : nodes_) {
        if (!n.object->alive()) continue;
        forEach<Button>(*n.object, [&](Button& b) {
            Object* target = b.targetGraphic ? b.targetGraphic.get() : n.object;
            // A button without transition sets white instead of being skipped, so an earlier
            // state's tint does not linger.
            if (Graphic* g = target->GetComponent<Graphic>()) g->setStateTint(b.transition ? b.stateColor() : Color::white());
        });
    }
}

// ---------------------------------------------------------------- drawing

void queueUiQuad(UiDrawContext& ctx, const UiNode& n, const UiRect& r, const TexturePtr& texture, SDL_Rect source,
                 const Color& tint) {
    // An empty rectangle or a fully transparent tint queues nothing.
    if (!texture || r.width <= 0 || r.height <= 0 || tint.a8() == 0) return;
    const float sx = n.ex.magnitude(), sy = n.ey.magnitude();
    if (sx <= 0 || sy <= 0) return;
    SpriteCmd cmd;
    cmd.texture = texture;
    // The top left corner, since local y points up; the zero pivot below goes with it.
    cmd.position = n.toScreen({r.x, r.yMax()});
    cmd.size = {r.width * sx, r.height * sy};
    cmd.pivot = {0, 0};
    // ex.y is negated because screen y points down, which makes counter-clockwise positive: ex (0,
    // -1), pointing up, gives atan2(1, 0), or 90 degrees.
    cmd.rotationDeg = std::atan2(-n.ex.y, n.ex.x) * Mathf::Rad2Deg;
    cmd.tint = tint;
    cmd.source = source;
    cmd.layer = ctx.layer;
    ctx.list.add(std::move(cmd));
}

void UiSystem::draw(DrawList& list, RenderDevice& device, TextureCache& textures, int layer) {
    Camera2D cam = currentCamera();
    const PixelSize out = device.outputSize();
    cam.setViewport(out.width, out.height);
    draw(cam, list, device, textures, layer);
}

void UiSystem::draw(const Camera2D& cam, DrawList& list, RenderDevice& device, TextureCache& textures, int layer) {
    layoutWith(cam);
    updateTints();
    // Textures belong to the renderer that made them, so a new renderer or a lost texture means
    // making the white pixel again. The cached file sizes are dropped at the same time.
    if (!white_ || whiteRenderer_ != device.renderer() || !white_->sdl()) {
        white_ = device.createTexture(Surface::filled(1, 1, Pixel{255, 255, 255, 255}));
        whiteRenderer_ = device.renderer();
        nativeSizes_.clear();
    }
    UiDrawContext ctx{list, device, textures, layer, white_,
                      [this](const std::string& name, UiSprite& s) { return resolveSprite(name, s); },
                      [this, &textures](const std::string& path) {
                          if (auto it = nativeSizes_.find(path); it != nativeSizes_.end()) return it->second;
                          PixelSize sz;
                          if (TexturePtr t = textures.get(path)) sz = {t->width(), t->height()};
                          // A failed load is remembered as well, so a missing file is not tried
                          // again until the cache is cleared.
                          nativeSizes_[path] = sz;
                          return sz;
                      }};
    // Nothing called from this loop may run a full layout, as that would clear nodes_ during the
    // iteration.
    for (const auto& n : nodes_) {
        forEach<Graphic>(*n.object, [&](Graphic& g) {
            if (g.isActiveAndEnabled()) g.draw(ctx, n);
        });
        // Drawn straight after the focused element, so elements later in the order can cover it.
        if (n.object == focus_.focused()) focus_.draw(ctx, nodes_);
    }
    // A screenshot of another size laid the canvases out for itself; put the Transforms back to the
    // screen's layout so game code keeps reading the positions the player sees.
    if (cam.viewportWidth() != Screen::width() || cam.viewportHeight() != Screen::height()) layout();
}

}  // namespace eng
