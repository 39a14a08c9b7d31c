#pragma once
#include <string>
#include <vector>

namespace eng {

// One line of a scenario script.
struct ScenarioCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;  // the arguments; "quoted text" is one word
    std::string rest;                // everything after the verb, trimmed (paths with spaces)
    double number = 0;               // the checked number of frames, seconds, timescale, within or pref set
};

// Ranges of the numbers a script may write; a number outside them stops the script before it runs.
inline constexpr double kScenarioMaxFrames = 1000000;       // about 4.6 hours of game at 60 frames a second
inline constexpr double kScenarioMaxSeconds = kScenarioMaxFrames / 60;
inline constexpr double kScenarioMaxTimeScale = 100;

// A parsed scenario script (format: docs/scenarios.md).
struct Scenario {
    std::string file;
    std::vector<ScenarioCommand> commands;
};

// Splits a script into commands; false with "FILE:LINE: reason" for an unknown verb, wrong arguments
// or a number that is malformed or out of its range.
bool parseScenario(const std::string& text, const std::string& file, Scenario& out, std::string& error);

// What a scenario needs from the running game. Every call happens between frames.
class ScenarioDriver {
public:
    virtual ~ScenarioDriver() = default;
    // Replaces the current scene at once; false with a reason.
    virtual bool loadScene(const std::string& nameOrPath, std::string& error) = 0;
    // Runs whole frames (input, host messages, the engine frame, prefs commit, rendering).
    virtual void runFrames(int n) = 0;
    // Input applied at the start of the next frame.
    virtual bool queueKey(const std::string& name, bool down, std::string& error) = 0;
    // A UI pointer action on the button at an object path, applied in the next frame's event step.
    enum class UiAction { Press, Unpress, Click };
    virtual bool queueUi(const std::string& path, UiAction action, std::string& error) = 0;
    // The host's reward message for key / a host callback, delivered before the next frame.
    virtual void hostReward(const std::string& key) = 0;
    virtual bool hostCall(const std::string& object, const std::string& method, const std::string& arg,
                          std::string& error) = 0;
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
    virtual std::string activeScene() const = 0;
};

// Runs every command in order; false with "FILE:LINE: what failed" at the first failure.
bool runScenario(const Scenario& s, ScenarioDriver& driver, std::string& failure);

}  // namespace eng
