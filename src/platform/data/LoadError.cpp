#include "platform/data/LoadError.h"

#include <cmath>

namespace eng {

std::string LoadError::message() const {
    std::string m = file;
    if (!object.empty()) m += ": object '" + object + "'";
    if (!field.empty()) m += ": field '" + field + "'";
    m += ": " + what;
    return m;
}

void raiseLoad(const std::string& file, const std::string& object, const std::string& field, const std::string& what) {
    throw LoadFailure{LoadError{file, object, field, what}};
}

nlohmann::json parseDocument(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string why = e.what();
        if (const size_t cut = why.find("] "); why.rfind("[json.", 0) == 0 && cut != std::string::npos) why.erase(0, cut + 2);
        raiseLoad(file, "", "", "bad JSON: " + why);
    }
}

bool checkValue(const nlohmann::json& v, bool integerField, std::string& error, int depth) {
    if (depth > kMaxValueDepth) {
        error = "value nested too deeply";
        return false;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) {
            error = "number is not finite";
            return false;
        }
        // The int codec converts floats it accepts; outside int range that conversion is undefined.
        if (integerField && (d < -2147483648.0 || d >= 2147483648.0)) {
            error = "number out of range for an integer";
            return false;
        }
    }
    if (v.is_array() || v.is_object())
        for (const auto& e : v)
            if (!checkValue(e, integerField, error, depth + 1)) return false;
    return true;
}

std::string kindOf(const nlohmann::json& v) {
    if (v.is_number()) return "number";
    return v.type_name();
}

}  // namespace eng
