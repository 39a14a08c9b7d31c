#pragma once
#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/input/Key.h"
#include "platform/input/Pointer.h"
#include "platform/input/StickFilter.h"

namespace eng {

// Keyboard, gamepad and pointer state for the current frame.
// Each frame: beginFrame(), then handleEvent() for every pending SDL event, then the
// game reads. Gamepad controls are folded into keys (d-pad and left stick -> arrows,
// A -> Up (jump), X or B -> Space (fire), Start -> Escape) so the game reads one set of keys.
// Scripted input is turned into the same SDL events real devices produce.
class Input {
public:
    // Instance id used for the scripted gamepad; real SDL instance ids are never negative.
    static constexpr SDL_JoystickID kScriptedPadId = -2;

    // The process-wide input state the app feeds and the game reads.
    static Input& instance();

    // A fresh, empty state (tests use their own; the game uses instance()).
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Starts a frame: clears went-down / went-up flags and focusLost(), and forgets
    // fingers that lifted last frame. Call once per frame before feeding events.
    void beginFrame();
    // Feeds one SDL event (keyboard, controller, mouse, touch, window, app life cycle);
    // other event types are ignored. Call between beginFrame() and the game's reads.
    void handleEvent(const SDL_Event& event);
    // Window size in pixels, used to turn normalised touch positions into pixels.
    // Call at start-up and whenever the window changes size (size-change events also set it).
    void setWindowSize(int widthPixels, int heightPixels);
    // Forgets all held keys, buttons, pointers and flags and closes opened controllers;
    // keeps the window size. For tests and between headless runs.
    void reset();
    // Closes every opened controller and releases what they held. Call before SDL_Quit.
    void closeControllers();

    // Held now, from any device.
    bool getKey(Key key) const;
    // Went down since beginFrame() (also true if it went down and up again).
    bool getKeyDown(Key key) const;
    // Went up since beginFrame() (also true if it went down and up again).
    bool getKeyUp(Key key) const;
    // Some key went down since beginFrame().
    bool anyKeyDown() const;
    // Forgets that key went down this frame, so later readers of the frame do not act on it again
    // (the menus took it). Held state is unchanged.
    void consumeKeyDown(Key key);

    // Raw gamepad button state, combined over all pads.
    bool getButton(GamepadButton button) const;
    bool getButtonDown(GamepadButton button) const;
    bool getButtonUp(GamepadButton button) const;
    // Dead-zoned stick axis (-1..1, y down) or trigger (0..1); of several pads, the one
    // pushed furthest wins.
    float getAxis(GamepadAxis axis) const;
    // Controllers opened through hot-plug events and still attached.
    int connectedGamepads() const;

    // Mouse (once it has been seen) and every touch contact alive this frame, in the
    // order they first appeared.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    // The pointer with this id, or nullptr.
    const Pointer* pointer(int id) const;

    // The window lost focus or the app went to the background since beginFrame();
    // everything held was released at that moment.
    bool focusLost() const { return focusLost_; }
    // True once a finger has touched the screen (or a script pressed a button, as a finger would).
    bool touchSeen() const { return touchSeen_; }
    void noteTouch() { touchSeen_ = true; }
    // The window has input focus (true until told otherwise).
    bool focused() const { return focused_; }

    // Scripted keyboard key, as a key event with the key's scancode.
    void injectKey(Key key, bool down);
    // Scripted gamepad button on the scripted pad, as a controller button event.
    void injectButton(GamepadButton button, bool down);
    // Scripted axis on the scripted pad (sticks -1..1, triggers 0..1), as an axis event.
    void injectAxis(GamepadAxis axis, float value);
    // Scripted pointer in window pixels: id Pointer::kMouseId is the mouse, ids >= 0 are
    // fingers. down=true presses or drags; down=false releases (or moves the mouse).
    void injectPointer(int id, float x, float y, bool down);
    // Scripted window focus loss, as the window event.
    void injectFocusLost();
    // Scripted input by name: a key name (keyFromName), a pad button name
    // (buttonFromName) or a full left-stick push "pad_stick_left|right|up|down".
    // Returns false, changing nothing, for an unknown name.
    bool injectNamed(std::string_view name, bool down);

    // "left", "space", "escape", "a".."z", "0".."9", "f1".."f12", ... (any letter case).
    static std::optional<Key> keyFromName(std::string_view name);
    // "pad_a", "pad_b", "pad_x", "pad_y", "pad_start", "pad_back", "pad_left", ... (any case).
    static std::optional<GamepadButton> buttonFromName(std::string_view name);
    // Canonical lower-case name of a key, as keyFromName accepts it.
    static std::string_view keyName(Key key);
    // Canonical lower-case name of a button, as buttonFromName accepts it.
    static std::string_view buttonName(GamepadButton button);
    // The engine key for a scancode, if it has one.
    static std::optional<Key> keyFromScancode(SDL_Scancode scancode);
    // The scancode scripted presses of this key use.
    static SDL_Scancode scancodeFor(Key key);
    // The key a gamepad button also presses, if any.
    static std::optional<Key> keyForButton(GamepadButton button);

private:
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kButtonCount = static_cast<std::size_t>(GamepadButton::Count);
    static constexpr std::size_t kAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;  // null for pads only known from their events
        std::bitset<kButtonCount> buttons;
        StickFilter leftStick, rightStick;
        float triggerLeft = 0.0f, triggerRight = 0.0f;
    };
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int pointerId;
    };

    void handleKeyboard(const SDL_KeyboardEvent& event, bool down);
    void handleControllerAdded(int deviceIndex);
    void handleControllerRemoved(SDL_JoystickID id);
    void handleControllerButton(const SDL_ControllerButtonEvent& event, bool down);
    void handleControllerAxis(const SDL_ControllerAxisEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleWindow(const SDL_WindowEvent& event);
    void loseFocus();

    Pad& padFor(SDL_JoystickID id);
    void pointerEvent(int id, float x, float y, bool down);
    int freePointerId() const;
    Pointer* findPointer(int id);
    // Recomputes held keys and buttons from every source and records the transitions.
    void refresh();

    std::bitset<SDL_NUM_SCANCODES> scancodes_;
    std::vector<Pad> pads_;
    std::vector<Pointer> pointers_;
    std::vector<Finger> fingers_;

    std::bitset<kKeyCount> keyHeld_, keyWentDown_, keyWentUp_;
    std::bitset<kButtonCount> buttonHeld_, buttonWentDown_, buttonWentUp_;

    int windowWidth_ = 0, windowHeight_ = 0;
    bool focusLost_ = false;
    bool touchSeen_ = false;
    bool focused_ = true;
};

}  // namespace eng
