/*
 * Turns bad input from data files into one kind of exception that says where the trouble is. Parse
 * errors are caught and rethrown through raiseLoad as a LoadFailure, whose LoadError builds its
 * text on demand. checkValue instead reports through its return value and error string, leaving
 * the caller to add file, object and field.
 */
#include "platform/data/LoadError.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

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
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        // Number overflow ("1e400") arrives as another exception type, worded the same way.
        std::string why = e.what();
        // rfind with position 0 matches only at the start, so a "] " inside an unprefixed message
        // cuts nothing.
        if (const size_t cut = why.find("] "); why.rfind("[json.", 0) == 0 && cut != std::string::npos) why.erase(0, cut + 2);
        raiseLoad(file, "", "", "bad JSON: " + why);
    }
}

// Walks the value depth first and stops at the first failure; error is written only then. Every
// nested number must fit the same range.
bool checkValue(const nlohmann::json& v, NumberRange range, std::string& error, int depth) {
    if (depth > kMaxValueDepth) {
        error = "value nested too deeply";
        return false;
    }
    // Conversions the codecs make (to float, to int) are undefined outside the target's range.
    const double lo = range == NumberRange::Int ? -2147483648.0 : range == NumberRange::Unsigned ? 0.0 : -kMaxDataMagnitude;
    const double hi = range == NumberRange::Int ? 2147483647.0 : range == NumberRange::Unsigned ? 4294967295.0 : kMaxDataMagnitude;
    auto outOfRange = [&] {
        error = range == NumberRange::Float ? "number out of range (more than 1000000 either side of 0)"
                                            : "number out of range for an integer";
        return false;
    };
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Must precede the bounds test: NaN compares false with both bounds and would pass it.
        if (!std::isfinite(d)) {
            error = "number is not finite";
            return false;
        }
        if (d < lo || d > hi) return outOfRange();
    } else if (v.is_number_unsigned()) {
        // Needs no lower check, since lo is never above 0. This branch comes before
        // is_number_integer, which is also true for unsigned values.
        if (static_cast<double>(v.get<unsigned long long>()) > hi) return outOfRange();
    } else if (v.is_number_integer()) {
        const double i = static_cast<double>(v.get<long long>());
        if (i < lo || i > hi) return outOfRange();
    }
    if (v.is_array() || v.is_object())
        for (const auto& e : v)
            if (!checkValue(e, range, error, depth + 1)) return false;
    return true;
}

std::string kindOf(const nlohmann::json& v) {
    if (v.is_number()) return "number";
    return v.type_name();
}

}  // namespace eng
