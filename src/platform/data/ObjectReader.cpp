/*
 * Turns parsed scene and prefab documents into live objects, checking the shape of the JSON as it
 * goes. A document reader checks the top level and hands each entry to readObject(), which creates
 * an object or copies a prefab and then passes the same JSON to applyBody(). That applies
 * settings, components, children and overrides, calling readObject() again for children and itself
 * for override targets. All steps share one LoadSession, which creates objects, records ids and
 * raises errors, so the first mistake ends the read. Labels such as "Level/Door" are passed down
 * only to say where a mistake is.
 */
#include "platform/data/ObjectReader.h"

#include <algorithm>
#include <map>

#include "platform/data/PrefabLibrary.h"

namespace eng {
namespace {

// An empty parent adds no slash: "" and "Door" give "Door", "Level" and "Door" give "Level/Door".
std::string childLabel(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

float number(LoadSession& s, const json& v, const std::string& label, const std::string& field) {
    std::string err;
    // The type is tested first so that the range check and the conversion below only meet numbers.
    if (!v.is_number()) s.raise(label, field, "expected a number, got " + kindOf(v));
    if (!checkValue(v, NumberRange::Float, err)) s.raise(label, field, err);
    return v.get<float>();
}

// [x, y] or [x, y, z]; a missing z keeps keepZ.
Vector3 vector(LoadSession& s, const json& v, const std::string& label, const std::string& field, float keepZ,
               bool needThree = false) {
    // With keepZ 5, [1, 2] gives (1, 2, 5) and [1, 2, 3] gives (1, 2, 3). needThree refuses the
    // short form, which rotation uses because it has no z to keep.
    if (!v.is_array() || (needThree ? v.size() != 3 : (v.size() != 2 && v.size() != 3)))
        s.raise(label, field, needThree ? "expected [x, y, z]" : "expected [x, y] or [x, y, z]");
    Vector3 out{number(s, v[0], label, field), number(s, v[1], label, field), keepZ};
    if (v.size() == 3) out.z = number(s, v[2], label, field);
    return out;
}

// Finds the n-th live component, counting from 0, whose TypeInfo is the very same object as type;
// n only counts down on matches. Returns null when there are fewer, which tells applyComponents()
// to add one.
Component* nthComponent(const Object& o, const TypeInfo& type, int n) {
    for (const auto& c : o.components()) {
        if (&c->type() != &type || !c->alive()) continue;
        if (n-- == 0) return c.get();
    }
    return nullptr;
}

bool keyIn(const std::string& k, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* x) { return k == x; });
}

// Everything an OBJECT may say about an object that already exists: settings, components,
// children and overrides. Used for the object itself and for each override target.
void applyBody(LoadSession& s, Object& o, const json& j, const std::string& label, int depth, bool isOverride) {
    // Every key is checked before anything is applied, so a misspelt one raises while o still has
    // its old settings. "name" and "prefab" pass this list but are not applied below, as the
    // caller has already dealt with them.
    for (const auto& [key, v] : j.items()) {
        if (isComment(key)) continue;
        if (!keyIn(key, {"name", "tag", "layer", "active", "position", "rotation", "rotationZ", "scale", "prefab",
                         "overrides", "components", "children", "id"}))
            s.raise(label, key, "unknown field");
        if (isOverride && (key == "prefab" || key == "overrides"))
            s.raise(label, key, "not allowed inside an override");
    }
    Transform& t = o.transform();
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) s.raise(label, "tag", "expected a text, got " + kindOf(*it));
        o.setTag(it->get<std::string>());
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (!it->is_number_integer()) s.raise(label, "layer", "expected a whole number, got " + kindOf(*it));
        const long long l = it->get<long long>();
        // The range is tested on the long long, before the cast to int could narrow a large value
        // into 0..31.
        if (l < 0 || l > 31) s.raise(label, "layer", "layer " + std::to_string(l) + " is out of range 0..31");
        o.setLayer(static_cast<int>(l));
    }
    if (auto it = j.find("position"); it != j.end())
        t.setLocalPosition(vector(s, *it, label, "position", t.localPosition().z));
    // Both keys set the whole local rotation, so with both present the second would silently
    // overwrite the first.
    if (j.contains("rotation") && j.contains("rotationZ")) s.raise(label, "rotationZ", "give rotation or rotationZ, not both");
    if (auto it = j.find("rotation"); it != j.end()) t.setLocalEulerAngles(vector(s, *it, label, "rotation", 0, true));
    if (auto it = j.find("rotationZ"); it != j.end())
        t.setLocalEulerAngles(Vector3{0, 0, number(s, *it, label, "rotationZ")});
    if (auto it = j.find("scale"); it != j.end()) t.setLocalScale(vector(s, *it, label, "scale", t.localScale().z));
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_number_integer()) s.raise(label, "id", "expected a whole number, got " + kindOf(*it));
        s.registerId(it->get<long long>(), &o, label);
    }
    if (auto it = j.find("components"); it != j.end()) applyComponents(s, o, *it, label);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) s.raise(label, "children", "expected a list, got " + kindOf(*it));
        // Children go through readObject() even when this body is an override, so a child added by
        // an override may itself name a prefab.
        for (const auto& c : *it) readObject(s, c, &o, label, depth + 1);
    }
    // Overrides come after components and children, so a path can reach children this same body
    // has just added as well as those copied from the prefab.
    if (auto it = j.find("overrides"); it != j.end()) {
        if (!it->is_object()) s.raise(label, "overrides", "expected an object of child paths");
        for (const auto& [path, body] : it->items()) {
            if (isComment(path)) continue;
            // An empty path aims the override at o itself.
            Object* target = path.empty() ? &o : o.Find(path);
            if (!target) s.raise(label, "overrides", "no child '" + path + "'");
            const std::string tl = path.empty() ? label : childLabel(label, path);
            if (!body.is_object()) s.raise(tl, "overrides", "expected an object");
            // The rename happens here because applyBody() accepts "name" without applying it. tl
            // was built from the path as written, so messages still match the file after the
            // rename.
            if (auto n = body.find("name"); n != body.end()) {
                if (!n->is_string()) s.raise(tl, "name", "expected a text, got " + kindOf(*n));
                target->setName(n->get<std::string>());
            }
            // Passing true forbids "prefab" and "overrides" in the body, so overrides do not nest
            // directly.
            applyBody(s, *target, body, tl, depth + 1, true);
        }
    }
    // Applied last, so the object's components, children and overrides are in place before it is
    // switched on or off.
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) s.raise(label, "active", "expected true or false, got " + kindOf(*it));
        o.SetActive(it->get<bool>());
    }
}

}  // namespace

void applyComponents(LoadSession& s, Object& o, const json& list, const std::string& label) {
    if (!list.is_array()) s.raise(label, "components", "expected a list, got " + kindOf(list));
    // Counts the entries met so far for each type. If the prefab brought two components of one
    // type, the first two entries of that type get n = 0 and 1 and edit them; a third gets n = 2,
    // finds nothing and adds a component.
    std::map<const TypeInfo*, int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        const std::string at = "components[" + std::to_string(i) + "]";
        if (!e.is_object()) s.raise(label, at, "expected an object, got " + kindOf(e));
        auto tn = e.find("type");
        if (tn == e.end() || !tn->is_string()) s.raise(label, at, "needs a \"type\" text");
        const std::string typeName = tn->get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        // A registered type without a create function is refused just like an unknown name.
        if (!type || !type->create) s.raise(label, "type", "unknown component type '" + typeName + "'");
        Component* c = nthComponent(o, *type, seen[type]++);
        if (!c) c = o.AddComponent(*type);
        for (const auto& [key, v] : e.items()) {
            if (key == "type" || isComment(key)) continue;
            // "enabled" is a switch of the component itself, so it is handled before the lookup of
            // the type's registered fields.
            if (key == "enabled") {
                if (!v.is_boolean()) s.raise(label, typeName + ".enabled", "expected true or false, got " + kindOf(v));
                c->setEnabled(v.get<bool>());
                continue;
            }
            s.setField(*c, s.fieldOf(*type, key, label), v, label);
        }
    }
}

// The name is settled first, then the object is created or copied, and only then is the body
// applied. An unnamed object takes the name of its prefab's root, or "Object" without a prefab.
Object* readObject(LoadSession& s, const json& j, Object* parent, const std::string& parentLabel, int depth) {
    if (!j.is_object()) s.raise(parentLabel, "children", "expected an object, got " + kindOf(j));
    if (depth > kMaxObjectDepth) s.raise(parentLabel, "children", "objects nested too deeply");
    std::string name;
    bool named = false;
    if (auto n = j.find("name"); n != j.end()) {
        // The name is what failed to read, so "?" takes its place in the label.
        if (!n->is_string()) s.raise(childLabel(parentLabel, "?"), "name", "expected a text, got " + kindOf(*n));
        name = n->get<std::string>();
        named = true;
    }
    Object* o = nullptr;
    if (auto p = j.find("prefab"); p != j.end()) {
        if (!p->is_string()) s.raise(childLabel(parentLabel, named ? name : "?"), "prefab", "expected a prefab name, got " + kindOf(*p));
        const std::string prefabName = p->get<std::string>();
        const std::string label = childLabel(parentLabel, named ? name : prefabName);
        // This must come before require(): a prefab is cached only once its document is fully
        // read, so on a first build one that contains itself would start building again, level
        // after level, until the chain limit stopped it.
        if (s.prefabs().building(prefabName)) s.raise(label, "prefab", "prefab '" + prefabName + "' contains itself");
        const PrefabTemplate* tpl = s.prefabs().require(prefabName);
        if (!tpl) s.raise(label, "prefab", "unknown prefab '" + prefabName + "'");
        // Only one object can be returned and receive the body, while a group stands for several
        // side by side.
        if (tpl->group)
            s.raise(label, "prefab", "prefab '" + prefabName + "' holds several objects; list it in the scene's \"prefabs\"");
        o = s.instantiate(*tpl, parent).front();
        o->setName(named ? name : tpl->root->name());
    } else {
        o = s.create(named ? name : std::string("Object"), parent);
    }
    // The label is made after naming, so messages from the body show the object's final name.
    applyBody(s, *o, j, childLabel(parentLabel, o->name()), depth, false);
    return o;
}

void checkVersion(const json& doc, const std::string& file) {
    auto it = doc.find("version");
    if (it == doc.end()) raiseLoad(file, "", "version", "missing (this loader reads version 1)");
    // The number must be stored as an integer, so 1.0 and "1" are refused too.
    if (!it->is_number_integer() || it->get<long long>() != 1)
        raiseLoad(file, "", "version", "this loader reads version 1 only");
}

Object* readPrefabDocument(LoadSession& s, const json& doc, const std::string& name, bool& group) {
    if (!doc.is_object()) s.raise("", "", "expected a prefab object, got " + kindOf(doc));
    for (const auto& [key, v] : doc.items())
        if (!isComment(key) && !keyIn(key, {"version", "root", "objects"})) s.raise("", key, "unknown field");
    checkVersion(doc, s.file());
    const bool hasRoot = doc.contains("root"), hasObjects = doc.contains("objects");
    // Equal flags mean that both keys or neither are present; either way the form is undecided.
    if (hasRoot == hasObjects) s.raise("", "root", "a prefab has either \"root\" or \"objects\"");
    group = hasObjects;
    if (hasRoot) return readObject(s, doc["root"], nullptr, "", 0);
    const json& list = doc["objects"];
    if (!list.is_array()) s.raise("", "objects", "expected a list, got " + kindOf(list));
    // The holder gathers the group under a single template root named after the prefab. Its
    // objects start at depth 1 with an empty parent label, so the holder does not show in
    // messages.
    Object* holder = s.create(name, nullptr);
    for (const auto& o : list) readObject(s, o, holder, "", 1);
    return holder;
}

void readSceneDocument(LoadSession& s, const json& doc) {
    if (!doc.is_object()) s.raise("", "", "expected a scene object, got " + kindOf(doc));
    for (const auto& [key, v] : doc.items())
        if (!isComment(key) && !keyIn(key, {"version", "name", "prefabs", "objects"})) s.raise("", key, "unknown field");
    checkVersion(doc, s.file());
    if (auto n = doc.find("name"); n != doc.end() && !n->is_string()) s.raise("", "name", "expected a text, got " + kindOf(*n));
    if (auto p = doc.find("prefabs"); p != doc.end()) {
        if (!p->is_array()) s.raise("", "prefabs", "expected a list of prefab names");
        // Each entry makes one instance at the root, so a name listed twice is placed twice.
        // Groups are accepted here because no single object has to be picked from the result.
        for (const auto& e : *p) {
            if (!e.is_string()) s.raise("", "prefabs", "expected a prefab name, got " + kindOf(e));
            const std::string name = e.get<std::string>();
            const PrefabTemplate* tpl = s.prefabs().require(name);
            if (!tpl) s.raise("", "prefabs", "unknown prefab '" + name + "'");
            s.instantiate(*tpl, nullptr);
        }
    }
    if (auto o = doc.find("objects"); o != doc.end()) {
        if (!o->is_array()) s.raise("", "objects", "expected a list, got " + kindOf(*o));
        for (const auto& e : *o) readObject(s, e, nullptr, "", 0);
    }
}

// Only gathers names: wrongly typed values are skipped without an error, names may repeat, and
// their order need not follow the document. The prefabs named are not opened, so names inside them
// are not included.
void collectPrefabNames(const json& doc, std::vector<std::string>& out) {
    // Iterative: documents are untrusted and may nest deeply.
    std::vector<const json*> todo{&doc};
    while (!todo.empty()) {
        const json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            if (auto p = j->find("prefab"); p != j->end() && p->is_string()) out.push_back(p->get<std::string>());
            if (auto p = j->find("prefabs"); p != j->end() && p->is_array())
                for (const auto& e : *p)
                    if (e.is_string()) out.push_back(e.get<std::string>());
            for (const char* k : {"root", "objects", "children"})
                if (auto c = j->find(k); c != j->end()) todo.push_back(&*c);
            // The keys of "overrides" are child paths, so its values are queued instead of the
            // object itself; otherwise a path called "children" would be taken for the field.
            if (auto c = j->find("overrides"); c != j->end() && c->is_object())
                for (const auto& body : *c) todo.push_back(&body);
        } else if (j->is_array()) {
            for (const auto& e : *j) todo.push_back(&e);
        }
    }
}

}  // namespace eng
