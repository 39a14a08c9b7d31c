#pragma once
#include <string>

namespace eng {

// A component that shows a sprite by its index name and lets an Animator choose it (a UI Image
// playing the map character's run). SpriteRenderer is driven directly and does not need this.
class SpriteNameTarget {
public:
    virtual ~SpriteNameTarget() = default;
    virtual void setSpriteName(const std::string& name) = 0;
};

}  // namespace eng
