/*
 * Stores arrays and vectors in a preference store that holds single values, by joining the
 * elements into one string. Setters go through setArray, which adds the separators; number and
 * bool getters go through getArray, which splits the text and converts each piece. An empty
 * optional from getArray means missing or unreadable, and each public getter turns it into its own
 * fallback. String arrays need no conversion and skip getArray, and a Vector3 is kept as a float
 * array of three.
 */
#include "persist/PlayerPrefsExtend.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

constexpr char kNumberSeparator = '|';
constexpr char kTextSeparator = '\n';

// The loop runs one step past the last character so that the final piece is pushed too. "a||b"
// gives "a", "" and "b", and an empty string gives one empty piece, not none.
std::vector<std::string> splitKeepingEmpty(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Joins the elements with sep between them, so {3, 0, 7} becomes "3|0|7". An empty array returns
// false and leaves an earlier value under the key in place.
template <typename T, typename F>
bool setArray(const std::string& key, const std::vector<T>& values, char sep, F&& toText) {
    if (values.empty()) return false;
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += sep;
        text += toText(values[i]);
    }
    return PlayerPrefs::SetString(key, text);
}

// The whole piece must be a number in range: "-5" converts, while "12x", " 12", "+5" and an empty
// piece do not.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<float> parseFloat(const std::string& s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(const std::string& s) {
    std::string l;
    // Lower-casing lets the "True" and "False" written by SetBoolArray match. tolower is undefined
    // for negative values, hence the cast to unsigned char first.
    for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == "true") return true;
    if (l == "false") return false;
    return std::nullopt;
}

// to_chars writes the shortest text that parses back to the same float, and ignores the locale, so
// a decimal comma cannot appear. It adds no terminating zero, so the string is built from the
// range up to p.
std::string floatText(float f) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, p);
}

// Decodes a stored array; a piece that does not convert makes the whole value unreadable, and the
// caller gets what a missing key gives (a damaged save must not stop the game).
template <typename T, typename F>
std::optional<std::vector<T>> getArray(const std::string& key, F&& parse) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    std::vector<T> out;
    // A key that holds an empty string yields one empty piece, which fails to convert and so ends
    // in the fallback as well.
    for (const std::string& piece : splitKeepingEmpty(PlayerPrefs::GetString(key), kNumberSeparator)) {
        auto v = parse(piece);
        if (!v) {
            eng::log::error("preference '", key, "': element '", piece, "' does not convert; value ignored");
            return std::nullopt;
        }
        out.push_back(*v);
    }
    return out;
}

}  // namespace

bool PlayerPrefsExtend::SetIntArray(const std::string& key, const std::vector<int>& values) {
    return setArray(key, values, kNumberSeparator, [](int v) { return std::to_string(v); });
}
std::vector<int> PlayerPrefsExtend::GetIntArray(const std::string& key) {
    return getArray<int>(key, parseInt).value_or(std::vector<int>{});
}
// The default size applies only when nothing readable is stored; a stored array comes back at its
// own length, so callers that index it must check the size.
std::vector<int> PlayerPrefsExtend::GetIntArray(const std::string& key, int defaultValue, int defaultSize) {
    // A negative size would turn into a huge unsigned count, so it is raised to 0 first.
    return getArray<int>(key, parseInt).value_or(std::vector<int>(std::max(0, defaultSize), defaultValue));
}

bool PlayerPrefsExtend::SetFloatArray(const std::string& key, const std::vector<float>& values) {
    return setArray(key, values, kNumberSeparator, floatText);
}
std::vector<float> PlayerPrefsExtend::GetFloatArray(const std::string& key) {
    return getArray<float>(key, parseFloat).value_or(std::vector<float>{});
}
std::vector<float> PlayerPrefsExtend::GetFloatArray(const std::string& key, float defaultValue, int defaultSize) {
    return getArray<float>(key, parseFloat).value_or(std::vector<float>(std::max(0, defaultSize), defaultValue));
}

bool PlayerPrefsExtend::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    return setArray(key, values, kNumberSeparator, [](bool v) { return std::string(v ? "True" : "False"); });
}
std::vector<bool> PlayerPrefsExtend::GetBoolArray(const std::string& key) {
    return getArray<bool>(key, parseBool).value_or(std::vector<bool>{});
}
std::vector<bool> PlayerPrefsExtend::GetBoolArray(const std::string& key, bool defaultValue, int defaultSize) {
    return getArray<bool>(key, parseBool).value_or(std::vector<bool>(std::max(0, defaultSize), defaultValue));
}

// Strings are not escaped, so none may contain the separator: {"a|b"} stored with '|' reads back
// as two elements. Reading needs the same separator as writing.
bool PlayerPrefsExtend::SetStringArray(const std::string& key, char separator, const std::vector<std::string>& values) {
    return setArray(key, values, separator, [](const std::string& s) { return s; });
}
bool PlayerPrefsExtend::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    return SetStringArray(key, kTextSeparator, values);
}
std::vector<std::string> PlayerPrefsExtend::GetStringArray(const std::string& key, char separator) {
    if (!PlayerPrefs::HasKey(key)) return {};
    return splitKeepingEmpty(PlayerPrefs::GetString(key), separator);
}
std::vector<std::string> PlayerPrefsExtend::GetStringArray(const std::string& key) {
    return GetStringArray(key, kTextSeparator);
}
// Any stored text splits into strings, so the default is used only for a missing key.
std::vector<std::string> PlayerPrefsExtend::GetStringArray(const std::string& key, char separator,
                                                           const std::string& defaultValue, int defaultSize) {
    if (!PlayerPrefs::HasKey(key)) return std::vector<std::string>(std::max(0, defaultSize), defaultValue);
    return GetStringArray(key, separator);
}
std::vector<std::string> PlayerPrefsExtend::GetStringArray(const std::string& key, const std::string& defaultValue,
                                                           int defaultSize) {
    return GetStringArray(key, kTextSeparator, defaultValue, defaultSize);
}

bool PlayerPrefsExtend::SetVector3(const std::string& key, const eng::Vector3& v) {
    return SetFloatArray(key, {v.x, v.y, v.z});
}
// A missing, unreadable or too short array gives the zero vector, so callers cannot tell it from a
// stored (0, 0, 0). Elements after the third are ignored.
eng::Vector3 PlayerPrefsExtend::GetVector3(const std::string& key) {
    const std::vector<float> f = GetFloatArray(key);
    if (f.size() < 3) return eng::Vector3{0, 0, 0};
    return eng::Vector3{f[0], f[1], f[2]};
}
