#pragma once
#include <string>

namespace eng {

// The game's few settings (addresses it opens, where the version document comes from). A value
// given for this run (command line) wins; otherwise the text stored under "setting." + name in the
// preference store; otherwise empty, which means "none". Main thread.
class Settings {
public:
    static constexpr const char* kUpdateSource = "updateSource";
    static constexpr const char* kStoreUrl = "storeUrl";
    static constexpr const char* kRateUrl = "rateUrl";
    static constexpr const char* kPrefPrefix = "setting.";

    static std::string get(const std::string& name);
    // Sets the value for this run only (not stored).
    static void setForRun(const std::string& name, const std::string& value);
    // Forgets every run value (tests).
    static void clearRunValues();
};

}  // namespace eng
