/*
 * Reads a scenario script and plays it against the running game. parseScenario turns each line
 * into a ScenarioCommand and checks verbs, argument counts, numbers and expectations, so that
 * runScenario can index words and use the stored number without testing them again. runScenario
 * then carries out the commands in order through the ScenarioDriver, the open PrefStore and the
 * engine's world, and stops at the first one that fails. Expectations are parsed twice from the
 * same text: once to check them, once to evaluate them.
 */
#include "platform/app/Scenario.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/app/Inspect.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace eng {

using nlohmann::json;

namespace {

// Converts script seconds to frames. kScenarioMaxSeconds in the header divides by the same 60, so
// the two have to change together to keep the longest wait at 1000000 frames.
constexpr int kFramesPerSecond = 60;
// Relative tolerance of == on numbers, so a float field compares equal to its written value.
constexpr double kEqualTolerance = 1e-4;
// Absolute tolerance of ~=.
constexpr double kApproxTolerance = 0.05;

// Dropping \r lets scripts with CRLF line ends parse, since lines are split at \n alone.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Inside quotes, \" stands for a quote and \\ for a backslash.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Skips the backslash only before a quote or another backslash; any other pair, such as
        // \n, is kept as two characters.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
        out += s[i];
    }
    return out;
}

std::string unquote(std::string s) {
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return unescape(s.substr(1, s.size() - 2));
    return s;
}

// Appends to out without clearing it. A quote opens a quoted word only at the start of a word;
// inside a bare word it is an ordinary character. "" yields an empty word, which counts as an
// argument.
bool splitWords(const std::string& s, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string w;
        if (s[i] == '"') {
            // Looks for the closing quote, stepping over a backslash together with the character
            // after it, so \" doesn't end the word. Reaching the end of the text means the quote
            // was left open.
            size_t end = i + 1;
            while (end < s.size() && s[end] != '"') end += (s[end] == '\\' && end + 1 < s.size()) ? 2 : 1;
            if (end >= s.size()) {
                error = "unclosed quote";
                return false;
            }
            w = unescape(s.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') w += s[i++];
        }
        out.push_back(w);
    }
    return true;
}

// Argument counts: exact, or -1 for "at least one, the rest of the line".
const std::map<std::string, int>& verbs() {
    static const std::map<std::string, int> v{
        {"scene", -1}, {"frames", 1},     {"seconds", 1}, {"hold", 1},  {"release", 1},
        {"tap", 1},    {"press", -1},     {"unpress", -1}, {"click", -1}, {"pref", -1},
        {"host", -1},  {"expect", -1},    {"until", -1},  {"dump", 2},  {"screenshot", -1},
        {"log", -1},   {"timescale", 1}};
    return v;
}

// op and value are used by Compare alone. "Menu.Text.fontSize >= 20" becomes that ref, the op ">="
// and the number 20; "Menu missing" sets just kind and ref.
struct Expectation {
    enum class Kind { Compare, Active, Inactive, Missing } kind = Kind::Compare;
    std::string ref;  // PATH.Component.field or, for the state kinds, an object path
    std::string op;
    json value;
};

// Text that is valid JSON keeps its JSON type: 3 is a number, true a boolean, [1, 2] an array and
// "3" a string. Parsing with exceptions off gives a discarded value for anything else, such as a
// bare word, and that is taken as a string.
json parseValue(const std::string& text) {
    const std::string t = trim(text);
    json v = json::parse(t, nullptr, false);
    if (!v.is_discarded()) return v;
    return json(unquote(t));
}

bool parseExpectation(const std::string& text, Expectation& e, std::string& error) {
    // The spaces are part of each operator, so " < " doesn't match inside " <= ". Operators are
    // tried in this order rather than by their place in the text, and the first one found splits
    // the text at its first occurrence.
    static const char* ops[] = {" == ", " != ", " <= ", " >= ", " ~= ", " < ", " > "};
    for (const char* op : ops) {
        const auto at = text.find(op);
        if (at == std::string::npos) continue;
        e.kind = Expectation::Kind::Compare;
        e.ref = unquote(text.substr(0, at));
        e.op = trim(op);
        e.value = parseValue(text.substr(at + std::string(op).size()));
        return !e.ref.empty();
    }
    static const std::pair<const char*, Expectation::Kind> states[] = {{" active", Expectation::Kind::Active},
                                                                       {" inactive", Expectation::Kind::Inactive},
                                                                       {" missing", Expectation::Kind::Missing}};
    for (auto [word, kind] : states) {
        const std::string w = word;
        // The leading space in each word keeps the states apart: "Menu inactive" doesn't end in "
        // active", because an n stands before those letters.
        if (text.size() > w.size() && text.compare(text.size() - w.size(), w.size(), w) == 0) {
            e.kind = kind;
            e.ref = unquote(text.substr(0, text.size() - w.size()));
            return true;
        }
    }
    error = "expectation wants 'PATH.Component.field OP VALUE' (OP one of == != < <= > >= ~=) or "
            "'PATH active|inactive|missing'";
    return false;
}

// b is the expected value and sets the slack of == and !=: 1e-4 up to a size of 1, then in
// proportion, so at 2000 it is 0.2 and at 20000 it is 2. The ordering operators have no slack:
// 0.1f widened to double is slightly above 0.1, so <= 0.1 is false for it.
bool numbersCompare(double a, double b, const std::string& op) {
    if (op == "==") return std::fabs(a - b) <= kEqualTolerance * std::max(1.0, std::fabs(b));
    if (op == "!=") return std::fabs(a - b) > kEqualTolerance * std::max(1.0, std::fabs(b));
    if (op == "~=") return std::fabs(a - b) <= kApproxTolerance;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return false;
}

// a is the value read from the game or the preferences and b the one written in the script. Pairs
// of types that no branch covers are unequal or, for the ordering operators and ~=, false.
bool valuesCompare(const json& a, const json& b, const std::string& op) {
    if (a.is_number() && b.is_number()) return numbersCompare(a.get<double>(), b.get<double>(), op);
    if (a.is_array() && b.is_array() && (op == "==" || op == "~=" || op == "!=")) {
        bool same = a.size() == b.size();
        // Arrays are compared with == even for != and the result is turned round at the end.
        // Passing != down would ask every element to differ, and [1, 2] != [1, 3] would come out
        // false because the first elements match.
        for (size_t i = 0; same && i < a.size(); ++i) same = valuesCompare(a[i], b[i], op == "!=" ? "==" : op);
        return op == "!=" ? !same : same;
    }
    // Booleans read from data may be compared with 0/1.
    if (a.is_boolean() && b.is_number()) return valuesCompare(json(a.get<bool>() ? 1 : 0), b, op);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (a.is_string() && b.is_string()) {
        const auto x = a.get<std::string>(), y = b.get<std::string>();
        if (op == "<") return x < y;
        if (op == ">") return x > y;
        if (op == "<=") return x <= y;
        if (op == ">=") return x >= y;
    }
    return false;
}

// Evaluates e now; on failure describes what was seen.
bool holds(const Expectation& e, std::string& seen) {
    const World& w = Engine::instance().world();
    if (e.kind != Expectation::Kind::Compare) {
        const Object* o = w.FindIncludingInactive(e.ref);
        // Inactive needs the object to exist, so a missing object satisfies Missing alone. An
        // object that is on but sits under a switched-off parent counts as inactive.
        const bool ok = e.kind == Expectation::Kind::Missing ? !o
                        : e.kind == Expectation::Kind::Active ? (o && o->activeInHierarchy())
                                                              : (o && !o->activeInHierarchy());
        seen = !o ? "missing" : o->activeInHierarchy() ? "active" : "inactive";
        return ok;
    }
    std::string error;
    auto v = readValue(w, e.ref, error);
    // A value that can't be read fails the expectation whatever the operator, != included, and the
    // read error becomes the description.
    if (!v) {
        seen = error;
        return false;
    }
    seen = v->dump();
    return valuesCompare(*v, e.value, e.op);
}

std::string describe(const Expectation& e) {
    switch (e.kind) {
        case Expectation::Kind::Active: return e.ref + " active";
        case Expectation::Kind::Inactive: return e.ref + " inactive";
        case Expectation::Kind::Missing: return e.ref + " missing";
        default: return e.ref + " " + e.op + " " + e.value.dump();
    }
}

bool writeFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // When the file didn't open, the write is skipped and the test below reports it along with a
    // failed write.
    if (f) f << text;
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

json prefsJson() {
    json out = json::object();
    PrefStore* store = PrefStore::current();
    if (!store) return out;
    for (const auto& entry : store->entries())
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    return out;
}

// The words are matched again here, but set and set-float take the number that checkArguments
// stored instead of parsing the text a second time.
bool prefCommand(const ScenarioCommand& c, std::string& error) {
    PrefStore* store = PrefStore::current();
    if (!store) {
        error = "no preference store is open";
        return false;
    }
    const auto& w = c.words;
    const std::string sub = w.empty() ? "" : w[0];
    // Numbers were checked against their ranges when the script was read.
    if (sub == "set" && w.size() == 3) return store->setInt(w[1], static_cast<int>(c.number)), true;
    if (sub == "set-float" && w.size() == 3) return store->setFloat(w[1], static_cast<float>(c.number)), true;
    if (sub == "set-text" && w.size() >= 2) {
        // The text is the rest of the line after the key, quotes removed.
        const auto keyAt = c.rest.find(w[1], c.rest.find("set-text") + 8);
        store->setString(w[1], unquote(keyAt == std::string::npos ? "" : c.rest.substr(keyAt + w[1].size())));
        return true;
    }
    if (sub == "delete" && w.size() == 2) {
        store->deleteKey(w[1]);
        return true;
    }
    if (sub == "expect" && w.size() >= 3) {
        const json all = prefsJson();
        // The search starts at 6, the length of "expect", so that a key such as "e" doesn't match
        // inside the subcommand.
        const std::string valueText = trim(c.rest.substr(c.rest.find(w[1], 6) + w[1].size()));
        // The quotes are still on valueText at this point, so a bare missing means that the key
        // must be absent, while "missing" in quotes compares with that text.
        if (valueText == "missing") {
            if (!all.contains(w[1])) return true;
            error = "pref " + w[1] + " expected missing but is " + all[w[1]].dump();
            return false;
        }
        const json want = parseValue(valueText);
        if (!all.contains(w[1])) {
            error = "pref " + w[1] + " expected " + want.dump() + " but is missing";
            return false;
        }
        // Uses the same == as expect, so a stored float matches its written decimal within the
        // tolerance.
        if (valuesCompare(all[w[1]], want, "==")) return true;
        error = "pref " + w[1] + " expected " + want.dump() + " but is " + all[w[1]].dump();
        return false;
    }
    error = "pref wants: set KEY INT | set-float KEY NUMBER | set-text KEY TEXT | delete KEY | expect KEY VALUE";
    return false;
}

// A whole decimal number in lo..hi, nothing else on either side ("1e300", "3000000000", "2.5" fail).
bool parseInteger(const std::string& s, long long lo, long long hi, long long& out) {
    const char* end = s.data() + s.size();
    long long v = 0;
    const auto [at, ec] = std::from_chars(s.data(), end, v);
    // out is written only on success, so a caller's value survives a refused one.
    if (ec != std::errc() || at != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A finite decimal number in lo..hi.
bool parseNumber(const std::string& s, double lo, double hi, double& out) {
    const char* end = s.data() + s.size();
    double v = 0;
    const auto [at, ec] = std::from_chars(s.data(), end, v);
    // from_chars also reads "inf" and "nan". The isfinite test is needed for nan, which would pass
    // both range comparisons because each of them is false for it.
    if (ec != std::errc() || at != end || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string range(double lo, double hi) {
    std::ostringstream o;
    // With the default precision of 6 the limit 1000000 would print as 1e+06; 12 digits show it
    // and the int limits in full.
    o << std::setprecision(12) << lo << " .. " << hi;
    return o.str();
}

// Checks what each command's arguments must be, so a bad script stops before anything runs, and
// keeps the number a command carries.
bool checkArguments(ScenarioCommand& c, std::string& error) {
    // Indexing w[0] relies on parseScenario having checked the argument count first. Verbs without
    // a branch here pass, and what they name is looked up when the command runs.
    const auto& w = c.words;
    if (c.verb == "frames") {
        long long n = 0;
        // Kept as a double because number serves all verbs; a double holds every whole number in
        // this range and in the int range of pref set exactly.
        if (parseInteger(w[0], 0, static_cast<long long>(kScenarioMaxFrames), n)) return c.number = static_cast<double>(n), true;
        error = "frames wants a whole number " + range(0, kScenarioMaxFrames) + ", not '" + w[0] + "'";
        return false;
    }
    if (c.verb == "seconds") {
        if (parseNumber(w[0], 0, kScenarioMaxSeconds, c.number)) return true;
        error = "seconds wants a number " + range(0, kScenarioMaxSeconds) + ", not '" + w[0] + "'";
        return false;
    }
    if (c.verb == "timescale") {
        if (parseNumber(w[0], 0, kScenarioMaxTimeScale, c.number)) return true;
        error = "timescale wants a number " + range(0, kScenarioMaxTimeScale) + ", not '" + w[0] + "'";
        return false;
    }
    if (c.verb == "until") {
        // The 8 is the length of " within ", which parseScenario has already found in the line.
        // The last occurrence counts, so an expected text may contain the word itself.
        const std::string limit = trim(c.rest.substr(c.rest.rfind(" within ") + 8));
        if (parseNumber(limit, 0, kScenarioMaxSeconds, c.number)) return true;
        error = "within wants seconds " + range(0, kScenarioMaxSeconds) + ", not '" + limit + "'";
        return false;
    }
    if (c.verb == "pref") {
        const std::string sub = w[0];
        if (sub == "set" && w.size() == 3) {
            long long n = 0;
            if (parseInteger(w[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
                return c.number = static_cast<double>(n), true;
            error = "pref set wants a whole number " +
                    range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) + ", not '" + w[2] + "'";
            return false;
        }
        if (sub == "set-float" && w.size() == 3) {
            const double big = std::numeric_limits<float>::max();
            if (parseNumber(w[2], -big, big, c.number)) return true;
            error = "pref set-float wants a finite number, not '" + w[2] + "'";
            return false;
        }
        if ((sub == "set-text" && w.size() >= 2) || (sub == "delete" && w.size() == 2) || (sub == "expect" && w.size() >= 3))
            return true;
        error = "pref wants: set KEY INT | set-float KEY NUMBER | set-text KEY TEXT | delete KEY | expect KEY VALUE";
        return false;
    }
    if (c.verb == "host") {
        if ((w[0] == "reward" && w.size() == 2) || (w[0] == "call" && (w.size() == 3 || w.size() == 4))) return true;
        error = "host wants: reward KEY | call OBJECT METHOD [ARG]";
        return false;
    }
    if (c.verb == "dump") {
        if (w[0] == "prefs" || w[0] == "scene") return true;
        error = "dump wants prefs FILE or scene FILE";
        return false;
    }
    return true;
}

// A relative scene file path is looked up beside the script when it is not found from the
// working folder, so scripts can name their fixtures wherever the tests run.
std::string sceneArgument(const Scenario& s, const std::string& arg) {
    namespace fs = std::filesystem;
    // A bare name is passed on unchanged as a scene name; a slash or one of the two extensions
    // makes it a path. For the script tests/a.txt, "maps/b.json" is tried as given and then as
    // tests/maps/b.json. If neither exists, the argument goes to the driver as written.
    const bool looksLikeFile = arg.find('/') != std::string::npos || arg.ends_with(".json") || arg.ends_with(".tmj");
    if (!looksLikeFile || fs::path(arg).is_absolute() || fs::exists(arg)) return arg;
    const fs::path beside = fs::path(s.file).parent_path() / arg;
    return fs::exists(beside) ? beside.string() : arg;
}

}  // namespace

// Clears earlier commands in out first. After a failure, out holds the commands read before the
// bad line, so it should be used only when this returns true.
bool parseScenario(const std::string& text, const std::string& file, Scenario& out, std::string& error) {
    out.file = file;
    out.commands.clear();
    int lineNo = 0;
    size_t pos = 0;
    // The <= gives a last line without a newline its turn: nl becomes the text's size and pos then
    // moves one past it, which ends the loop. After a final newline it adds one empty line, which
    // is skipped.
    while (pos <= text.size()) {
        auto nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        // Counted before blank lines and comments are skipped, so messages and
        // ScenarioCommand::line match the line in the script file. A # starts a comment only as
        // the first character after leading blanks.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        ScenarioCommand c;
        c.line = lineNo;
        const auto sp = line.find_first_of(" \t");
        c.verb = line.substr(0, sp);
        c.rest = sp == std::string::npos ? "" : trim(line.substr(sp));
        std::string werr;
        // This runs for every verb, even those that later use rest, so an unclosed quote at the
        // start of a word is refused everywhere.
        if (!splitWords(c.rest, c.words, werr)) {
            error = file + ":" + std::to_string(lineNo) + ": " + werr;
            return false;
        }
        auto v = verbs().find(c.verb);
        if (v == verbs().end()) {
            error = file + ":" + std::to_string(lineNo) + ": unknown command '" + c.verb + "'";
            return false;
        }
        const int n = v->second;
        if ((n >= 0 && static_cast<int>(c.words.size()) != n) || (n < 0 && c.words.empty())) {
            error = file + ":" + std::to_string(lineNo) + ": '" + c.verb + "' wants " +
                    (n >= 0 ? std::to_string(n) + " argument(s)" : std::string("an argument"));
            return false;
        }
        if (c.verb == "expect" || c.verb == "until") {
            std::string body = c.rest;
            if (c.verb == "until") {
                const auto at = body.rfind(" within ");
                if (at == std::string::npos) {
                    error = file + ":" + std::to_string(lineNo) + ": until wants '... within SECONDS'";
                    return false;
                }
                body = body.substr(0, at);
            }
            // The result is thrown away; parsing here only makes a malformed expectation fail
            // before the game has run a frame.
            Expectation e;
            std::string eerr;
            if (!parseExpectation(body, e, eerr)) {
                error = file + ":" + std::to_string(lineNo) + ": " + eerr;
                return false;
            }
        }
        std::string aerr;
        // Has to come after the count check and the search for " within " above, because it
        // indexes the words and cuts the text on the strength of both.
        if (!checkArguments(c, aerr)) {
            error = file + ":" + std::to_string(lineNo) + ": " + aerr;
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool runScenario(const Scenario& s, ScenarioDriver& d, std::string& failure) {
    for (const ScenarioCommand& c : s.commands) {
        std::string error;
        bool ok = true;
        const auto& w = c.words;
        if (c.verb == "scene") {
            ok = d.loadScene(sceneArgument(s, unquote(c.rest)), error);
        } else if (c.verb == "frames" || c.verb == "seconds") {
            // "seconds 0.5" runs 30 frames. The limits checked at parse time keep the product
            // within int.
            d.runFrames(static_cast<int>(std::lround(c.verb == "frames" ? c.number : c.number * kFramesPerSecond)));
        } else if (c.verb == "hold" || c.verb == "release") {
            // Only queues the key: the game sees it once a later command runs a frame. The same
            // holds for press, unpress and click below.
            ok = d.queueKey(w[0], c.verb == "hold", error);
        } else if (c.verb == "tap") {
            ok = d.queueKey(w[0], true, error);
            if (ok) {
                // The frame between the two calls lets the game see the key down. The release is
                // only queued, so it takes effect with the next frame that a later command runs.
                d.runFrames(1);
                ok = d.queueKey(w[0], false, error);
            }
        } else if (c.verb == "press" || c.verb == "unpress" || c.verb == "click") {
            const auto action = c.verb == "press"     ? ScenarioDriver::UiAction::Press
                                : c.verb == "unpress" ? ScenarioDriver::UiAction::Unpress
                                                      : ScenarioDriver::UiAction::Click;
            // Takes the whole rest of the line, so an object path with spaces works with or
            // without quotes.
            ok = d.queueUi(unquote(c.rest), action, error);
        } else if (c.verb == "pref") {
            ok = prefCommand(c, error);
        } else if (c.verb == "host") {
            if (w[0] == "reward" && w.size() == 2) {
                d.hostReward(w[1]);
            } else if (w[0] == "call" && (w.size() == 3 || w.size() == 4)) {
                ok = d.hostCall(w[1], w[2], w.size() == 4 ? w[3] : "", error);
            } else {
                ok = false;
                error = "host wants: reward KEY | call OBJECT METHOD [ARG]";
            }
        } else if (c.verb == "expect") {
            Expectation e;
            // The result can be ignored because the same text was parsed successfully in
            // parseScenario.
            parseExpectation(c.rest, e, error);
            std::string seen;
            if (!holds(e, seen)) {
                ok = false;
                error = "expected " + describe(e) + " but was " + seen;
            }
        } else if (c.verb == "until") {
            const auto at = c.rest.rfind(" within ");
            Expectation e;
            parseExpectation(c.rest.substr(0, at), e, error);
            {
                // The limit is a number of frames, not measured time: "within 2" allows 120 frames
                // at any time scale.
                const int maxFrames = static_cast<int>(std::lround(c.number * kFramesPerSecond));
                std::string seen;
                int f = 0;
                // The state is tested before each frame, so an expectation that already holds
                // costs no frames, and "within 0" is a plain check without waiting.
                while (!holds(e, seen) && f < maxFrames) {
                    d.runFrames(1);
                    ++f;
                }
                // Tested again because the loop also ends when the frames run out; this decides
                // the result and fills seen with the final state.
                if (!holds(e, seen)) {
                    ok = false;
                    error = "waited " + trim(c.rest.substr(at + 8)) + " s for " + describe(e) + " but it is " + seen;
                }
            }
        } else if (c.verb == "dump") {
            if (w[0] == "prefs") {
                // The path is the second word, not the rest of the line, so a path with spaces
                // needs quotes here, unlike for screenshot.
                ok = writeFile(w[1], prefsJson().dump(2) + "\n", error);
            } else if (w[0] == "scene") {
                ok = writeFile(w[1], sceneJson(Engine::instance().world(), d.activeScene()).dump(2) + "\n", error);
            } else {
                ok = false;
                error = "dump wants prefs FILE or scene FILE";
            }
        } else if (c.verb == "screenshot") {
            ok = d.screenshot(unquote(c.rest), error);
        } else if (c.verb == "log") {
            log::info("script: ", c.rest);
        } else if (c.verb == "timescale") {
            // The scale stays in force for the commands that follow and isn't put back when the
            // script ends.
            Time::setTimeScale(static_cast<float>(c.number));
        }
        if (!ok) {
            failure = s.file + ":" + std::to_string(c.line) + ": " + c.verb + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace eng
