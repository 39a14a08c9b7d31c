/*
 * Changes a scene object's identity, layer, activity and place in the tree, and finds descendants
 * by path and components by type. The setters return early when nothing would change; otherwise
 * they store the new value first and then notify the world, which therefore sees the updated
 * object. A tree link is a parent pointer plus a matching entry in the parent's child list, and
 * setParent changes both together.
 */
#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::setName(std::string n) {
    if (n == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(n);
    world_->nameChanged(*this, old);
}

void Object::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    world_->tagChanged(*this, old);
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    world_->layerChanged(*this);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->activeChanged(*this);
}

void Object::setParent(Object* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    for (Object* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    // Taken before the links change, while the pose still reflects the old parent.
    const Vector3 pos = transform_.position();
    const Quaternion rot = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const Vector3 ps = p ? p->transform().lossyScale() : Vector3{1, 1, 1};
        // Local scale is the world scale divided by the new parent's: 6 under a parent scaled 2
        // becomes 3. An axis where the parent's scale is 0 takes the world value, which avoids
        // dividing by zero.
        transform_.setLocalScale({ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y, ps.z ? scale.z / ps.z : scale.z});
    }
    world_->activeChanged(*this);
}

Object* Object::Find(const std::string& path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Object* next = nullptr;
            // The first match at each level is final: if two children share a name, the second
            // one's subtree is not tried.
            for (Object* c : cur->children_)
                if (c->name_ == part && !c->destroyRequested_) { next = c; break; }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // An empty path yields this object, but a path of slashes alone yields null.
    return const_cast<Object*>(cur == this && !path.empty() ? nullptr : cur);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before the world is told, because a component's place in the lookups
    // depends on its object.
    raw->object_ = this;
    components_.push_back(std::move(c));
    world_->componentAttached(*raw);
    return raw;
}

Component* Object::AddComponent(const TypeInfo& type) { return attach(type.create()); }

Component* Object::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (&c->type() == &type && !c->dying_) return c.get();
    return nullptr;
}

Component* Object::GetComponent(const std::string& typeName) const {
    for (const auto& c : components_)
        if (c->type().name == typeName && !c->dying_) return c.get();
    return nullptr;
}

}  // namespace eng
