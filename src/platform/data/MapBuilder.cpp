/*
 * Turns a parsed Tiled map into live objects of one load session. buildTiledMap works in a fixed
 * order: the map's own object, the shared prefab, tile layers, map objects, then map properties
 * whose name holds a slash, and references last. Properties of objects and addressed map
 * properties both end in applySetting, which picks an object setting or a component field and
 * hands the value to the session. Errors go through LoadSession::raise, and the code after such a
 * call relies on it not returning.
 */
#include "platform/data/MapBuilder.h"

#include "platform/data/MapProperties.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/TiledObject.h"
#include "platform/data/Tilemap.h"

namespace eng {
namespace {

// Returns a pointer into props, so it holds only while that list is unchanged.
const TiledProperty* find(const std::vector<TiledProperty>& props, const std::string& name) {
    for (const auto& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

// Only an absent property gives def. One that is present with another type raises, so a mistyped
// setting in the map is reported instead of being replaced by the default.
bool boolProp(LoadSession& s, const std::vector<TiledProperty>& props, const char* name, bool def, const std::string& label) {
    const TiledProperty* p = find(props, name);
    if (!p) return def;
    if (!p->value.is_boolean()) s.raise(label, name, "expected a bool property");
    return p->value.get<bool>();
}

// A float such as 3.0 is refused, since its JSON type is not integer. Ranges are left to the
// callers, which is why the result stays a long long.
long long intProp(LoadSession& s, const std::vector<TiledProperty>& props, const char* name, long long def,
                  const std::string& label) {
    const TiledProperty* p = find(props, name);
    if (!p) return def;
    if (!p->value.is_number_integer()) s.raise(label, name, "expected an int property");
    return p->value.get<long long>();
}

std::string textProp(LoadSession& s, const std::vector<TiledProperty>& props, const char* name, const std::string& def,
                     const std::string& label) {
    const TiledProperty* p = find(props, name);
    if (!p) return def;
    if (!p->value.is_string()) s.raise(label, name, "expected a string property");
    return p->value.get<std::string>();
}

// Tests the wide value before narrowing it: 31 passes, 32 and -1 raise.
int layerNumber(LoadSession& s, long long l, const std::string& label, const std::string& field) {
    if (l < 0 || l > 31) s.raise(label, field, "layer " + std::to_string(l) + " is out of range 0..31");
    return static_cast<int>(l);
}

// A registered type without a create function counts as missing too, because the callers go on to
// add a component of it by type.
const TypeInfo& requireType(LoadSession& s, const char* name, const std::string& label, const std::string& field) {
    const TypeInfo* t = TypeRegistry::instance().find(name);
    if (!t || !t->create) s.raise(label, field, std::string("component type '") + name + "' is not registered");
    return *t;
}

void buildTileLayer(LoadSession& s, const TiledMapModel& m, const TiledTileLayer& layer) {
    const std::string& label = layer.name;
    // A layer named "Ground" is solid without any property; an explicit "solid" property decides
    // either way.
    const bool solid = boolProp(s, layer.properties, "solid", layer.name == "Ground", label);
    const int wallLayer = layerNumber(s, intProp(s, layer.properties, "layer", kDefaultWallLayer, label), label, "layer");
    // Without the property, layers are ordered as they stand in the map, since index counts tile
    // layers from 0.
    const long long order = intProp(s, layer.properties, "order", layer.index, label);
    if (order < INT32_MIN || order > INT32_MAX) s.raise(label, "order", "out of range");

    Object* o = s.create(layer.name, nullptr);
    o->transform().setLocalPosition(Vector3{layer.offset.x, layer.offset.y, 0});
    auto* tm = o->AddComponent<Tilemap>();
    tm->width = layer.width;
    tm->height = layer.height;
    tm->layerName = layer.name;
    tm->order = static_cast<int>(order);
    tm->sortingLayer = textProp(s, layer.properties, "sortingLayer", "", label);
    tm->parallax = layer.parallax;
    tm->opacity = layer.opacity;
    tm->visible = layer.visible;
    tm->tilesets = m.tilesets;
    const size_t w = static_cast<size_t>(layer.width), h = static_cast<size_t>(layer.height);
    tm->cells.assign(w * h, 0);
    std::vector<int> flips(w * h, 0);
    bool anyFlip = false;
    // Stays empty for a layer that is not solid; the loop writes to it only when solid is set.
    std::vector<bool> solidCells(solid ? w * h : 0, false);
    for (size_t row = 0; row < h; ++row) {
        for (size_t x = 0; x < w; ++x) {
            const uint32_t raw = layer.gids[row * w + x];
            // Tiled lists the top row first. With w 4 and h 3, row 0 and x 1 is read from index 1
            // and stored at (3 - 1 - 0) * 4 + 1 = 9.
            const size_t cell = (h - 1 - row) * w + x;  // stored bottom row first
            // The flip flags share the number with the tile id. They are masked off here and
            // translated into Tilemap's own bits below.
            tm->cells[cell] = static_cast<int>(raw & kGidMask);
            int f = 0;
            if (raw & kGidFlipHorizontal) f |= Tilemap::FlipHorizontal;
            if (raw & kGidFlipVertical) f |= Tilemap::FlipVertical;
            if (raw & kGidFlipDiagonal) f |= Tilemap::FlipDiagonal;
            if (raw & kGidRotateHex120) f |= Tilemap::FlipHex120;
            flips[cell] = f;
            anyFlip = anyFlip || f != 0;
            // Kept in file order, top row first, unlike cells. mergeSolidCells therefore returns
            // rectangles counted from the top, and the wall position turns them over.
            if (solid) solidCells[row * w + x] = (raw & kGidMask) != 0;
        }
    }
    // The flip list is handed over only when some tile needs it; otherwise the component's flips
    // stay as created.
    if (anyFlip) tm->flips = std::move(flips);
    if (!solid) return;

    // Types and fields are looked up once, ahead of the loop, so a solid layer raises for a
    // missing type even if it has no filled cell.
    const TypeInfo& bodyType = requireType(s, "Rigidbody2D", label, "solid");
    const TypeInfo& boxType = requireType(s, "BoxCollider2D", label, "solid");
    const FieldInfo& bodyKind = s.fieldOf(bodyType, "bodyType", label);
    const FieldInfo& boxSize = s.fieldOf(boxType, "size", label);
    const std::string wallLabel = label + "/wall";
    // The merge stops one rectangle past the limit, so a size above kMaxWallBoxes means the result
    // is incomplete and must not be built.
    const std::vector<CellRect> walls = mergeSolidCells(solidCells, layer.width, layer.height, kMaxWallBoxes);
    if (walls.size() > kMaxWallBoxes)
        s.raise(label, "data", "the solid ground makes more than " + std::to_string(kMaxWallBoxes) +
                                   " wall boxes; draw it in larger solid blocks");
    for (const CellRect& r : walls) {
        Object* wall = s.create("wall", o);
        wall->setTag("wall");
        wall->setLayer(wallLayer);
        // Places the wall at the rectangle's centre, relative to the layer object so the layer
        // offset moves it too. With height 10, a rectangle at x 2, y 7 of 4 by 2 cells lands at x
        // 4 and y 10 - 8 = 2.
        wall->transform().setLocalPosition(
            Vector3{r.x + r.w / 2.0f, static_cast<float>(layer.height) - (r.y + r.h / 2.0f), 0});
        s.setField(*wall->AddComponent(bodyType), bodyKind, "Static", wallLabel);
        s.setField(*wall->AddComponent(boxType), boxSize, json::array({r.w, r.h}), wallLabel);
    }
}

// A text property given to a field that is not a text: "[x, y]" or "{...}" is read as JSON, so
// vectors and lists can be typed into Tiled's string properties.
json fieldValue(LoadSession& s, const FieldInfo& f, const TiledProperty& p, const std::string& label,
                const std::string& fieldLabel) {
    if (!p.value.is_string() || f.typeName == "string") return p.value;
    const std::string& text = p.value.get_ref<const std::string&>();
    const size_t first = text.find_first_not_of(" \t");
    // Other texts go on unchanged, so that a field which takes a word, as bodyType takes "Static",
    // still gets it.
    if (first == std::string::npos || (text[first] != '[' && text[first] != '{')) return p.value;
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        s.raise(label, fieldLabel, "'" + text + "' is not JSON; write a vector as [x, y]");
    }
}

// Applies one property to target: an object setting, or a component field named
// "Component.field" or "field" (the first component declaring it). fieldLabel names the field in
// messages (empty: the setting's key, or "Component.field").
void applySetting(LoadSession& s, Object& target, const std::string& key, const TiledProperty& p,
                  const std::string& label, const std::string& fieldLabel) {
    const std::string& named = fieldLabel.empty() ? p.name : fieldLabel;
    // The setting keys are tested before any component field. A component field that shares such a
    // name has to be written as "Component.field".
    if (key == "name" || key == "tag") {
        if (!p.value.is_string()) s.raise(label, named, "expected a string property");
        if (key == "name") target.setName(p.value.get<std::string>());
        else target.setTag(p.value.get<std::string>());
        return;
    }
    if (key == "layer") {
        if (!p.value.is_number_integer()) s.raise(label, named, "expected an int property");
        target.setLayer(layerNumber(s, p.value.get<long long>(), label, named));
        return;
    }
    if (key == "active") {
        if (!p.value.is_boolean()) s.raise(label, named, "expected a bool property");
        target.SetActive(p.value.get<bool>());
        return;
    }
    Component* c = nullptr;
    std::string fieldName = key;
    // The first dot splits the key, so whatever follows it, further dots included, is the field
    // name.
    if (const size_t dot = key.find('.'); dot != std::string::npos) {
        const std::string typeName = key.substr(0, dot);
        c = target.GetComponent(typeName);
        if (!c) {
            // Tells a misspelt type from a known type that this object lacks.
            if (!TypeRegistry::instance().find(typeName)) s.raise(label, named, "unknown component type '" + typeName + "'");
            s.raise(label, named, "object has no " + typeName);
        }
        fieldName = key.substr(dot + 1);
    } else {
        // Components are tried in the object's order and dead ones are skipped. When two declare
        // the same field, the later one is reached only through its type name.
        for (const auto& comp : target.components())
            if (comp->alive() && comp->type().field(key)) {
                c = comp.get();
                break;
            }
        if (!c) s.raise(label, named, "unknown field: no component of this object declares it");
    }
    const std::string full = c->type().name + "." + fieldName;
    const std::string& where = fieldLabel.empty() ? full : fieldLabel;
    const FieldInfo* f = c->type().field(fieldName);
    // Can only happen for the dotted form, as the search above has already found the field for a
    // bare name.
    if (!f) s.raise(label, where, "unknown field");
    if (!f->set) s.raise(label, where, "read-only value");
    s.setField(*c, *f, fieldValue(s, *f, p, label, where), label, fieldLabel);
}

// A custom property of a map object; "Child/Path/..." reaches a descendant.
void applyProperty(LoadSession& s, Object& root, const TiledProperty& p, const std::string& label) {
    // An object property with id 0 is null as well, but it is not skipped: the null goes on to the
    // field.
    if (p.type == "color" && p.value.is_null()) return;  // unset colour
    Object* target = &root;
    std::string key = p.name;
    // The last slash separates path and key: "Arm/Hand/Sprite.color" gives the path "Arm/Hand" and
    // the key "Sprite.color".
    if (const size_t slash = key.rfind('/'); slash != std::string::npos) {
        const std::string path = key.substr(0, slash);
        target = root.Find(path);
        if (!target || target == &root) s.raise(label, p.name, "no child '" + path + "'");
        key = key.substr(slash + 1);
    }
    applySetting(s, *target, key, p, label, "");
}

// A map property "Object/Path/Component.field" (or a setting) addresses any object of the level
// by name or path, the shared prefab's included; messages name it by the property.
void applyMapProperty(LoadSession& s, const TiledProperty& p) {
    if (p.type == "color" && p.value.is_null()) return;
    // The caller passes only names that contain a slash; without one, path and key would both be
    // the whole name.
    const size_t slash = p.name.rfind('/');
    const std::string path = p.name.substr(0, slash);
    const std::string key = p.name.substr(slash + 1);
    // Refuses names such as "/tag" and "Player/".
    if (path.empty() || key.empty()) s.raise("Map", p.name, "expected \"Object/Path/Component.field\"");
    std::string err;
    Object* target = s.findInScene(path, err);
    if (!target) s.raise("Map", p.name, err);
    applySetting(s, *target, key, p, "Map", p.name);
}

void buildObject(LoadSession& s, const TiledMapModel&, const TiledObjectDef& d) {
    Object* o = nullptr;
    if (d.className.empty()) {
        o = s.create(d.name.empty() ? std::string("Object") : d.name, nullptr);
    } else {
        const PrefabTemplate* t = s.prefabs().require(d.className);
        if (!t) s.raise(d.label, "class", "unknown prefab '" + d.className + "'");
        // A map object gives one name, position and id, which needs a single root; front() below
        // relies on it as well.
        if (t->group) s.raise(d.label, "class", "prefab '" + d.className + "' holds several objects");
        o = s.instantiate(*t, nullptr).front();
        if (!d.name.empty()) o->setName(d.name);
    }
    Transform& tr = o->transform();
    // Tiled has no depth, so the prefab's own z is kept.
    tr.setLocalPosition(Vector3{d.position.x, d.position.y, tr.localPosition().z});
    // The prefab's rotation is kept and the map's turn is composed with it, not put in its place.
    if (d.rotation != 0) tr.setLocalRotation(Quaternion::Euler(0, 0, d.rotation) * tr.localRotation());
    auto* info = o->AddComponent<TiledObject>();
    info->id = d.id;
    info->size = d.size;
    // Id 0 means the map gave none, so nothing can refer to this object by id.
    if (d.id > 0) s.registerId(d.id, o, d.label);
    bool fit = false;
    for (const auto& p : d.properties) {
        if (p.name == "fitSize") {
            if (!p.value.is_boolean()) s.raise(d.label, "fitSize", "expected a bool property");
            fit = p.value.get<bool>();
            continue;
        }
        applyProperty(s, *o, p, d.label);
    }
    // Applied after the loop so the drawn size wins over a collider size set by another property,
    // whatever their order in the list.
    if (fit) {
        if (d.size.x <= 0 || d.size.y <= 0) s.raise(d.label, "fitSize", "object has no size; draw it as a rectangle");
        Component* box = o->GetComponent("BoxCollider2D");
        if (!box) s.raise(d.label, "fitSize", "prefab root has no BoxCollider2D");
        s.setField(*box, s.fieldOf(box->type(), "size", d.label), json::array({d.size.x, d.size.y}), d.label);
    }
}

}  // namespace

void buildTiledMap(LoadSession& s, const TiledMapModel& m) {
    Object* mapObject = s.create("Map", nullptr);
    auto* props = mapObject->AddComponent<MapProperties>();
    props->width = m.width;
    props->height = m.height;
    for (const auto& p : m.properties) {
        // Unset colours and object properties with id 0 arrive as null and are left out. Names
        // with a slash are stored here and also applied near the end.
        if (p.value.is_null()) continue;
        // Object properties keep the bare Tiled id: the map object is not a reference holder.
        props->set(p.name, p.type == "object" ? p.value.at("id") : p.value);
    }

    std::string shared = kDefaultSharedPrefab;
    const TiledProperty* named = m.property("sharedPrefab");
    if (named) {
        if (!named->value.is_string()) s.raise("Map", "sharedPrefab", "expected a prefab name");
        shared = named->value.get<std::string>();
    }
    // An empty "sharedPrefab" turns the shared prefab off. The default one may be absent without
    // an error, while a name the map spells out must exist.
    if (!shared.empty()) {
        const PrefabTemplate* t = s.prefabs().require(shared);
        if (!t && named) s.raise("Map", "sharedPrefab", "unknown prefab '" + shared + "'");
        if (t) s.instantiate(*t, nullptr);
    }

    for (const auto& layer : m.tileLayers) buildTileLayer(s, m, layer);
    for (const auto& d : m.objects) buildObject(s, m, d);
    // Addressed map properties go last, so they see every object and win over prefab values;
    // references (theirs and the prefabs' scene references) resolve after them.
    for (const auto& p : m.properties)
        if (p.name.find('/') != std::string::npos) applyMapProperty(s, p);
    // An object property may name an object that comes later in the list, so ids can be looked up
    // only once everything is built.
    s.resolveReferences();
}

// Follows the same sharedPrefab rules as buildTiledMap but never raises: a value that is not a
// text is passed over here and reported by the build. Names may repeat, and the default is listed
// without checking that its file exists.
void collectMapPrefabNames(const TiledMapModel& m, std::vector<std::string>& out) {
    const TiledProperty* named = m.property("sharedPrefab");
    if (!named) out.push_back(kDefaultSharedPrefab);
    else if (named->value.is_string() && !named->value.get<std::string>().empty()) out.push_back(named->value.get<std::string>());
    for (const auto& d : m.objects)
        if (!d.className.empty()) out.push_back(d.className);
}

}  // namespace eng
