/*
 * Ties a sprite component to its world's Renderer, joining when enabled and leaving when disabled.
 * Its world rectangle comes from the size and pivot in the shared sprite index, with the corners
 * passed through the transform.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/EnabledField.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteIndex.h"

namespace eng {

ENG_REGISTER(SpriteRenderer) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    addEnabledField("SpriteRenderer");
}

void SpriteRenderer::OnEnable() { world().system<Renderer>().add(this); }

void SpriteRenderer::OnDisable() {
    // Looks the system up without requiring it: if there is no Renderer, there is nothing to
    // leave.
    if (auto* r = world().findSystem<Renderer>()) r->remove(this);
}

WorldRect SpriteRenderer::bounds() const {
    const Vector3 p = transform().position();
    const SpriteDef* def = sprite.empty() ? nullptr : SpriteIndex::shared().find(sprite);
    if (!def) return {p.x, p.y, p.x, p.y};
    // The sprite's corners in its own space, relative to the pivot, through the world transform.
    const float x0 = -def->pivot.x * def->size.x, x1 = (1 - def->pivot.x) * def->size.x;
    // A 2 x 1 sprite with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
    const float y0 = -def->pivot.y * def->size.y, y1 = (1 - def->pivot.y) * def->size.y;
    WorldRect r{p.x, p.y, p.x, p.y};
    bool first = true;
    for (float x : {x0, x1}) {
        for (float y : {y0, y1}) {
            const Vector3 w = transform().TransformPoint({x, y, 0});
            // The first corner replaces the starting rectangle: with a pivot outside the sprite,
            // the object's position is not covered and must not widen the result.
            if (first) {
                r = {w.x, w.y, w.x, w.y};
                first = false;
            }
            r.xMin = std::min(r.xMin, w.x);
            r.yMin = std::min(r.yMin, w.y);
            r.xMax = std::max(r.xMax, w.x);
            r.yMax = std::max(r.yMax, w.y);
        }
    }
    return r;
}

}  // namespace eng
