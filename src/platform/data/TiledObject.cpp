/*
 * Registers the component's object id and size as named fields.
 */
#include "platform/data/TiledObject.h"

namespace eng {

ENG_REGISTER(TiledObject) {
    t.field("id", &TiledObject::id);
    t.field("size", &TiledObject::size);
}

}  // namespace eng
