#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class Object;
class Transform;
class World;
class Collider2D;
struct Collision2D;

// A behaviour attached to an object. Callbacks must be public so the engine can list only the
// components that override them. Declare the class with ENG_COMPONENT and register it with ENG_REGISTER.
class Component : public Lifetime {
public:
    ~Component() override = default;
    virtual const TypeInfo& type() const = 0;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Disabled components get no Update/FixedUpdate/LateUpdate; routines keep running.
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Lifecycle, in engine order. Awake runs at creation, Start before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step to both objects' components.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}

    // Runs the routine now up to its first wait; it ends when this object is destroyed or deactivated.
    uint64_t StartCoroutine(Routine r);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    // Calls the registered method `name` after `delay` seconds of scaled time (dropped if destroyed).
    void Invoke(const std::string& name, float delay);
    // Calls `name` after `delay`, then every `rate` seconds.
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Calls a registered method by name now; false (with a log line) when there is no such method.
    bool CallMethod(const std::string& name, const std::string& arg = "");

    template <typename T> T* GetComponent() const;

    bool started() const { return started_; }
    uint64_t creationIndex() const { return order_; }

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    uint64_t order_ = 0;
};

template <typename T>
unsigned overriddenPhases() {
    unsigned p = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= PhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= PhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= PhaseLateUpdate;
    return p;
}

}  // namespace eng

#include "platform/core/Object.h"

namespace eng {
template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace eng
