/*
 * Registers the data tests' components, tying each member to a text name so that loaders and calls
 * by name can reach it. A member not listed here, such as the probe's jump counter, has no such
 * name.
 */
#include "DataTestSupport.h"

namespace datatest {

ENG_REGISTER(BoxCollider2D) {
    t.field("size", &BoxCollider2D::size);
    t.field("offset", &BoxCollider2D::offset);
    t.field("isTrigger", &BoxCollider2D::isTrigger);
}

ENG_REGISTER(Rigidbody2D) {
    t.field("bodyType", &Rigidbody2D::bodyType);
    t.field("mass", &Rigidbody2D::mass);
}

ENG_REGISTER(Probe) {
    t.field("speed", &Probe::speed);
    t.field("count", &Probe::count);
    t.field("label", &Probe::label);
    t.field("tint", &Probe::tint);
    t.field("target", &Probe::target);
    t.field("targets", &Probe::targets);
    t.field("partner", &Probe::partner);
    t.method("Jump", &Probe::Jump);
}

ENG_REGISTER(Watcher) { t.field("target", &Watcher::target); }

}  // namespace datatest
