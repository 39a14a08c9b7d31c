#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {

// A field whose data names objects of the scene its object lands in ({"scene": "Player"}).
// In a prefab template such a field stays open: its scene references read as null until a copy
// is made, then the copy re-reads the whole value with the scene's objects.
struct SceneField {
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    json value;  // as written, scene references marked (markSceneRefs)
    // The other references of the value (their JSON text) and the objects they name in the
    // same tree, so a copy's re-read points at its own objects.
    std::map<std::string, Ref<Object>> inner;
    std::string file;  // the file that wrote the value, as messages name it
};

// True for fields whose values may hold object references: objects, components, UI calls and
// lists of them.
bool holdsReferences(const FieldInfo& f);

// Marks every {"scene": "<name or path>"} inside a reference field's value so the reference
// codecs accept it; count says how many. False with error for a malformed one.
bool markSceneRefs(json& value, int& count, std::string& error);

// The name or path a (marked) scene reference names; null when ref is not one.
const std::string* sceneRefPath(const json& ref);

// A template tree paired with its copy, object by object and component by component.
struct CopyMap {
    std::map<const Object*, Object*> objects;
    std::map<const Component*, Component*> components;
};
// Pairs src with dst in the order World::Instantiate copies (destroyed parts skipped).
void pairCopies(const Object& src, Object& dst, CopyMap& map);

// The open fields of a template as they apply to a copy: components and inner references moved
// to the copy's; fields of parts the copy does not have are dropped.
std::vector<SceneField> carryOver(const std::vector<SceneField>& open, const CopyMap& map);

// Finds the object a scene reference names; null with error set when there is none.
using SceneLookup = std::function<Object*(const std::string& nameOrPath, std::string& error)>;

// Re-reads a copy's open field with its scene references looked up. The rest of the value is set
// either way; returns one message per reference left empty.
std::vector<std::string> bindSceneField(const SceneField& f, const SceneLookup& lookup);

}  // namespace eng
