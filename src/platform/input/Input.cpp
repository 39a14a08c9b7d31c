/*
 * Merges keyboard, gamepads, mouse and touch into one state that the game polls each frame.
 * handleEvent passes an SDL event to a handler, which records what that one device holds; refresh
 * then rebuilds the engine keys and buttons from all devices and notes what changed. Mouse and
 * fingers take a separate path through pointerEvent into a shared pointer list. The inject methods
 * for keys, buttons, axes and focus build SDL events and send them through handleEvent, so
 * scripted input obeys the same rules. beginFrame has to run before a frame's events are fed in,
 * because it wipes the one-frame flags those events set.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace eng {

namespace {

// SDL reports axes as signed 16-bit; both ends map to full deflection.
constexpr float kAxisFullScale = 32767.0f;

// Enum values serve directly as array and bitset positions, so Count must stay behind the last
// real value.
constexpr std::size_t index(Key key) { return static_cast<std::size_t>(key); }
constexpr std::size_t index(GamepadButton button) { return static_cast<std::size_t>(button); }

// Ties an engine key to its main scancode and to the canonical name that keyName returns.
struct KeyInfo {
    Key key;
    SDL_Scancode scancode;
    std::string_view name;
};

// Keys whose scancodes are not in a contiguous run (letters, digits and F-keys are).
constexpr std::array kNamedKeys{
    KeyInfo{Key::Left, SDL_SCANCODE_LEFT, "left"},
    KeyInfo{Key::Right, SDL_SCANCODE_RIGHT, "right"},
    KeyInfo{Key::Up, SDL_SCANCODE_UP, "up"},
    KeyInfo{Key::Down, SDL_SCANCODE_DOWN, "down"},
    KeyInfo{Key::Space, SDL_SCANCODE_SPACE, "space"},
    KeyInfo{Key::Escape, SDL_SCANCODE_ESCAPE, "escape"},
    KeyInfo{Key::Return, SDL_SCANCODE_RETURN, "return"},
    KeyInfo{Key::Backspace, SDL_SCANCODE_BACKSPACE, "backspace"},
    KeyInfo{Key::Tab, SDL_SCANCODE_TAB, "tab"},
    KeyInfo{Key::LeftShift, SDL_SCANCODE_LSHIFT, "lshift"},
    KeyInfo{Key::RightShift, SDL_SCANCODE_RSHIFT, "rshift"},
    KeyInfo{Key::LeftCtrl, SDL_SCANCODE_LCTRL, "lctrl"},
    KeyInfo{Key::RightCtrl, SDL_SCANCODE_RCTRL, "rctrl"},
    KeyInfo{Key::LeftAlt, SDL_SCANCODE_LALT, "lalt"},
    KeyInfo{Key::RightAlt, SDL_SCANCODE_RALT, "ralt"},
};

// A second spelling that keyFromName accepts; keyName never returns it, so "esc" reads back as
// "escape".
struct KeyAlias {
    std::string_view name;
    Key key;
};
constexpr std::array kKeyAliases{
    KeyAlias{"esc", Key::Escape},
    KeyAlias{"enter", Key::Return},
    KeyAlias{"shift", Key::LeftShift},
    KeyAlias{"ctrl", Key::LeftCtrl},
    KeyAlias{"alt", Key::LeftAlt},
};

// Extra physical keys that mean an existing engine key: the keypad Enter, and the
// phone's back key, which the game treats as its pause / back key.
struct ScancodeAlias {
    SDL_Scancode scancode;
    Key key;
};
constexpr std::array kScancodeAliases{
    ScancodeAlias{SDL_SCANCODE_KP_ENTER, Key::Return},
    ScancodeAlias{SDL_SCANCODE_AC_BACK, Key::Escape},
};

// One gamepad button: SDL's id for it, its name, and the engine key it presses as well.
struct ButtonInfo {
    GamepadButton button;
    SDL_GameControllerButton sdl;
    std::string_view name;
    // With nullopt the button is visible through getButton only and never shows up as a key.
    std::optional<Key> key;
};
// The rows must follow the order of the GamepadButton values, because buttonInfo picks a row by
// position. Two buttons may share a key: with B and X both held, letting go of B leaves Space
// held.
const std::array kButtons{
    ButtonInfo{GamepadButton::A, SDL_CONTROLLER_BUTTON_A, "pad_a", Key::Up},
    ButtonInfo{GamepadButton::B, SDL_CONTROLLER_BUTTON_B, "pad_b", Key::Space},
    ButtonInfo{GamepadButton::X, SDL_CONTROLLER_BUTTON_X, "pad_x", Key::Space},
    ButtonInfo{GamepadButton::Y, SDL_CONTROLLER_BUTTON_Y, "pad_y", std::nullopt},
    ButtonInfo{GamepadButton::Back, SDL_CONTROLLER_BUTTON_BACK, "pad_back", std::nullopt},
    ButtonInfo{GamepadButton::Guide, SDL_CONTROLLER_BUTTON_GUIDE, "pad_guide", std::nullopt},
    ButtonInfo{GamepadButton::Start, SDL_CONTROLLER_BUTTON_START, "pad_start", Key::Escape},
    ButtonInfo{GamepadButton::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK, "pad_lstick", std::nullopt},
    ButtonInfo{GamepadButton::RightStick, SDL_CONTROLLER_BUTTON_RIGHTSTICK, "pad_rstick", std::nullopt},
    ButtonInfo{GamepadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad_lb", std::nullopt},
    ButtonInfo{GamepadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "pad_rb", std::nullopt},
    ButtonInfo{GamepadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP, "pad_up", Key::Up},
    ButtonInfo{GamepadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad_down", Key::Down},
    ButtonInfo{GamepadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad_left", Key::Left},
    ButtonInfo{GamepadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad_right", Key::Right},
};

const ButtonInfo& buttonInfo(GamepadButton button) { return kButtons[index(button)]; }

// Searches by SDL id; a button without a row gives nullopt, and handleControllerButton then
// ignores the event.
std::optional<GamepadButton> buttonFromSdl(Uint8 sdlButton) {
    for (const ButtonInfo& info : kButtons)
        if (info.sdl == sdlButton) return info.button;
    return std::nullopt;
}

// Every key's canonical name and scancode, built once from the runs and the table above.
struct Tables {
    std::array<std::string, static_cast<std::size_t>(Key::Count)> names;
    // Holds one scancode per key, the one injectKey uses to press it.
    std::array<SDL_Scancode, static_cast<std::size_t>(Key::Count)> scancodeOf{};
    // Several scancodes may lead to the same key; nullopt marks a physical key the engine has no
    // use for.
    std::array<std::optional<Key>, SDL_NUM_SCANCODES> keyOf{};

    Tables() {
        // Fills all three tables in one go, so name, scancode and reverse lookup agree for each
        // key.
        auto add = [this](Key key, SDL_Scancode scancode, std::string name) {
            names[index(key)] = std::move(name);
            scancodeOf[index(key)] = scancode;
            keyOf[scancode] = key;
        };
        for (const KeyInfo& info : kNamedKeys) add(info.key, info.scancode, std::string(info.name));
        // Relies on Key::A to Key::Z being consecutive, as SDL's letter scancodes are: i = 2 gives
        // Key::C, SDL_SCANCODE_C and "c".
        for (int i = 0; i < 26; ++i)
            add(static_cast<Key>(index(Key::A) + i), static_cast<SDL_Scancode>(SDL_SCANCODE_A + i),
                std::string(1, static_cast<char>('a' + i)));
        // The scancode run goes 1..9 then 0.
        for (int i = 1; i <= 9; ++i)
            add(static_cast<Key>(index(Key::Num0) + i), static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1),
                std::to_string(i));
        add(Key::Num0, SDL_SCANCODE_0, "0");
        // F1 to F12 are consecutive in SDL and must be so in Key; i = 11 gives "f12".
        for (int i = 0; i < 12; ++i)
            add(static_cast<Key>(index(Key::F1) + i), static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i),
                "f" + std::to_string(i + 1));
        // Only the reverse table gets the aliases, so Return keeps its main scancode and name
        // while keypad Enter also leads to it.
        for (const ScancodeAlias& alias : kScancodeAliases) keyOf[alias.scancode] = alias.key;
    }
};

// Built on the first call and kept until the program ends, which lets keyName return a view into
// it.
const Tables& tables() {
    static const Tables t;
    return t;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a non-ASCII byte can have as a plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back to -1.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / kAxisFullScale, -1.0f, 1.0f); }

}  // namespace

Input& Input::instance() {
    static Input input;
    return input;
}

// Ends the previous frame's edges but leaves held keys and buttons alone. Run after the events, it
// would erase the presses they had just recorded.
void Input::beginFrame() {
    keyWentDown_.reset();
    keyWentUp_.reset();
    buttonWentDown_.reset();
    buttonWentUp_.reset();
    focusLost_ = false;
    // Lifted fingers stay listed for the frame they lifted in, so buttons see the release.
    std::erase_if(pointers_, [](const Pointer& p) { return p.id != Pointer::kMouseId && !p.down; });
    // What remains is the mouse and the fingers still down; position and down state carry over,
    // only the one-frame flags go.
    for (Pointer& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = p.cancelled = false;
}

// May run many times per frame; edges add up across the calls until the next beginFrame.
void Input::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: handleKeyboard(event.key, true); break;
        case SDL_KEYUP: handleKeyboard(event.key, false); break;
        case SDL_CONTROLLERDEVICEADDED: handleControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: handleControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: handleControllerButton(event.cbutton, true); break;
        case SDL_CONTROLLERBUTTONUP: handleControllerButton(event.cbutton, false); break;
        case SDL_CONTROLLERAXISMOTION: handleControllerAxis(event.caxis); break;
        // Touch screens also send emulated mouse events; the fingers already cover them.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // A motion event must not change the button state, so the stored one is passed
                // back in. Before the first mouse event there is no entry, which counts as not
                // down.
                const Pointer* mouse = pointer(Pointer::kMouseId);
                pointerEvent(Pointer::kMouseId, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                             mouse && mouse->down);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                pointerEvent(Pointer::kMouseId, static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                             event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger); break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        // Going to the background can raise both events; keys and pointers already released by the
        // first call get no second release from the next.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: loseFocus(); break;
        case SDL_APP_DIDENTERFOREGROUND: focused_ = true; break;
        default: break;
    }
}

// Finger positions are scaled by this size, so it has to be current before touch events arrive.
// Negative sizes become 0.
void Input::setWindowSize(int widthPixels, int heightPixels) {
    windowWidth_ = std::max(0, widthPixels);
    windowHeight_ = std::max(0, heightPixels);
}

// Returns to the starting state but keeps the window size. The controllers go first because
// closing them runs refresh, which may record releases; the edge sets are cleared afterwards so
// none of those survive.
void Input::reset() {
    closeControllers();
    pads_.clear();
    scancodes_.reset();
    pointers_.clear();
    fingers_.clear();
    touchSeen_ = false;
    keyHeld_.reset();
    keyWentDown_.reset();
    keyWentUp_.reset();
    buttonHeld_.reset();
    buttonWentDown_.reset();
    buttonWentUp_.reset();
    focusLost_ = false;
    focused_ = true;
}

// Pads without a handle, such as the scripted one, are dropped as well. The refresh then reports
// what the pads held as released, while keys held on the keyboard stay held.
void Input::closeControllers() {
    for (Pad& pad : pads_)
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    pads_.clear();
    refresh();
}

// Key::Count or anything above it reads as not pressed, which keeps the index inside the bitset;
// the two edge queries below do the same.
bool Input::getKey(Key key) const { return key < Key::Count && keyHeld_[index(key)]; }
bool Input::getKeyDown(Key key) const { return key < Key::Count && keyWentDown_[index(key)]; }
bool Input::getKeyUp(Key key) const { return key < Key::Count && keyWentUp_[index(key)]; }
// Looks at engine keys, so a pad button counts only if it maps to one: Start does, Y does not.
bool Input::anyKeyDown() const { return keyWentDown_.any(); }

bool Input::getButton(GamepadButton button) const {
    return button < GamepadButton::Count && buttonHeld_[index(button)];
}

// Hides the press from whoever asks later in the frame. The key stays held, so getKey is still
// true and refresh reports no new press until it has been let go.
void Input::consumeKeyDown(Key key) { keyWentDown_[index(key)] = false; }
bool Input::getButtonDown(GamepadButton button) const {
    return button < GamepadButton::Count && buttonWentDown_[index(button)];
}
bool Input::getButtonUp(GamepadButton button) const {
    return button < GamepadButton::Count && buttonWentUp_[index(button)];
}

// With several pads the strongest push wins, sign included: 0.3 on one and -0.8 on another gives
// -0.8. On a tie the pad listed first wins, and without pads the result is 0.
float Input::getAxis(GamepadAxis axis) const {
    float best = 0.0f;
    for (const Pad& pad : pads_) {
        float v = 0.0f;
        switch (axis) {
            case GamepadAxis::LeftX: v = pad.leftStick.x(); break;
            case GamepadAxis::LeftY: v = pad.leftStick.y(); break;
            case GamepadAxis::RightX: v = pad.rightStick.x(); break;
            case GamepadAxis::RightY: v = pad.rightStick.y(); break;
            case GamepadAxis::TriggerLeft: v = pad.triggerLeft; break;
            case GamepadAxis::TriggerRight: v = pad.triggerRight; break;
            case GamepadAxis::Count: break;
        }
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// The scripted pad has no SDL handle and is therefore not counted.
int Input::connectedGamepads() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.handle != nullptr; }));
}

// Gives null for an id that is not listed; a finger lifted this frame is still found until the
// next beginFrame.
const Pointer* Input::pointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// The zeroed event has repeat at 0, so handleKeyboard takes it as a real press. It uses the key's
// main scancode and shares that slot with the physical key.
void Input::injectKey(Key key, bool down) {
    if (key >= Key::Count) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancodeFor(key);
    handleEvent(event);
}

void Input::injectButton(GamepadButton button, bool down) {
    if (button >= GamepadButton::Count) return;
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // Scripted buttons and axes live on a pad of their own, which padFor creates on first use, so
    // they do not overwrite the state of a real pad.
    event.cbutton.which = kScriptedPadId;
    event.cbutton.button = static_cast<Uint8>(buttonInfo(button).sdl);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    handleEvent(event);
}

void Input::injectAxis(GamepadAxis axis, float value) {
    // The entries must follow the order of the GamepadAxis values, since the axis is used as the
    // position.
    static constexpr std::array kSdlAxes{SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,
                                         SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                         SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    if (axis >= GamepadAxis::Count) return;
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = kScriptedPadId;
    event.caxis.axis = static_cast<Uint8>(kSdlAxes[static_cast<std::size_t>(axis)]);
    // Scales back to SDL's integer range: 0.5 becomes 16383.5 and rounds to 16384, and anything
    // outside -1 to 1 is clamped first so that it fits in Sint16.
    event.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * kAxisFullScale));
    handleEvent(event);
}

void Input::injectPointer(int id, float x, float y, bool down) {
    // Pixel positions are not forced through normalised touch coordinates, which
    // would round them; the state change itself is the one real events make.
    if (id < Pointer::kMouseId) return;
    // Goes straight to the pointer list without touching fingers_ or touchSeen_, so a scripted
    // touch does not count as a touch screen seen.
    pointerEvent(id, x, y, down);
}

void Input::injectFocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    handleEvent(event);
}

// Tries key names, then button names, then the stick pushes; false means no table knows the name.
bool Input::injectNamed(std::string_view name, bool down) {
    if (const auto key = keyFromName(name)) {
        injectKey(*key, down);
        return true;
    }
    if (const auto button = buttonFromName(name)) {
        injectButton(*button, down);
        return true;
    }
    // A named full push of the left stick in one direction; up is negative, as in SDL.
    struct StickPush {
        std::string_view name;
        GamepadAxis axis;
        float value;
    };
    static constexpr std::array kPushes{
        StickPush{"pad_stick_left", GamepadAxis::LeftX, -1.0f},
        StickPush{"pad_stick_right", GamepadAxis::LeftX, 1.0f},
        StickPush{"pad_stick_up", GamepadAxis::LeftY, -1.0f},
        StickPush{"pad_stick_down", GamepadAxis::LeftY, 1.0f},
    };
    const std::string lower = lowered(name);
    for (const StickPush& push : kPushes) {
        if (lower == push.name) {
            // Releasing centres the axis whatever its value was, so letting go of "pad_stick_left"
            // also ends a push to the right.
            injectAxis(push.axis, down ? push.value : 0.0f);
            return true;
        }
    }
    return false;
}

// Ignores case. Canonical names are tried before aliases, so an alias cannot take over the name of
// a key.
std::optional<Key> Input::keyFromName(std::string_view name) {
    const std::string lower = lowered(name);
    const Tables& t = tables();
    for (std::size_t i = 0; i < t.names.size(); ++i)
        if (t.names[i] == lower) return static_cast<Key>(i);
    for (const KeyAlias& alias : kKeyAliases)
        if (alias.name == lower) return alias.key;
    return std::nullopt;
}

std::optional<GamepadButton> Input::buttonFromName(std::string_view name) {
    const std::string lower = lowered(name);
    for (const ButtonInfo& info : kButtons)
        if (info.name == lower) return info.button;
    return std::nullopt;
}

std::string_view Input::keyName(Key key) {
    if (key >= Key::Count) return {};
    // The view points into the static tables and stays valid for the rest of the run.
    return tables().names[index(key)];
}

std::string_view Input::buttonName(GamepadButton button) {
    if (button >= GamepadButton::Count) return {};
    return buttonInfo(button).name;
}

std::optional<Key> Input::keyFromScancode(SDL_Scancode scancode) {
    // Checked here because the scancode is used directly as an index into keyOf.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return std::nullopt;
    return tables().keyOf[scancode];
}

SDL_Scancode Input::scancodeFor(Key key) {
    if (key >= Key::Count) return SDL_SCANCODE_UNKNOWN;
    return tables().scancodeOf[index(key)];
}

std::optional<Key> Input::keyForButton(GamepadButton button) {
    if (button >= GamepadButton::Count) return std::nullopt;
    return buttonInfo(button).key;
}

void Input::handleKeyboard(const SDL_KeyboardEvent& event, bool down) {
    // Auto-repeat is not a new press.
    if (event.repeat) return;
    // State is kept per physical key, not per engine key. With Enter and keypad Enter both down,
    // lifting one leaves Return held.
    const SDL_Scancode sc = event.keysym.scancode;
    if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) return;
    scancodes_[sc] = down;
    refresh();
}

void Input::handleControllerAdded(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        log::warn("input: cannot open controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    // deviceIndex is only a position in SDL's device list. Later button, axis and removal events
    // carry the instance id, so the pad is filed under that.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = padFor(id);
    if (pad.handle && pad.handle != handle) SDL_GameControllerClose(pad.handle);
    pad.handle = handle;
    // SDL may have no name for the device and return null, which must not reach the log as a
    // string.
    const char* name = SDL_GameControllerName(handle);
    log::info("input: controller connected: ", name ? name : "(unnamed)", " id ", id);
}

// Takes the instance id, unlike handleControllerAdded. An id with no pad is ignored, for example
// when opening it had failed and no event followed.
void Input::handleControllerRemoved(SDL_JoystickID id) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    if (it->handle) {
        SDL_GameControllerClose(it->handle);
        log::info("input: controller disconnected: id ", id);
    }
    pads_.erase(it);
    // Whatever the unplugged pad held is let go, so the hero does not keep running.
    refresh();
}

void Input::handleControllerButton(const SDL_ControllerButtonEvent& event, bool down) {
    const auto button = buttonFromSdl(event.button);
    if (!button) return;
    // Recorded per pad, so the same button held on two pads stays held until both let go.
    padFor(event.which).buttons[index(*button)] = down;
    refresh();
}

// An event carries a single axis, so the other half of the stick is put back from its raw value;
// an axis outside the six known ones changes no key or button.
void Input::handleControllerAxis(const SDL_ControllerAxisEvent& event) {
    Pad& pad = padFor(event.which);
    const float v = axisValue(event.value);
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.leftStick.set(v, pad.leftStick.rawY()); break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad.leftStick.set(pad.leftStick.rawX(), v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.rightStick.set(v, pad.rightStick.rawY()); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.rightStick.set(pad.rightStick.rawX(), v); break;
        // Triggers run from 0 to 1 here; a negative reading counts as released.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.triggerLeft = std::max(0.0f, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.triggerRight = std::max(0.0f, v); break;
        default: return;
    }
    refresh();
}

void Input::handleFinger(const SDL_TouchFingerEvent& event) {
    // With mouse-to-touch emulation on, the mouse would appear twice.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // A finger is identified by touch device and finger id together, as finger ids alone may
    // repeat between devices.
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&event](const Finger& f) {
        return f.touch == event.touchId && f.finger == event.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) touchSeen_ = true;
    if (event.type == SDL_FINGERDOWN && it == fingers_.end()) {
        // The pointer id is chosen once, at touch-down, and stays with this finger until it lifts.
        fingers_.push_back({event.touchId, event.fingerId, freePointerId()});
        it = fingers_.end() - 1;
    }
    // Motion or lift of a finger we never saw go down (it began before focus was lost).
    if (it == fingers_.end()) return;
    // Copied out first, because the erase below invalidates the iterator.
    const int id = it->pointerId;
    const bool down = event.type != SDL_FINGERUP;
    if (!down) fingers_.erase(it);
    // SDL gives touch positions as fractions of the window: x = 0.5 in a window 1920 wide becomes
    // 960.
    pointerEvent(id, event.x * static_cast<float>(windowWidth_), event.y * static_cast<float>(windowHeight_), down);
}

void Input::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: loseFocus(); break;
        // Nothing that was held before is restored; a key counts again only after a new key-down
        // event.
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: setWindowSize(event.data1, event.data2); break;
        default: break;
    }
}

// Releases everything as if the player had let go, so code waiting for a key-up or pointer release
// still gets one.
void Input::loseFocus() {
    focusLost_ = true;
    focused_ = false;
    // The key-up events for keys held now go to whichever window has focus, so
    // without this they would stay held until pressed again.
    scancodes_.reset();
    for (Pad& pad : pads_) {
        pad.buttons.reset();
        pad.leftStick.reset();
        pad.rightStick.reset();
        pad.triggerLeft = pad.triggerRight = 0.0f;
    }
    // Runs after all devices are cleared, so each key and button held until now shows up once as
    // released.
    refresh();
    for (Pointer& p : pointers_) {
        if (!p.down) continue;
        p.down = false;
        p.releasedThisFrame = true;
        // Lets readers tell this release from a real lift, so that it need not count as a click.
        p.cancelled = true;
    }
    // Fingers still on the screen are forgotten; their later motion and lift events find no entry
    // and are ignored until a new touch-down.
    fingers_.clear();
}

Input::Pad& Input::padFor(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return pad;
    // Events can name a pad never announced (scripted input, or one opened before us);
    // it still counts, it just has no handle to close.
    Pad& pad = pads_.emplace_back();
    pad.id = id;
    return pad;
}

// Turns a position and down state into press and release flags by comparing with the stored state.
// A tap that starts and ends within one frame leaves both flags set and down false.
void Input::pointerEvent(int id, float x, float y, bool down) {
    Pointer* p = findPointer(id);
    if (!p) {
        // A finger that is not down does not exist; the mouse exists once seen.
        if (!down && id != Pointer::kMouseId) return;
        p = &pointers_.emplace_back();
        p->id = id;
    }
    p->x = x;
    p->y = y;
    // Compared before down is overwritten below, otherwise no change would ever be seen.
    if (down && !p->down) p->pressedThisFrame = true;
    if (!down && p->down) p->releasedThisFrame = true;
    p->down = down;
}

int Input::freePointerId() const {
    // The lowest id not listed, so an id is never shared with a finger that lifted this frame.
    int id = 0;
    while (pointer(id)) ++id;
    // With 0 and 2 listed the result is 1; with nothing listed it is 0.
    return id;
}

Pointer* Input::findPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// Rebuilds the held sets from all devices instead of switching single bits, so a key held by two
// sources is released only when both let go. It has to run after each change to scancodes_ or
// pads_.
void Input::refresh() {
    std::bitset<kButtonCount> buttons;
    std::bitset<kKeyCount> keys;
    const Tables& t = tables();
    for (std::size_t sc = 0; sc < scancodes_.size(); ++sc)
        if (scancodes_[sc] && t.keyOf[sc]) keys[index(*t.keyOf[sc])] = true;
    for (const Pad& pad : pads_) {
        buttons |= pad.buttons;
        // The left stick doubles as the arrow keys; the right stick and the triggers press no key.
        if (pad.leftStick.dirX() < 0) keys[index(Key::Left)] = true;
        if (pad.leftStick.dirX() > 0) keys[index(Key::Right)] = true;
        if (pad.leftStick.dirY() < 0) keys[index(Key::Up)] = true;
        if (pad.leftStick.dirY() > 0) keys[index(Key::Down)] = true;
    }
    // Uses the buttons merged over all pads, so it has to follow the loop above.
    for (const ButtonInfo& info : kButtons)
        if (buttons[index(info.button)] && info.key) keys[index(*info.key)] = true;

    // The edges are added with |= because refresh may run several times per frame. If Space goes
    // down and up between two beginFrame calls, both edges are set although the key ends up not
    // held.
    keyWentDown_ |= keys & ~keyHeld_;
    keyWentUp_ |= keyHeld_ & ~keys;
    // Replaced only after both edge lines, which need the previous held set.
    keyHeld_ = keys;
    buttonWentDown_ |= buttons & ~buttonHeld_;
    buttonWentUp_ |= buttonHeld_ & ~buttons;
    buttonHeld_ = buttons;
}

}  // namespace eng
