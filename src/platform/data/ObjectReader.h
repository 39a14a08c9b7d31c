#pragma once
#include <string>
#include <vector>

#include "platform/data/LoadSession.h"

namespace eng {

// Deepest child nesting an object tree may have in one file.
constexpr int kMaxObjectDepth = 64;

// Builds OBJECT j and its subtree under parent (a root of the load when null). parentLabel is
// the parent's path in this file, for messages.
Object* readObject(LoadSession& s, const json& j, Object* parent, const std::string& parentLabel, int depth);

// Applies a "components" list: an entry whose type o already has (from its prefab) sets that
// component's fields, matching the n-th entry of a type to the n-th such component; others add one.
void applyComponents(LoadSession& s, Object& o, const json& list, const std::string& label);

// Checks "version": 1 at the top of a document; raises naming file otherwise.
void checkVersion(const json& doc, const std::string& file);

// Builds a prefab document ({"root": OBJECT} or {"objects": [OBJECT...]}) in prefab scope.
// Returns the template root; group is set for the "objects" form.
Object* readPrefabDocument(LoadSession& s, const json& doc, const std::string& name, bool& group);

// Builds a scene document: its "prefabs" first, then its "objects".
void readSceneDocument(LoadSession& s, const json& doc);

// Prefab names a scene or prefab document mentions, nested ones included (for reading ahead).
void collectPrefabNames(const json& doc, std::vector<std::string>& out);

// Keys starting with '_' are comments in every data file.
inline bool isComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

}  // namespace eng
