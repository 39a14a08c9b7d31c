/*
 * Registers Recorder's fields and methods under their own names, so they can be reached by string.
 */
#include "CoreTestSupport.h"

namespace coretest {

ENG_REGISTER(Recorder) {
    t.field("hp", &Recorder::hp);
    t.field("speed", &Recorder::speed);
    t.field("label", &Recorder::label);
    t.field("buddy", &Recorder::buddy);
    t.method("Ping", &Recorder::Ping);
    t.method("Say", &Recorder::Say);
}

}  // namespace coretest
