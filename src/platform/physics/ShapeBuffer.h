#pragma once
#include <box2d/box2d.h>

namespace eng {

// Room for the one shape a collider builds; Box2D copies it into the fixture.
struct ShapeBuffer {
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
};

}  // namespace eng
