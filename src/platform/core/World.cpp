/*
 * Holds a scene's objects and drives their components from attachment to destruction. Objects
 * created inside a batch get their callbacks when the outermost batch ends; outside one, a
 * component on an active object wakes as it is attached. Woken components queue in startPending_,
 * and the phase loops skip them until runStart has called Start. Destruction only sets marks;
 * sweep later runs the closing callbacks, purges the lists and frees the memory, so pointers stay
 * valid in between. Timed calls and delayed destroys run on the frame clock.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Tolerance for rounding in summed frame times: a call due at 2.0 already runs at 1.9999995,
// because 1.9999995 + 0.000001 is not below 2.0.
constexpr double kDueEpsilonSeconds = 1e-6;
// Start may create objects whose Start creates more; past this many rounds the rest waits a frame.
constexpr int kMaxStartRounds = 64;
}  // namespace

World::World() {
    // The first world becomes the current one; a later world has to be chosen with setCurrent.
    if (!g_current) g_current = this;
}

World::~World() {
    clear();
    // Systems go after the objects so listeners can still unhook components above.
    systems_.clear();
    // Left set until now so that OnDisable and OnDestroy, run by clear() above, can still reach
    // this world through current().
    if (g_current == this) g_current = nullptr;
}

// Needs a current world, since the pointer is dereferenced without a test.
World& World::current() { return *g_current; }
void World::setCurrent(World* w) { g_current = w; }

Object* World::create(const std::string& name, Object* parent, bool asTemplate) {
    objects_.push_back(std::make_unique<Object>(*this, name));
    Object* o = objects_.back().get();
    o->order_ = nextObjectIndex_++;
    // Being a template passes down: a child created under a template is one too, even when
    // asTemplate is false.
    o->template_ = asTemplate || (parent && parent->template_);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    index_.addObject(*o);
    // Templates stay out of the batch, so endBatch does not awaken them. A parent exists before
    // its child, so it also comes first in batch_.
    if (batchDepth_ > 0 && !o->template_) batch_.push_back(o);
    return o;
}

Object* World::CreateObject(const std::string& name, Object* parent) { return create(name, parent, false); }
Object* World::CreateTemplate(const std::string& name, Object* parent) { return create(name, parent, true); }

void World::componentAttached(Component& c) {
    c.order_ = nextComponentIndex_++;
    Object& o = c.gameObject();
    index_.addComponent(c);
    // Template components are indexed but enter no phase list and are not announced to listeners.
    if (o.template_) return;
    const unsigned ph = c.type().phases;
    if (ph & PhaseUpdate) updateList_.push_back(&c);
    if (ph & PhaseFixedUpdate) fixedList_.push_back(&c);
    if (ph & PhaseLateUpdate) lateList_.push_back(&c);
    for (auto* l : listeners_) l->onComponentAdded(c);
    if (batchDepth_ > 0) return;  // the batch awakens it when the whole tree exists
    if (o.activeInHierarchy_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have disabled or destroyed the component or deactivated its object, so the
        // state is read again before OnEnable.
        if (c.enabled_ && !c.dying_ && o.activeInHierarchy_) {
            c.enabledCalled_ = true;
            c.OnEnable();
            for (auto* l : listeners_) l->onComponentEnabled(c, true);
        }
        // Queued even when disabled: runStart drops it then, and enabling it later queues it
        // again.
        startPending_.push_back(&c);
    }
}

// Works in two passes, so the Awake calls on this object come before the OnEnable calls made here
// and OnEnable can rely on its sibling components. Both loops go by index because a callback may
// attach components and reallocate the vector.
void World::awaken(Object& o) {
    if (!o.activeInHierarchy_ || o.destroyRequested_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // An object that is activated again comes through here too; awoken_ keeps Awake to one
        // call per component, while OnEnable runs on each activation.
        if (c->awoken_ || c->dying_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // Components attached by an Awake above may already have had OnEnable from
        // componentAttached; enabledCalled_ keeps them from getting it twice.
        if (!c->enabled_ || c->enabledCalled_ || c->dying_ || !o.activeInHierarchy_) continue;
        c->enabledCalled_ = true;
        c->OnEnable();
        for (auto* l : listeners_) l->onComponentEnabled(*c, true);
        if (!c->started_) startPending_.push_back(c);
    }
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    // Only the outermost call awakens. The Instantiate overload with a pose opens depth 1 and the
    // inner one depth 2; the inner endBatch returns to 1 and wakes nothing, and the outer one
    // reaches 0 after the pose is set. A call without an open batch does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Object*> objs;
    // Swapped out first, because an Awake may open a batch of its own and would otherwise add to
    // the list being walked.
    objs.swap(batch_);
    for (Object* o : objs) awaken(*o);
}

void World::activeChanged(Object& o) {
    if (o.template_) {
        o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        return;
    }
    setHierarchyActive(o, !o.parent_ || o.parent_->activeInHierarchy_);
}

// Recomputes the combined flag down the tree and runs callbacks only where it changed. If a parent
// is switched off, a child that was already off by itself stays false and gets no OnDisable.
void World::setHierarchyActive(Object& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        // Objects still waiting in the batch only get their flag updated; endBatch reads it and
        // decides whether to awaken them.
        if (batchDepth_ == 0 || std::find(batch_.begin(), batch_.end(), &o) == batch_.end()) {
            if (now) {
                awaken(o);
            } else {
                for (size_t i = 0; i < o.components_.size(); ++i) {
                    Component* c = o.components_[i].get();
                    // Routines stop for disabled components too; only OnDisable depends on
                    // enabledCalled_.
                    routines_.stopAll(c);
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        c->OnDisable();
                        for (auto* l : listeners_) l->onComponentEnabled(*c, false);
                    }
                }
            }
            for (auto* l : listeners_) l->onActiveChanged(o, now);
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) setHierarchyActive(*o.children_[i], o.activeInHierarchy_);
}

void World::componentEnabledChanged(Component& c) {
    Object& o = c.gameObject();
    // A component that has not had Awake keeps just its enabled_ value, which is looked at when it
    // wakes.
    if (o.template_ || !o.activeInHierarchy_ || !c.awoken_) return;
    // enabledCalled_ remembers which callback came last, so setting the same state twice calls
    // nothing and OnEnable and OnDisable alternate.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        for (auto* l : listeners_) l->onComponentEnabled(c, true);
        if (!c.started_) startPending_.push_back(&c);
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
        for (auto* l : listeners_) l->onComponentEnabled(c, false);
    }
}

void World::nameChanged(Object& o, const std::string& oldName) { index_.renamed(o, oldName); }
void World::tagChanged(Object& o, const std::string& oldTag) { index_.retagged(o, oldTag); }

void World::layerChanged(Object& o) {
    if (o.template_) return;
    for (auto* l : listeners_) l->onLayerChanged(o);
}

// Copies in two passes within one batch: first the objects and components, then the field values.
// References can be remapped only once the whole copy exists, and Awake must see the finished
// fields.
Object* World::Instantiate(const Object& original, Object* parent) {
    beginBatch();
    std::map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> comps;
    std::function<Object*(const Object&, Object*, bool)> copyTree = [&](const Object& src, Object* into, bool root) {
        // Only the root gets the suffix, so child paths below it stay the same. Passing false
        // makes a copy of a template live, unless its new parent is a template.
        Object* o = create(root ? src.name_ + "(Clone)" : src.name_, into, false);
        o->setTag(src.tag_);
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        // create() worked this out before activeSelf_ was copied. It must be right before the
        // children are created, as they read it from their parent.
        o->activeInHierarchy_ = o->activeSelf_ && (!into || into->activeInHierarchy_);
        o->transform_.setLocalPosition(src.transform_.localPosition());
        o->transform_.setLocalRotation(src.transform_.localRotation());
        o->transform_.setLocalScale(src.transform_.localScale());
        map[&src] = o;
        for (const auto& c : src.components_) {
            if (c->dying_) continue;
            Component* nc = o->attach(c->type().create());
            nc->enabled_ = c->enabled_;
            comps.emplace_back(c.get(), nc);
        }
        for (const Object* ch : src.children_)
            if (!ch->destroyRequested_) copyTree(*ch, o, false);
        return o;
    };
    Object* root = copyTree(original, parent, true);
    // A reference to a child inside the original turns into one to the copied child; an object
    // outside the tree, or null, is not in the map and is returned unchanged.
    const RemapFn remap = [&](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Read-only properties have no copy function and are skipped. Members that are not declared as
    // fields keep the values the new component was created with.
    for (auto& [src, dst] : comps)
        for (const auto& f : src->type().fields)
            if (f.copy) f.copy(*dst, *src, remap);
    endBatch();
    return root;
}

Object* World::Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation) {
    // Place the copy before it wakes, so Awake sees its final pose.
    beginBatch();
    Object* o = Instantiate(original, nullptr);
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    endBatch();
    return o;
}

// Marks the whole subtree and runs no callbacks, so callers may be looping over objects_
// meanwhile.
void World::markDestroy(Object& o) {
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    anyDestroyed_ = true;
    for (Object* c : o.children_) markDestroy(*c);
}

void World::Destroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) {
        // Held through a Ref that is read again when due; if it is null by then, nothing is
        // marked.
        delayedDestroys_.push_back({Ref<Object>(o), {}, Time::frameTime() + delay});
        return;
    }
    markDestroy(*o);
}

void World::Destroy(Component* c, float delay) {
    if (!c) return;
    if (delay > 0) {
        delayedDestroys_.push_back({{}, Ref<Component>(c), Time::frameTime() + delay});
        return;
    }
    c->dying_ = true;
    anyDestroyed_ = true;
}

void World::DontDestroyOnLoad(Object* o) {
    if (!o) return;
    while (o->parent_) o = o->parent_;
    // The flag goes on the root because unloadScene checks only roots, so the whole tree around o
    // is kept.
    o->kept_ = true;
}

// A plain name matches at any depth, a path only from a root. "/a/b/c" loses its leading slash,
// roots named "a" are taken from the index, and each is asked for "b/c" until one has a match that
// is active, or inactive ones are allowed.
Object* World::findIn(const std::string& nameOrPath, bool includeInactive) const {
    std::string p = nameOrPath;
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    const size_t slash = p.find('/');
    const std::string first = p.substr(0, slash);
    for (Object* o : index_.named(first)) {
        if (o->destroyRequested_) continue;
        if (slash != std::string::npos && o->parent_) continue;  // paths start at a root
        Object* hit = o;
        if (slash != std::string::npos) hit = o->Find(p.substr(slash + 1));
        if (hit && (includeInactive || hit->activeInHierarchy_)) return hit;
    }
    return nullptr;
}

Object* World::Find(const std::string& nameOrPath) const { return findIn(nameOrPath, false); }
Object* World::FindIncludingInactive(const std::string& nameOrPath) const { return findIn(nameOrPath, true); }

Object* World::FindWithTag(const std::string& tag) const {
    for (Object* o : index_.tagged(tag))
        if (!o->destroyRequested_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<Object*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (Object* o : index_.tagged(tag))
        if (!o->destroyRequested_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

// Scans all objects, templates included; gives null once the object with that number has been
// freed.
Object* World::FindByCreationIndex(uint64_t index) const {
    for (const auto& o : objects_)
        if (o->order_ == index) return o.get();
    return nullptr;
}

std::vector<Object*> World::objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->template_) out.push_back(o.get());
    return out;
}

size_t World::objectCount() const {
    return std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->template_; });
}

template <typename F>
void World::runPhase(std::vector<Component*>& list, F&& call) {
    // The count is fixed beforehand, so components attached during the phase wait for the next
    // run. Indexing stays valid when the list grows, and entries are removed only in sweep.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->dying_) continue;
        const Object* o = c->object_;
        if (!o->activeInHierarchy_ || o->destroyRequested_) continue;
        call(c);
    }
}

void World::runFixedUpdate() { runPhase(fixedList_, [](Component* c) { c->FixedUpdate(); }); }
void World::runUpdate() { runPhase(updateList_, [](Component* c) { c->Update(); }); }
void World::runLateUpdate() { runPhase(lateList_, [](Component* c) { c->LateUpdate(); }); }

void World::runStart() {
    for (int round = 0; round < kMaxStartRounds && !startPending_.empty(); ++round) {
        // Components queued by a Start go into the emptied list and are handled in the next round.
        std::vector<Component*> pending;
        pending.swap(startPending_);
        for (Component* c : pending) {
            // The queue may hold a component twice, which started_ catches. An inactive one is
            // dropped, and enabling or activating it queues it again.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::invoke(Component* c, const std::string& method, float delay, float repeat) {
    if (!c) return;
    if (!c->type().method(method)) {
        log::error(c->gameObject().path(), ": ", c->type().name, " has no method ", method, " to invoke");
        return;
    }
    // A negative delay counts as 0. The frame number keeps even a zero delay from running in the
    // same frame. A negative repeat means a single call, and 0 repeats every frame.
    invokes_.push_back({Ref<Component>(c), method, Time::frameTime() + (delay > 0 ? delay : 0), repeat, Time::frameCount()});
}

void World::cancelInvoke(const Component* c, const std::string* method) {
    // Entries are only blanked, because a running method may cancel calls while
    // runRoutinesAndInvokes walks this list; the entries are erased after that walk. A null method
    // cancels every call of c.
    for (auto& inv : invokes_)
        if (inv.target.raw() == c && (!method || inv.method == *method)) inv.target.reset();
}

bool World::isInvoking(const Component* c, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& i) {
        return i.target && i.target.raw() == c && i.method == method;
    });
}

void World::runRoutinesAndInvokes() {
    routines_.resumeReady();
    const double now = Time::frameTime();
    const uint64_t frame = Time::frameCount();
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!invokes_[i].target || frame <= invokes_[i].frame || now + kDueEpsilonSeconds < invokes_[i].due) continue;
        Component* target = invokes_[i].target.get();
        // Copied because the called method may add invokes, which can move the entries in memory.
        const std::string method = invokes_[i].method;
        if (invokes_[i].repeat >= 0) {
            // Counts from the planned time, not from now, so the period does not drift: due 1.0
            // with repeat 0.5, run at 1.02, is next due at 1.5. After a long frame, missed calls
            // catch up one per frame.
            invokes_[i].due += invokes_[i].repeat;
            invokes_[i].frame = frame;
        } else {
            // Cleared before the call, so isInvoking no longer counts this entry and the method
            // can schedule itself again.
            invokes_[i].target.reset();
        }
        if (target->gameObject().destroyRequested()) continue;
        target->CallMethod(method);
    }
    std::erase_if(invokes_, [](const Invocation& i) { return !i.target; });

    const size_t m = delayedDestroys_.size();
    for (size_t i = 0; i < m; ++i) {
        auto& d = delayedDestroys_[i];
        if (now + kDueEpsilonSeconds < d.due) continue;
        if (Object* o = d.object.get()) markDestroy(*o);
        if (Component* c = d.component.get()) { c->dying_ = true; anyDestroyed_ = true; }
        d.object.reset();
        d.component.reset();
        // Marks the entry for erasing; real due times are positive, being the frame time plus a
        // delay above 0.
        d.due = -1;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
}

// Pending work stops first, then OnDisable, OnDestroy and the listeners follow while the component
// still exists. A component that never woke gets no OnDestroy. Listeners also hear of template
// components here, though these were not announced when added.
void World::removeComponentNow(Component& c) {
    routines_.stopAll(&c);
    cancelInvoke(&c, nullptr);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
        for (auto* l : listeners_) l->onComponentEnabled(c, false);
    }
    if (c.awoken_) c.OnDestroy();
    for (auto* l : listeners_) l->onComponentRemoved(c);
}

void World::sweep() {
    // OnDestroy may destroy more; repeat until nothing is left marked.
    for (int pass = 0; pass < 16 && anyDestroyed_; ++pass) {
        // Reset before the callbacks run, so that a mark they set leads to another pass.
        anyDestroyed_ = false;
        std::vector<Object*> dead;
        std::vector<Component*> deadComps;
        for (const auto& o : objects_) {
            if (o->destroyRequested_) {
                dead.push_back(o.get());
                // Components of a dead object are not collected separately; they are removed along
                // with it below, so none is handled twice.
                continue;
            }
            for (const auto& c : o->components_)
                if (c->dying_) deadComps.push_back(c.get());
        }
        for (Component* c : deadComps) removeComponentNow(*c);
        index_.removeDead(dead, deadComps);
        for (Object* o : dead) {
            o->dying_ = true;
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                c->dying_ = true;
                removeComponentNow(*c);
            }
        }
        // Reads the component and its owner, so the lists must be purged before either is freed.
        auto gone = [](Component* c) { return !c || c->dying_ || c->object_->dying_; };
        std::erase_if(updateList_, gone);
        std::erase_if(fixedList_, gone);
        std::erase_if(lateList_, gone);
        std::erase_if(startPending_, gone);
        for (Object* o : dead)
            if (o->parent_ && !o->parent_->dying_) std::erase(o->parent_->children_, o);
        for (const auto& o : objects_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->dying_ && !c->object_->dying_; });
        // Freed last, after the lists and the surviving parents have let go of these pointers.
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->dying_; });
    }
}

void World::unloadScene() {
    for (const auto& o : objects_) {
        // Templates and kept roots survive a scene change; children are not checked, since
        // markDestroy reaches them through their root.
        if (o->template_ || o->parent_) continue;
        if (!o->kept_) markDestroy(*o);
    }
    sweep();
}

void World::clear() {
    // Unlike unloadScene, this takes templates and kept objects as well.
    for (const auto& o : objects_)
        if (!o->parent_) markDestroy(*o);
    sweep();
    // Emptied after the sweep, since OnDisable or OnDestroy may have started routines or scheduled
    // calls.
    routines_.clear();
    invokes_.clear();
    delayedDestroys_.clear();
}

// Stored as a bare pointer, so a listener must be removed before it is destroyed. The list must
// not change during a notification, because callers loop over it directly.
void World::addListener(WorldListener* l) { listeners_.push_back(l); }
void World::removeListener(WorldListener* l) { std::erase(listeners_, l); }

}  // namespace eng
