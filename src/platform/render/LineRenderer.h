#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderSlots.h"

namespace eng {

// A polyline through two or more points, its width blending from startWidth at the first point to
// endWidth at the last (by length along the line). Points are world positions, or positions in the
// object's space when useWorldSpace is false.
class LineRenderer : public Component {
    ENG_COMPONENT(LineRenderer)
public:
    std::vector<Vector3> positions{Vector3{0, 0, 0}, Vector3{0, 0, 1}};
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Resizes the point list; new points are (0, 0, 0).
    void SetPositionCount(int count);
    // Sets point index; ignored outside 0..positionCount()-1.
    void SetPosition(int index, const Vector3& p);
    // Point index, or zero outside the list.
    Vector3 GetPosition(int index) const;
    // Sets all points at once.
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    // World position of point index (applies the object's transform when !useWorldSpace).
    Vector3 worldPoint(int index) const;

private:
    friend class Renderer;
    LayerSlot layer_;
};

}  // namespace eng
