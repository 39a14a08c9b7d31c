#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace eng {

// What a map object was in the level editor: its object id and its rectangle's size in world
// units (zero for points), for prefabs that adapt to the area they were drawn over.
class TiledObject : public Component {
    ENG_COMPONENT(TiledObject)
public:
    int id = 0;
    Vector2 size{0, 0};
};

}  // namespace eng
