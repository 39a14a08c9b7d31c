#pragma once
#include "platform/core/Routine.h"

namespace eng {
class Object;
}

// The menus' pop-in: the object grows by stepScale per axis over five short steps and shrinks back
// over five; ends early when the object goes.
eng::Routine PopIn(eng::Object* obj, float stepScale);
