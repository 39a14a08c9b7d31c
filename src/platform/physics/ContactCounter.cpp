/*
 * Registers the four contact counts by name, so that code working through the type registry can
 * reach them.
 */
#include "platform/physics/ContactCounter.h"

namespace eng {

ENG_REGISTER(ContactCounter) {
    t.field("triggerEnters", &ContactCounter::triggerEnters);
    t.field("triggerExits", &ContactCounter::triggerExits);
    t.field("collisionEnters", &ContactCounter::collisionEnters);
    t.field("collisionExits", &ContactCounter::collisionExits);
}

}  // namespace eng
