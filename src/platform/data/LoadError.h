#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Where and why a data file did not load.
struct LoadError {
    std::string file;
    std::string object;
    std::string field;
    std::string what;
    // "<file>: object '<object>': field '<field>': <what>"; parts without a value are left out.
    std::string message() const;
};

// Thrown inside the data module only; every public entry point catches it.
struct LoadFailure {
    LoadError error;
};

[[noreturn]] void raiseLoad(const std::string& file, const std::string& object, const std::string& field,
                            const std::string& what);

// Parses a whole document; bad JSON raises a LoadFailure naming file and position.
nlohmann::json parseDocument(std::string_view text, const std::string& file);

// Deepest nesting accepted inside one field value or property (deeper input is refused, so
// copying it can never exhaust the stack).
constexpr int kMaxValueDepth = 32;
// Largest magnitude of a number in a float field or position: levels span a few hundred units, and
// far beyond this the physics loses precision until its queries and asserts fail.
constexpr double kMaxDataMagnitude = 1e6;
// What a field's numbers must fit: Float is within +-kMaxDataMagnitude.
enum class NumberRange { Float, Int, Unsigned };
// Checks a value before it reaches a field codec: bounded depth, finite numbers and numbers that
// fit the field (for Float, within +-kMaxDataMagnitude). False with a message otherwise.
bool checkValue(const nlohmann::json& v, NumberRange range, std::string& error, int depth = 0);

// "object", "array", "number"... as messages say it.
std::string kindOf(const nlohmann::json& v);

}  // namespace eng
