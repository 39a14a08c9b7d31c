/*
 * Gives callers setters and getters for lists of ints, floats, bools and strings, and for a 3D
 * vector, each addressed by a preference key. The stored text doesn't say what kind of element it
 * holds, so a key has to be read with the getter that matches the setter that wrote it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

// Arrays and vectors kept as one text per preference key: elements joined by a separator,
// no header, no escaping ("1|0|-2").
class PlayerPrefsExtend {
public:
    static bool SetIntArray(const std::string& key, const std::vector<int>& values);
    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<int> GetIntArray(const std::string& key, int defaultValue, int defaultSize);

    static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key, float defaultValue, int defaultSize);

    static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(const std::string& key);
    static std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, int defaultSize);

    // Since elements are not escaped, one that contains the separator splits on reading: with '|',
    // the two elements "a|b" and "c" become "a|b|c", which is three. Pick a character the values
    // can't hold, and read with the same one.
    static bool SetStringArray(const std::string& key, char separator, const std::vector<std::string>& values);
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(const std::string& key, char separator);
    static std::vector<std::string> GetStringArray(const std::string& key);
    static std::vector<std::string> GetStringArray(const std::string& key, char separator,
                                                   const std::string& defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue,
                                                   int defaultSize);

    static bool SetVector3(const std::string& key, const eng::Vector3& v);
    // Zero vector when fewer than three elements are stored.
    static eng::Vector3 GetVector3(const std::string& key);
};
