#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Camera2D.h"
#include "platform/render/RenderSlots.h"

namespace eng {

// Draws one sprite of the sprite index at the object's world pose: the pivot sits on the object's
// position, the sprite turns with the rotation about z and scales with lossyScale. It is drawn
// mirrored when the rotation turns the right axis to point left (a half turn about y), when the
// lossy x scale is negative, or when flipX is set (any two of these cancel out).
class SpriteRenderer : public Component {
    ENG_COMPONENT(SpriteRenderer)
public:
    std::string sprite;                   // name in sprites.json; empty draws nothing
    Color color = Color::white();         // multiplied into the sprite's colours and alpha
    bool flipX = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;                 // higher draws in front within the layer

    void OnEnable() override;
    void OnDisable() override;

    // World rectangle covered at the current pose (empty at the position when the sprite is unknown).
    WorldRect bounds() const;

private:
    friend class Renderer;
    TextureSlot slot_;
    LayerSlot layer_;
};

}  // namespace eng
