/*
 * Looks a setting up by name, first in a map that lives as long as the process, then in the stored
 * preferences.
 */
#include "platform/prefs/Settings.h"

#include <map>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"

namespace eng {

namespace {
std::map<std::string, std::string>& runValues() {
    static std::map<std::string, std::string> values;
    return values;
}
}  // namespace

std::string Settings::get(const std::string& name) {
    // Presence decides, not content: a run value of "" still hides the stored text.
    if (auto it = runValues().find(name); it != runValues().end()) return it->second;
    if (!PrefStore::current()) return "";
    return PlayerPrefs::GetString(kPrefPrefix + name);
}

void Settings::setForRun(const std::string& name, const std::string& value) { runValues()[name] = value; }

void Settings::clearRunValues() { runValues().clear(); }

}  // namespace eng
