#pragma once
#include <memory>
#include <type_traits>

namespace eng {

// Shared flag that outlives an object or component so weak references can tell it is gone.
struct LifeToken {
    bool alive = true;
};

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { token_->alive = false; }

    // False once the engine has destroyed the object (it may still be in memory until the sweep).
    bool alive() const { return token_->alive && !dying_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

protected:
    friend class World;
    bool dying_ = false;

private:
    std::shared_ptr<LifeToken> token_;
};

// Weak reference to an engine object or component: reads as null once the target is destroyed,
// so scene data may hold references to objects that die before the holder does.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.rawToken()) {}

    void reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? std::weak_ptr<LifeToken>(static_cast<const Lifetime*>(p)->token()) : std::weak_ptr<LifeToken>();
    }
    // Null when unset or when the target is destroyed (including "destroy requested this frame").
    T* get() const {
        if (!ptr_) return nullptr;
        auto t = token_.lock();
        if (!t || !t->alive) return nullptr;
        return static_cast<const Lifetime*>(ptr_)->alive() ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* raw() const { return ptr_; }
    const std::weak_ptr<LifeToken>& rawToken() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace eng
