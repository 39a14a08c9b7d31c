#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

class World;
class Object;

// Reading scene state by text, for scenario expectations and dumps.

// Every component's declared fields as {"TypeName": {field: value}}; a second component of the
// same type appears as "TypeName#2".
nlohmann::json componentsJson(const Object& o);
// One object as the scene dump shows it (world position and rotation).
nlohmann::json objectJson(const Object& o);
// The whole scene: {"scene": name, "objects": [...]}, non-template objects in creation order.
nlohmann::json sceneJson(const World& w, const std::string& sceneName);

// The value named by "PATH.Component.field[.sub]" (object path, a registered component type name
// or "Transform" / "GameObject", a field, then optional .x/.y/.z/.w, [n] or a key). Inactive
// objects are found too. nullopt with a reason in error when something on the way is missing.
std::optional<nlohmann::json> readValue(const World& w, const std::string& ref, std::string& error);

}  // namespace eng
