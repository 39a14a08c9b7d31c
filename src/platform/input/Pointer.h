#pragma once

namespace eng {

// One mouse or touch contact as seen this frame.
// Ids: the mouse is Pointer::kMouseId; each finger gets the lowest free id >= 0 when it
// touches down and keeps it until the frame after it lifts.
struct Pointer {
    static constexpr int kMouseId = -1;

    int id = kMouseId;
    float x = 0.0f;  // window pixels from the left edge
    float y = 0.0f;  // window pixels from the top edge
    bool down = false;               // held at the end of the event pump
    bool pressedThisFrame = false;   // went down since beginFrame()
    bool releasedThisFrame = false;  // went up since beginFrame()
    bool cancelled = false;          // released by focus loss, not by the player: no click
};

}  // namespace eng
