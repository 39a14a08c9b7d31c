#pragma once
#include <algorithm>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace eng {

struct UiNode;
struct UiDrawContext;

// Something a canvas draws in an element's rectangle (Image, Text). raycastTarget decides whether it
// catches pointers: the topmost target under a pointer takes it, whether or not anything handles it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Tint multiplied into color while drawing (a Button's normal / pressed / disabled state).
    void setStateTint(const Color& c) { stateTint_ = c; }
    const Color& stateTint() const { return stateTint_; }
    // color times the state tint.
    Color drawColor() const {
        return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
    }

    // Queues this graphic's draw commands for the element laid out as node.
    virtual void draw(UiDrawContext& ctx, const UiNode& node) = 0;

    // Registers the fields every graphic has, on a concrete class's builder.
    template <typename T>
    static void describeGraphic(TypeBuilder<T>& t) {
        t.field("color", static_cast<Color T::*>(&Graphic::color));
        t.field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

private:
    Color stateTint_ = Color::white();
};

}  // namespace eng
