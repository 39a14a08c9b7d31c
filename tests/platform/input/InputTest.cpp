/*
 * Feeds hand-built SDL events and scripted injections straight into the input layer and checks the
 * keys, pad buttons, axes, pointers and focus it reports. beginFrame starts a frame: it clears
 * one-frame facts such as down, up, released and focus lost, while held state carries over. Tests
 * call it where they need a fresh edge and leave it out where held state is enough. Keyboard, pad
 * buttons and left stick can hold the same game key together, and the key goes up when the last of
 * them lets go. The final test covers loading a controller mapping file into SDL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ControllerMappings.h"
#include "platform/input/Input.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Input;
using eng::Key;
using eng::Pointer;

// Only the scancode identifies the key; the keycode stays zero, so lookup has to go by physical
// position. SDL reports auto-repeat as another SDL_KEYDOWN with the repeat field set, which is how
// a held key is told from a new press.
SDL_Event keyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    return e;
}

// For button and axis events SDL puts the joystick instance id in which, so two ids here stand for
// two pads.
SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// The removed event carries the instance id, like button events do, whereas SDL's added event
// carries a device index.
SDL_Event padRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, so the expected pixels
// depend on the window size set before. A finger is identified by touch device and finger id
// together.
SDL_Event finger(Uint32 type, SDL_FingerID id, float nx, float ny, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// The which field tells a real mouse from the one SDL emulates out of touches, which has the id
// SDL_TOUCH_MOUSEID. The default 0 stands for a real one.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button mask in motion.state stays zero even for a drag, so the input layer has to remember
// the press from the button event.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED data1 and data2 are the new width and height; the focus events
// leave them at zero.
SDL_Event windowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The signed 16-bit range reaches one step further on the negative side, so dividing both ends by
// 32767 would take the negative one slightly past -1.
constexpr Sint16 kFullPositive = 32767;
constexpr Sint16 kFullNegative = -32768;

// ---- keyboard ----------------------------------------------------------------

TEST(InputKeys, TransitionsAcrossFrames) {
    // The events are handled after beginFrame, and the three flags are the state expected once the
    // last of them is in.
    struct Frame {
        std::vector<SDL_Event> events;
        bool held, down, up;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const SDL_Scancode space = SDL_SCANCODE_SPACE;
    // Down and up are recorded as edges, not worked out by comparing held state between frames. A
    // tap inside one frame ends with held false but down and up both true, and a quick release and
    // press of a held key gives held, down and up all true. Comparing frame ends would miss both.
    const std::vector<Case> cases{
        {"press, hold, release",
         {{{keyEvent(space, true)}, true, true, false},
          {{}, true, false, false},
          {{keyEvent(space, false)}, false, false, true},
          {{}, false, false, false}}},
        {"press and release in one frame is not lost",
         {{{keyEvent(space, true), keyEvent(space, false)}, false, true, true},
          {{}, false, false, false}}},
        {"release and press again in one frame while held",
         {{{keyEvent(space, true)}, true, true, false},
          {{keyEvent(space, false), keyEvent(space, true)}, true, true, true},
          {{}, true, false, false}}},
        {"auto-repeat is not a new press",
         {{{keyEvent(space, true)}, true, true, false},
          {{keyEvent(space, true, true), keyEvent(space, true, true)}, true, false, false}}},
        {"release of a key never pressed",
         {{{keyEvent(space, false)}, false, false, false}}},
        {"tap in two successive frames",
         {{{keyEvent(space, true), keyEvent(space, false)}, false, true, true},
          {{keyEvent(space, true), keyEvent(space, false)}, false, true, true}}},
    };
    for (const Case& c : cases) {
        // A new object per case, so no key stays held from one case to the next.
        Input input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            input.beginFrame();
            for (const SDL_Event& e : c.frames[f].events) input.handleEvent(e);
            EXPECT_EQ(input.getKey(Key::Space), c.frames[f].held) << c.name << ", frame " << f;
            EXPECT_EQ(input.getKeyDown(Key::Space), c.frames[f].down) << c.name << ", frame " << f;
            EXPECT_EQ(input.getKeyUp(Key::Space), c.frames[f].up) << c.name << ", frame " << f;
            EXPECT_FALSE(input.getKey(Key::Return)) << c.name << ": other keys stay untouched";
        }
    }
}

// Enter on the main block and on the keypad are two sources of Key::Return. Each is tracked
// separately, so lifting one while the other is down is no release.
TEST(InputKeys, TwoPhysicalKeysForOneKeyReleaseTogether) {
    Input input;
    input.beginFrame();
    input.handleEvent(keyEvent(SDL_SCANCODE_RETURN, true));
    input.handleEvent(keyEvent(SDL_SCANCODE_KP_ENTER, true));
    // Clears the down edge of the two presses, leaving just held state for the release checks.
    input.beginFrame();
    input.handleEvent(keyEvent(SDL_SCANCODE_RETURN, false));
    EXPECT_TRUE(input.getKey(Key::Return));
    // The up edge must wait too: reporting it here would tell the game about a release while
    // keypad Enter still holds the key.
    EXPECT_FALSE(input.getKeyUp(Key::Return));
    input.handleEvent(keyEvent(SDL_SCANCODE_KP_ENTER, false));
    EXPECT_FALSE(input.getKey(Key::Return));
    EXPECT_TRUE(input.getKeyUp(Key::Return));
}

TEST(InputKeys, ScancodesAndNamesOfTheGameKeys) {
    struct Case {
        const char* name;
        SDL_Scancode scancode;
        Key key;
    };
    const std::vector<Case> cases{
        {"left", SDL_SCANCODE_LEFT, Key::Left},     {"right", SDL_SCANCODE_RIGHT, Key::Right},
        {"up", SDL_SCANCODE_UP, Key::Up},           {"down", SDL_SCANCODE_DOWN, Key::Down},
        {"space", SDL_SCANCODE_SPACE, Key::Space},  {"w", SDL_SCANCODE_W, Key::W},
        {"a", SDL_SCANCODE_A, Key::A},              {"s", SDL_SCANCODE_S, Key::S},
        {"d", SDL_SCANCODE_D, Key::D},              {"escape", SDL_SCANCODE_ESCAPE, Key::Escape},
        {"return", SDL_SCANCODE_RETURN, Key::Return}, {"p", SDL_SCANCODE_P, Key::P},
        {"m", SDL_SCANCODE_M, Key::M},              {"z", SDL_SCANCODE_Z, Key::Z},
        {"f1", SDL_SCANCODE_F1, Key::F1},           {"f11", SDL_SCANCODE_F11, Key::F11},
        {"f12", SDL_SCANCODE_F12, Key::F12},        {"0", SDL_SCANCODE_0, Key::Num0},
        {"1", SDL_SCANCODE_1, Key::Num1},           {"9", SDL_SCANCODE_9, Key::Num9},
        {"lshift", SDL_SCANCODE_LSHIFT, Key::LeftShift},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Input::keyFromName(c.name), c.key) << c.name;
        EXPECT_EQ(Input::keyFromScancode(c.scancode), c.key) << c.name;
        // The reverse lookup gives one scancode per key, so for Key::Return it is the main Enter
        // key even though the keypad one maps to it as well.
        EXPECT_EQ(Input::scancodeFor(c.key), c.scancode) << c.name;
        EXPECT_EQ(Input::keyName(c.key), c.name);

        Input input;
        // No beginFrame is needed before the first event; a new object accepts input at once.
        input.handleEvent(keyEvent(c.scancode, true));
        EXPECT_TRUE(input.getKey(c.key)) << c.name;
    }
}

TEST(InputKeys, EveryKeyRoundTripsThroughNameAndScancode) {
    // Relies on Key::Count closing the enum and on values running from 0 without gaps. A key added
    // without a name or scancode fails here even if nobody extends the table above.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = Input::keyName(key);
        // Stops the test at an unnamed key, since the checks below need the name.
        ASSERT_FALSE(name.empty()) << "key " << i;
        EXPECT_EQ(Input::keyFromName(name), key) << name;
        EXPECT_EQ(Input::keyFromScancode(Input::scancodeFor(key)), key) << name;
    }
}

TEST(InputKeys, NameLookupIgnoresCaseAndKnowsAliases) {
    EXPECT_EQ(Input::keyFromName("SPACE"), Key::Space);
    EXPECT_EQ(Input::keyFromName("Left"), Key::Left);
    EXPECT_EQ(Input::keyFromName("esc"), Key::Escape);
    EXPECT_EQ(Input::keyFromName("enter"), Key::Return);
    EXPECT_EQ(Input::keyFromName("F11"), Key::F11);
    // An empty text, a longer word and a shortened one show that names must match whole. "pad_a"
    // belongs to the gamepad names, which this lookup does not cover.
    for (const char* bad : {"", "spacebar", "f13", "pad_a", "lef"})
        EXPECT_EQ(Input::keyFromName(bad), std::nullopt) << bad;
    // SDL_SCANCODE_AC_BACK is what SDL reports for the Back button on Android, so Back acts as
    // Escape.
    EXPECT_EQ(Input::keyFromScancode(SDL_SCANCODE_AC_BACK), Key::Escape);
    EXPECT_EQ(Input::keyFromScancode(SDL_SCANCODE_CAPSLOCK), std::nullopt);
}

TEST(InputKeys, ScriptedKeysBehaveLikeRealOnes) {
    Input input;
    input.beginFrame();
    // Press and release within one frame must leave both edges, as for real events, or a script's
    // short tap would be lost.
    input.injectKey(Key::Right, true);
    input.injectKey(Key::Right, false);
    EXPECT_TRUE(input.getKeyDown(Key::Right));
    EXPECT_TRUE(input.getKeyUp(Key::Right));
    EXPECT_FALSE(input.getKey(Key::Right));

    // A scripted press released by the real key (or the other way round) is one key.
    input.beginFrame();
    input.injectKey(Key::Left, true);
    // Unlike the two Enter keys, a scripted press must not count as a separate holder; otherwise
    // this real release would leave Left held.
    input.handleEvent(keyEvent(SDL_SCANCODE_LEFT, false));
    EXPECT_FALSE(input.getKey(Key::Left));
}

// ---- gamepad -----------------------------------------------------------------

TEST(InputGamepad, ButtonsPressTheGameKeys) {
    struct Case {
        SDL_GameControllerButton sdl;
        GamepadButton button;
        Key key;
    };
    // X and B both fire, and A and d-pad up share Key::Up, so releasing one button does not always
    // release its key.
    const std::vector<Case> cases{
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::A, Key::Up},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::X, Key::Space},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::B, Key::Space},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start, Key::Escape},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown, Key::Down},
    };
    for (const Case& c : cases) {
        const std::string what(Input::buttonName(c.button));
        Input input;
        input.beginFrame();
        input.handleEvent(padButton(0, c.sdl, true));
        EXPECT_TRUE(input.getButton(c.button)) << what;
        EXPECT_TRUE(input.getButtonDown(c.button)) << what;
        EXPECT_TRUE(input.getKey(c.key)) << what;
        EXPECT_TRUE(input.getKeyDown(c.key)) << what;
        // The static mapping is checked next to the events so that the two cannot drift apart.
        EXPECT_EQ(Input::keyForButton(c.button), c.key) << what;

        // The new frame clears the down edges. Button and key stay held without a further event,
        // since SDL sends one event per change.
        input.beginFrame();
        EXPECT_TRUE(input.getKey(c.key)) << what;
        EXPECT_FALSE(input.getKeyDown(c.key)) << what;
        input.handleEvent(padButton(0, c.sdl, false));
        EXPECT_FALSE(input.getButton(c.button)) << what;
        EXPECT_TRUE(input.getButtonUp(c.button)) << what;
        EXPECT_FALSE(input.getKey(c.key)) << what;
        EXPECT_TRUE(input.getKeyUp(c.key)) << what;
    }
}

TEST(InputGamepad, UnmappedButtonsPressNoKey) {
    Input input;
    input.beginFrame();
    input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_Y, true));
    input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
    EXPECT_TRUE(input.getButton(GamepadButton::Y));
    EXPECT_TRUE(input.getButton(GamepadButton::LeftShoulder));
    // The buttons themselves were reported above; anyKeyDown looks at game keys, so buttons
    // without a key must not trigger it.
    EXPECT_FALSE(input.anyKeyDown());
}

TEST(InputGamepad, SourcesOfOneKeyOverlapWithoutExtraTransitions) {
    Input input;
    input.beginFrame();
    input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_X, true));
    input.beginFrame();
    // B joins X on fire, the keyboard joins too: still one held key, no new press.
    input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_B, true));
    input.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
    EXPECT_FALSE(input.getKeyDown(Key::Space));
    // Two of the three holders let go, in a different order from the one they joined in. B alone
    // must keep Space held and without an up edge.
    input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_X, false));
    input.handleEvent(keyEvent(SDL_SCANCODE_SPACE, false));
    EXPECT_TRUE(input.getKey(Key::Space));
    EXPECT_FALSE(input.getKeyUp(Key::Space));
    input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_B, false));
    EXPECT_FALSE(input.getKey(Key::Space));
    EXPECT_TRUE(input.getKeyUp(Key::Space));
}

// Button state is kept per pad. With one shared flag, the release from pad 3 would also end the
// press still held on pad 4.
TEST(InputGamepad, TwoPadsHoldTheirOwnButtons) {
    Input input;
    input.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_A, true));
    input.handleEvent(padButton(4, SDL_CONTROLLER_BUTTON_A, true));
    input.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_TRUE(input.getKey(Key::Up));
    EXPECT_TRUE(input.getButton(GamepadButton::A));
    input.handleEvent(padButton(4, SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(input.getKey(Key::Up));
}

TEST(InputGamepad, UnplugReleasesWhatThePadHeld) {
    Input input;
    input.beginFrame();
    // Neither pad was announced by an added event, so state has to be created from the first event
    // that names its id.
    input.handleEvent(padButton(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    // Pad 8 holds Left with its stick, not a button, so removal is tested for both kinds of
    // holder.
    input.handleEvent(padAxis(8, SDL_CONTROLLER_AXIS_LEFTX, kFullNegative));
    ASSERT_TRUE(input.getKey(Key::Right));
    ASSERT_TRUE(input.getKey(Key::Left));
    input.beginFrame();
    // SDL_CONTROLLERDEVICEREMOVED has to release what the pad held. Without it Right would stay
    // held, as this test sends no button-up first. The release is a normal one with its up edge.
    input.handleEvent(padRemoved(7));
    EXPECT_FALSE(input.getKey(Key::Right));
    EXPECT_TRUE(input.getKeyUp(Key::Right));
    EXPECT_FALSE(input.getButton(GamepadButton::DpadRight));
    EXPECT_TRUE(input.getKey(Key::Left)) << "the other pad is still plugged in";
    input.handleEvent(padRemoved(8));
    EXPECT_FALSE(input.getKey(Key::Left));
    // The axis must drop to zero with its pad, or the last stick position would go on being
    // reported.
    EXPECT_EQ(input.getAxis(GamepadAxis::LeftX), 0.0f);
    // A late release from the unplugged pad must not resurrect it.
    input.handleEvent(padButton(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    EXPECT_FALSE(input.getKey(Key::Right));
}

TEST(InputGamepad, AddedDeviceThatCannotOpenIsIgnored) {
    Input input;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    // For an added event this is a device index, and SDL has no device there to open. The failed
    // open must leave the pad count unchanged.
    e.cdevice.which = 99;
    input.handleEvent(e);
    EXPECT_EQ(input.connectedGamepads(), 0);
}

TEST(InputGamepad, LeftStickMapsToArrowsWithDeadZoneAndHysteresis) {
    // Raw SDL values for a fraction of the dead-zoned range along one axis.
    auto raw = [](float component) {
        const float dz = eng::StickFilter::kDeadZoneFraction;
        // Inverts the dead-zone scaling: component 0 gives the edge of the dead zone and component
        // 1 gives the full 32767. Thresholds can thus be written as fractions of the usable range,
        // and the steps stay right if the dead zone is changed.
        const float r = (dz + std::abs(component) * (1.0f - dz)) * 32767.0f;
        return static_cast<Sint16>(component < 0 ? -r : r);
    };
    const float press = eng::StickFilter::kPressFraction;
    const float release = eng::StickFilter::kReleaseFraction;
    // Halfway between the two thresholds the result depends on history: too little to press a key,
    // too much to release one.
    const float between = (press + release) / 2.0f;
    struct Step {
        SDL_GameControllerAxis axis;
        Sint16 value;
        bool left, right, up, down;
    };
    // Each step starts from the state the previous one left, so the order matters. raw(between)
    // appears twice: from rest it presses nothing, but after the push beyond the press threshold
    // it keeps Right held. SDL's Y axis grows downward, so full negative means up. Moving one axis
    // must not disturb the other, which is why Up stays held when X returns to 0.
    const std::vector<Step> steps{
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, false, false, false, false},  // resting drift
        {SDL_CONTROLLER_AXIS_LEFTX, raw(between), false, false, false, false},
        {SDL_CONTROLLER_AXIS_LEFTX, raw(press + 0.02f), false, true, false, false},
        {SDL_CONTROLLER_AXIS_LEFTX, raw(between), false, true, false, false},
        {SDL_CONTROLLER_AXIS_LEFTX, raw(release - 0.05f), false, false, false, false},
        {SDL_CONTROLLER_AXIS_LEFTX, kFullNegative, true, false, false, false},
        {SDL_CONTROLLER_AXIS_LEFTY, kFullNegative, true, false, true, false},  // diagonal up-left
        {SDL_CONTROLLER_AXIS_LEFTX, 0, false, false, true, false},
        {SDL_CONTROLLER_AXIS_LEFTY, kFullPositive, false, false, false, true},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, false, false, false, false},
        // The right stick moves nothing.
        {SDL_CONTROLLER_AXIS_RIGHTX, kFullNegative, false, false, false, false},
        {SDL_CONTROLLER_AXIS_RIGHTY, kFullPositive, false, false, false, false},
    };
    // One object runs through the whole table, because hysteresis needs the earlier steps. Only
    // held state is checked, so no frames are started.
    Input input;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        input.handleEvent(padAxis(0, s.axis, s.value));
        EXPECT_EQ(input.getKey(Key::Left), s.left) << "step " << i;
        EXPECT_EQ(input.getKey(Key::Right), s.right) << "step " << i;
        EXPECT_EQ(input.getKey(Key::Up), s.up) << "step " << i;
        EXPECT_EQ(input.getKey(Key::Down), s.down) << "step " << i;
    }
}

TEST(InputGamepad, AxesReadDeadZonedValues) {
    Input input;
    // About 12 percent of full travel (4000 of 32767), which still falls in the dead zone and must
    // read as exactly 0, not as a small drift.
    input.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 4000));
    EXPECT_EQ(input.getAxis(GamepadAxis::LeftX), 0.0f);
    input.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, kFullNegative));
    // The raw value is -32768, so plain division by 32767 would give about -1.00003 and fail this
    // comparison; the result has to end at -1.
    EXPECT_FLOAT_EQ(input.getAxis(GamepadAxis::LeftX), -1.0f);
    input.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFullPositive));
    EXPECT_FLOAT_EQ(input.getAxis(GamepadAxis::TriggerRight), 1.0f);
    // Of two pads the one pushed further wins, whichever reported last.
    input.handleEvent(padAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, kFullPositive));
    // Pad 0 reports last but is at about 61 percent of its travel (20000 of 32767), so pad 1 at
    // the full end decides the value.
    input.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_RIGHTY, 20000));
    EXPECT_FLOAT_EQ(input.getAxis(GamepadAxis::RightY), 1.0f);
}

TEST(InputGamepad, ButtonNamesRoundTrip) {
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
        const auto button = static_cast<GamepadButton>(i);
        // Walking the enum up to Count catches a button that was added without a name or shares
        // one with another button.
        EXPECT_EQ(Input::buttonFromName(Input::buttonName(button)), button) << i;
    }
    EXPECT_EQ(Input::buttonFromName("PAD_A"), GamepadButton::A);
    EXPECT_EQ(Input::buttonFromName("pad_start"), GamepadButton::Start);
    // The "pad_" prefix is required. The bare letter names a keyboard key, and accepting it here
    // would make scripts ambiguous.
    EXPECT_EQ(Input::buttonFromName("a"), std::nullopt);
}

TEST(InputGamepad, NamedScriptInputGoesThroughTheGamepadMapping) {
    struct Case {
        const char* name;
        Key key;
    };
    // Three kinds of name go through the same call: pad buttons, stick directions and plain key
    // names, the last ignoring case as "Escape" shows.
    const std::vector<Case> cases{
        {"pad_a", Key::Up},             {"pad_x", Key::Space},       {"pad_b", Key::Space},
        {"pad_start", Key::Escape},     {"pad_left", Key::Left},     {"pad_right", Key::Right},
        {"pad_up", Key::Up},            {"pad_down", Key::Down},     {"pad_stick_left", Key::Left},
        {"pad_stick_right", Key::Right}, {"pad_stick_up", Key::Up},  {"pad_stick_down", Key::Down},
        {"space", Key::Space},          {"Escape", Key::Escape},     {"m", Key::M},
    };
    for (const Case& c : cases) {
        Input input;
        input.beginFrame();
        ASSERT_TRUE(input.injectNamed(c.name, true)) << c.name;
        EXPECT_TRUE(input.getKey(c.key)) << c.name;
        // The same frame gets press and release, so each name has to produce both edges as well as
        // held state.
        EXPECT_TRUE(input.getKeyDown(c.key)) << c.name;
        ASSERT_TRUE(input.injectNamed(c.name, false)) << c.name;
        EXPECT_FALSE(input.getKey(c.key)) << c.name;
        EXPECT_TRUE(input.getKeyUp(c.key)) << c.name;
    }
    Input input;
    input.injectNamed("pad_a", true);
    EXPECT_TRUE(input.getButton(GamepadButton::A)) << "a pad name presses the pad button, not just the key";

    Input untouched;
    // An unknown button, an empty name, a direction without its prefix and a stick without its
    // direction. The call has to return false and change nothing, so that a script can report the
    // typo.
    for (const char* bad : {"pad_z", "", "stick_left", "pad_stick"}) {
        EXPECT_FALSE(untouched.injectNamed(bad, true)) << bad;
        EXPECT_FALSE(untouched.anyKeyDown()) << bad;
        EXPECT_EQ(untouched.getAxis(GamepadAxis::LeftX), 0.0f) << bad;
    }
}

TEST(InputGamepad, ScriptedAxisUsesTheStickPath) {
    Input input;
    // The value passes through the same filter as a real stick, so a slight push of 0.1 presses no
    // key.
    input.injectAxis(GamepadAxis::LeftX, 0.1f);
    EXPECT_FALSE(input.getKey(Key::Right));
    input.injectAxis(GamepadAxis::LeftX, 0.9f);
    EXPECT_TRUE(input.getKey(Key::Right));
    // A loose lower bound rather than 0.9 itself, which leaves room for dead-zone rescaling.
    EXPECT_GT(input.getAxis(GamepadAxis::LeftX), 0.8f);
}

// ---- pointers ----------------------------------------------------------------

TEST(InputPointers, FingersGetStableIdsAndPixelPositions) {
    Input input;
    // At 800 by 600 the first finger at (0.25, 0.5) becomes (200, 300) and the second at (0.75,
    // 0.1) becomes (600, 60).
    input.setWindowSize(800, 600);

    input.beginFrame();
    // SDL's finger ids can be any number. The input layer hands out small ids of its own, lowest
    // free first, so 1001 becomes 0 and 57 becomes 1.
    input.handleEvent(finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f));
    input.handleEvent(finger(SDL_FINGERDOWN, 57, 0.75f, 0.1f));
    ASSERT_EQ(input.pointers().size(), 2u);
    const Pointer* a = input.pointer(0);
    const Pointer* b = input.pointer(1);
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->x, 200.0f);
    EXPECT_FLOAT_EQ(a->y, 300.0f);
    EXPECT_FLOAT_EQ(b->x, 600.0f);
    EXPECT_FLOAT_EQ(b->y, 60.0f);
    EXPECT_TRUE(a->down && a->pressedThisFrame && !a->releasedThisFrame);
    EXPECT_TRUE(b->down && b->pressedThisFrame);

    // Finger A holds and drags while finger B taps.
    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f));
    input.handleEvent(finger(SDL_FINGERUP, 57, 0.75f, 0.1f));
    // The pointers are looked up again after new events instead of reusing the old addresses,
    // which may not survive a change to the pointer list.
    a = input.pointer(0);
    b = input.pointer(1);
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->x, 400.0f);
    EXPECT_TRUE(a->down);
    EXPECT_FALSE(a->pressedThisFrame);
    EXPECT_FALSE(b->down);
    EXPECT_TRUE(b->releasedThisFrame);
    // An ordinary lift is not a cancel; that flag marks releases forced by losing focus.
    EXPECT_FALSE(b->cancelled);

    // A lifted finger is gone the next frame; a new finger reuses the free id.
    input.beginFrame();
    EXPECT_EQ(input.pointer(1), nullptr);
    input.handleEvent(finger(SDL_FINGERDOWN, 58, 0.0f, 1.0f));
    b = input.pointer(1);
    ASSERT_NE(b, nullptr);
    // A fraction of 1.0 gives the full height of 600, which is one past the last pixel row and is
    // not clamped.
    EXPECT_FLOAT_EQ(b->y, 600.0f);
    EXPECT_TRUE(input.pointer(0)->down);
}

// Pointer 0 has to stay for the rest of the frame to report its release. Giving its id to finger 6
// at once would overwrite that release, and the game would see one finger jump across the window.
TEST(InputPointers, IdOfAFingerLiftedThisFrameIsNotReused) {
    Input input;
    input.setWindowSize(100, 100);
    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
    input.handleEvent(finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f));
    ASSERT_NE(input.pointer(0), nullptr);
    ASSERT_NE(input.pointer(1), nullptr);
    EXPECT_TRUE(input.pointer(0)->releasedThisFrame);
    EXPECT_TRUE(input.pointer(1)->pressedThisFrame);
    EXPECT_FLOAT_EQ(input.pointer(1)->x, 90.0f);
}

TEST(InputPointers, SameFingerIdOnTwoTouchDevicesAreTwoPointers) {
    Input input;
    input.setWindowSize(100, 100);
    input.handleEvent(finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, 1));
    input.handleEvent(finger(SDL_FINGERDOWN, 0, 0.2f, 0.2f, 2));
    EXPECT_EQ(input.pointers().size(), 2u);
    // The release names device 2, so the pointer from device 1 must stay down although both
    // fingers have id 0.
    input.handleEvent(finger(SDL_FINGERUP, 0, 0.2f, 0.2f, 2));
    EXPECT_TRUE(input.pointer(0)->down);
    EXPECT_FALSE(input.pointer(1)->down);
}

TEST(InputPointers, WindowResizeEventRescalesTouches) {
    Input input;
    input.setWindowSize(100, 100);
    // The size from the event replaces the one set by hand, so the touch that follows is scaled by
    // 1280 by 720: half of each is (640, 360).
    input.handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
    input.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    ASSERT_NE(input.pointer(0), nullptr);
    EXPECT_FLOAT_EQ(input.pointer(0)->x, 640.0f);
    EXPECT_FLOAT_EQ(input.pointer(0)->y, 360.0f);
}

TEST(InputPointers, MouseIsOnePointerThatStays) {
    Input input;
    input.beginFrame();
    // Moving the mouse is enough to create its pointer, not yet down, so its position is known
    // before the first click.
    input.handleEvent(mouseMotion(10, 20));
    const Pointer* m = input.pointer(Pointer::kMouseId);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->down);
    EXPECT_FLOAT_EQ(m->x, 10.0f);

    input.beginFrame();
    input.handleEvent(mouseButton(true, 30, 40));
    input.handleEvent(mouseMotion(35, 45));
    m = input.pointer(Pointer::kMouseId);
    EXPECT_TRUE(m->down && m->pressedThisFrame);
    EXPECT_FLOAT_EQ(m->x, 35.0f) << "dragging keeps the button down";

    input.beginFrame();
    input.handleEvent(mouseButton(false, 50, 60));
    m = input.pointer(Pointer::kMouseId);
    EXPECT_TRUE(!m->down && m->releasedThisFrame);
    // The release event carries a position of its own, which updates the pointer even without a
    // motion event before it.
    EXPECT_FLOAT_EQ(m->y, 60.0f);

    input.beginFrame();
    ASSERT_NE(input.pointer(Pointer::kMouseId), nullptr) << "the mouse outlives its release";
    // Unlike a finger, the mouse pointer is kept across frames, so beginFrame has to clear its
    // release flag instead of removing it.
    EXPECT_FALSE(input.pointer(Pointer::kMouseId)->releasedThisFrame);

    // A click inside one frame is both pressed and released.
    input.handleEvent(mouseButton(true, 1, 1));
    input.handleEvent(mouseButton(false, 1, 1));
    m = input.pointer(Pointer::kMouseId);
    EXPECT_TRUE(m->pressedThisFrame && m->releasedThisFrame && !m->down);
    // The clicks reuse the one mouse pointer rather than adding more.
    EXPECT_EQ(input.pointers().size(), 1u);
}

TEST(InputPointers, EmulatedAndNonLeftEventsAreIgnored) {
    Input input;
    input.setWindowSize(100, 100);
    // SDL can emulate a mouse from touches and touches from a mouse, marking them with these
    // special ids. Taking both the real and the emulated event would turn one press into two
    // pointers.
    input.handleEvent(mouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.handleEvent(mouseMotion(5, 5, SDL_TOUCH_MOUSEID));
    input.handleEvent(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(input.pointers().empty());
    input.handleEvent(mouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
    const Pointer* m = input.pointer(Pointer::kMouseId);
    // Whether a right click creates the mouse pointer is left open; what matters is that it never
    // counts as a press.
    EXPECT_TRUE(m == nullptr || !m->down);
    // Motion or lift of a finger never seen going down creates nothing.
    input.handleEvent(finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f));
    // With no finger 4 on record there is no pointer to release, as can happen when the lift comes
    // after a focus loss has already cancelled the touch.
    input.handleEvent(finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
    EXPECT_EQ(input.pointer(0), nullptr);
}

TEST(InputPointers, ScriptedPointersPressDragAndRelease) {
    Input input;
    input.beginFrame();
    // Scripted positions are window pixels, not fractions, so no window size is needed yet and the
    // values come back unscaled.
    input.injectPointer(0, 100.5f, 200.25f, true);
    input.injectPointer(1, 300.0f, 50.0f, true);
    input.injectPointer(Pointer::kMouseId, 7.0f, 8.0f, true);
    EXPECT_EQ(input.pointers().size(), 3u);
    EXPECT_FLOAT_EQ(input.pointer(0)->x, 100.5f);
    EXPECT_FLOAT_EQ(input.pointer(0)->y, 200.25f);
    input.beginFrame();
    // Injecting down again for a pointer already held is a drag: the position moves and no new
    // press is reported.
    input.injectPointer(1, 310.0f, 55.0f, true);
    input.injectPointer(0, 100.5f, 200.25f, false);
    EXPECT_TRUE(input.pointer(0)->releasedThisFrame);
    EXPECT_TRUE(input.pointer(1)->down);
    EXPECT_FALSE(input.pointer(1)->pressedThisFrame);
    EXPECT_FLOAT_EQ(input.pointer(1)->x, 310.0f);
    // Releasing a finger that is not down makes no pointer.
    input.injectPointer(5, 1.0f, 1.0f, false);
    EXPECT_EQ(input.pointer(5), nullptr);
    // A real finger arriving now takes an id no scripted pointer uses.
    input.setWindowSize(10, 10);
    // Id 0 was released in this frame and id 1 is still down, so the lowest free id is 2.
    input.handleEvent(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f));
    EXPECT_NE(input.pointer(2), nullptr);
}

// ---- focus -------------------------------------------------------------------

TEST(InputFocus, LosingFocusReleasesEverything) {
    // Each cause is tried alone, since any one of them has to release the input without waiting
    // for another.
    const std::vector<std::pair<const char*, SDL_Event>> causes{
        {"window focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"will enter background", appEvent(SDL_APP_WILLENTERBACKGROUND)},
        {"did enter background", appEvent(SDL_APP_DIDENTERBACKGROUND)},
    };
    for (const auto& [name, cause] : causes) {
        Input input;
        input.setWindowSize(100, 100);
        input.beginFrame();
        input.handleEvent(keyEvent(SDL_SCANCODE_RIGHT, true));
        input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_A, true));
        input.handleEvent(padButton(0, SDL_CONTROLLER_BUTTON_B, true));
        // Up is held twice, by button A and by the stick, while Right comes from the keyboard and
        // Space from B. The loss has to clear every source at once; a stick left pushed would keep
        // Up held.
        input.handleEvent(padAxis(0, SDL_CONTROLLER_AXIS_LEFTY, kFullNegative));
        input.handleEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
        input.handleEvent(mouseButton(true, 3, 3));

        // Starts a frame with everything held and the press edges gone, so the releases below can
        // come only from the loss of focus.
        input.beginFrame();
        EXPECT_FALSE(input.focusLost()) << name;
        input.handleEvent(cause);
        EXPECT_TRUE(input.focusLost()) << name;
        EXPECT_FALSE(input.focused()) << name;
        for (Key k : {Key::Right, Key::Space, Key::Up}) {
            EXPECT_FALSE(input.getKey(k)) << name << " " << Input::keyName(k);
            // The game sees a normal up edge, so code that waits for a release still gets one.
            EXPECT_TRUE(input.getKeyUp(k)) << name << " " << Input::keyName(k);
        }
        EXPECT_FALSE(input.getButton(GamepadButton::A)) << name;
        EXPECT_EQ(input.getAxis(GamepadAxis::LeftY), 0.0f) << name;
        // The finger got id 0, and the mouse has its fixed id.
        for (int id : {0, Pointer::kMouseId}) {
            const Pointer* p = input.pointer(id);
            ASSERT_NE(p, nullptr) << name << " pointer " << id;
            EXPECT_FALSE(p->down) << name;
            EXPECT_TRUE(p->releasedThisFrame) << name;
            // Cancelled lets the game tell this from a real lift, so a button under the finger
            // need not count as clicked.
            EXPECT_TRUE(p->cancelled) << name;
        }

        // The next frame reports no new loss, and late releases change nothing.
        input.beginFrame();
        EXPECT_FALSE(input.focusLost()) << name;
        input.handleEvent(keyEvent(SDL_SCANCODE_RIGHT, false));
        input.handleEvent(finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
        // The key was already released by the loss, so the real key-up arriving late must not give
        // a second up edge.
        EXPECT_FALSE(input.getKeyUp(Key::Right)) << name;
        // The finger's pointer went away with the new frame and its late lift must not bring it
        // back. The mouse pointer stays, so its cancelled flag has to be cleared instead.
        EXPECT_EQ(input.pointer(0), nullptr) << name;
        EXPECT_FALSE(input.pointer(Pointer::kMouseId)->cancelled) << name;
    }
}

TEST(InputFocus, RegainingFocusAndScriptedLoss) {
    Input input;
    input.injectKey(Key::P, true);
    // Scripts can trigger the same release as the window events, without a window.
    input.injectFocusLost();
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.getKey(Key::P));
    input.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(input.focused());
    input.handleEvent(appEvent(SDL_APP_DIDENTERBACKGROUND));
    // focused follows the latest event, while focusLost stays set until the next beginFrame. A
    // loss and return within one frame therefore leaves both true, and code that checks once per
    // frame still learns of it.
    input.handleEvent(appEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_TRUE(input.focused());
    EXPECT_TRUE(input.focusLost()) << "the loss earlier this frame is still reported";
}

// ---- process-wide state ------------------------------------------------------

TEST(InputInstance, IsSharedAndResets) {
    Input& input = Input::instance();
    EXPECT_EQ(&input, &Input::instance());
    input.injectKey(Key::Escape, true);
    input.injectPointer(0, 1.0f, 1.0f, true);
    EXPECT_TRUE(Input::instance().getKey(Key::Escape));
    // Reset has to drop held keys, edges and pointers together. It also keeps this test's input
    // out of later tests that use the shared instance.
    input.reset();
    EXPECT_FALSE(input.getKey(Key::Escape));
    EXPECT_FALSE(input.getKeyDown(Key::Escape));
    EXPECT_TRUE(input.pointers().empty());
}

}  // namespace

// A player's gamecontrollerdb.txt in the data folder teaches SDL pads it does not know; a missing
// file adds nothing and a folder in its place is refused without touching SDL.
TEST(ControllerMappingsFile, LoadsTheFileAndRefusesWhatIsNotOne) {
    // SDL's controller subsystem has to be running before mappings are added or looked up. The
    // matching quit is at the end of the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "pimbo_pads_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/gamecontrollerdb.txt";
    EXPECT_EQ(eng::LoadControllerMappings(file), 0) << "no file yet";
    {
        // The inner scope closes the stream, so the text is written out before the loader opens
        // the file.
        std::ofstream out(file);
        out << "# a comment line\n"
               "03000000aa00000000bb000000000000,Pimbo Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,"
               "leftx:a0,lefty:a1,platform:Linux,\n";
    }
    // The result is the number of mappings added, so the comment line does not count. SDL skips
    // entries whose platform field names another system, so a count of 1 is expected on Linux.
    EXPECT_EQ(eng::LoadControllerMappings(file), 1);
    // Asks SDL itself, to show that the mapping reached it and was not merely counted. SDL
    // allocates the returned string, and the caller has to release it with SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aa00000000bb000000000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Pimbo Test Pad"), std::string::npos);
    SDL_free(mapping);
    std::filesystem::remove(file);
    // Puts a folder at the very path where the file was. On Linux a folder can be opened for
    // reading like a file, so a successful open alone does not prove there is something to load.
    std::filesystem::create_directories(file);
    EXPECT_EQ(eng::LoadControllerMappings(file), 0);
    std::filesystem::remove_all(dir);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
