#pragma once
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace eng {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;  // units from the origin
    float fraction = 0;  // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

// Queries and the layer collision matrix. Queries run on World::current()'s physics as of the
// last step (transforms moved since then are seen after the next step), see triggers, skip
// inactive objects and disabled colliders, and take a mask of object layers (bit n = layer n).
class Physics2D {
public:
    static constexpr int AllLayers = -1;

    // Nearest collider along the ray within distance (infinite: as far as the world goes).
    // A ray starting inside a collider hits it at distance 0 with the normal facing back.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = AllLayers);
    // Raycast from start to end.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = AllLayers);
    // A collider overlapping the circle (the earliest created), or nullptr.
    static Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = AllLayers);
    // Every collider overlapping the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = AllLayers);
    // A collider overlapping the box (size in units, turned by angle degrees), or nullptr.
    static Collider2D* OverlapBox(Vector2 centre, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle, int layerMask = AllLayers);
    // A collider containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);

    // Layers 0..31. Colliders of layers a and b stop (or start again) touching; takes effect at once.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every layer touches every layer again.
    static void ResetLayerCollisions();
    // The layers a collider on this layer touches, as a mask.
    static unsigned layerCollisionMask(int layer);

    // Gravity of the current world (units per second squared); default (0, -9.81).
    static Vector2 gravity();
    static void setGravity(Vector2 g);
};

}  // namespace eng
