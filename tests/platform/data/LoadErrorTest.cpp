/*
 * Feeds the scene and map loaders broken input and checks that each failure logs one exact line
 * and leaves no trace in the world. Small helpers build the JSON around a fault, a table pairs
 * each text with its message, and one test runs the whole table, each case in a new world that
 * already holds an object and a cached prefab. Two further tests cover prefabs loaded on the way
 * to a failure and prefab lookups made outside a scene load. The base fixture sets the asset root
 * and collects the error lines that are compared here.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"

using namespace eng;
using datatest::get;
using datatest::Probe;

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class LoadErrors : public datatest::DataTest {};

// Chooses the loader for a case and with it the file name that messages start with: "bad.json" for
// scenes and "m.tmj" for maps, unless the fault lies in a prefab's file.
enum class Kind { Scene, Map };

struct Case {
    Kind kind;
    std::string text;
    std::string message;  // the one line logged; a trailing '*' compares only what comes before it
};

// Wraps a comma-separated list of objects, without the brackets, in an otherwise valid scene, so
// the fault can only come from the objects.
std::string scene(const std::string& objects) { return R"({"version": 1, "objects": [)" + objects + "]}"; }

// A 4x2 map (no sharedPrefab property, so the fixtures' LevelShared is built first and has to be
// taken back too); `objects` fills an object layer, `extra` adds top-level members.
std::string map(const std::string& objects, const std::string& ground = "[0,0,0,0, 1,1,0,1]",
                const std::string& extra = "") {
    // The pieces are pasted in as raw text. `extra` must end with a comma, because "tilesets"
    // follows it. `ground` is the value of "data" and may carry further members of the layer after
    // it, as the compression case does. The tileset covers ids 1 to 4, so an id of 9 belongs to
    // none; as the sixth of the cells, index 5 in rows of 4, it is reported at column 1, row 1. A
    // 4x2 layer needs 8 cells, which is why three are refused.
    return R"({"width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,)" + extra +
           R"( "tilesets": [{"firstgid": 1, "name": "t", "tilecount": 4}],
              "layers": [{"name": "Ground", "type": "tilelayer", "width": 4, "height": 2, "data": )" +
           ground + R"(}, {"name": "Things", "type": "objectgroup", "objects": [)" + objects + "]}]}";
}

std::string obj(const std::string& cls, const std::string& props, const std::string& more = "") {
    // The object has id 3 and no name, so messages call it '#3'. `more` must begin with a comma.
    // It may repeat a key written earlier: in the case with a "y" of -3.2e9 the later value is the
    // one that counts.
    return R"({"id": 3, "class": ")" + cls + R"(", "x": 0, "y": 0, "width": 16, "height": 16)" + more +
           R"(, "properties": [)" + props + "]}";
}

std::string prop(const std::string& name, const std::string& type, const std::string& value) {
    // `value` is pasted as raw JSON, so a string has to bring its own quotes: "fast" with them is
    // text, 1.5 without them is a number.
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "value": )" + value + "}";
}

// The 4x2 map with map properties (the fixtures' LevelShared gives it "LevelController").
std::string mapProps(const std::string& props) {
    // The default tile data is repeated because the properties go into the parameter after it. The
    // comma at the end is the one that map() expects of its extra members.
    return map("", "[0,0,0,0, 1,1,0,1]", R"( "properties": [)" + props + "],");
}

// The table is built on the first call and then shared by reference. Each text is meant to hold
// one fault, since exactly one line may be logged; a new case should also spell out its full
// message. A star at the end suits messages that go on in the JSON parser's own words, such as the
// truncated scene: its text is 27 characters long, so the parser stops at column 28.
const std::vector<Case>& cases() {
    // The number cases probe different limits. 3000000000 is a whole number but above 2147483647,
    // the largest 32-bit int. 1e39 is beyond a float and 3e38 is not, yet both break the loader's
    // own limit of 1000000 and give the same message. 1e400 is too large even for a double, so the
    // parser rejects it before there is an object to name, and the message has none. Layers must
    // lie in 0 to 31, so the cases try values on both sides.
    static const std::vector<Case> c = {
        // Scenes and prefabs.
        {Kind::Scene, R"({"version": 1, "objects": [)", "bad.json: bad JSON: parse error at line 1, column 28: syntax error while parsing value*"},
        {Kind::Scene, R"({"objects": []})", "bad.json: field 'version': missing (this loader reads version 1)"},
        {Kind::Scene, R"({"version": 2, "objects": []})", "bad.json: field 'version': this loader reads version 1 only"},
        {Kind::Scene, R"({"version": 1, "objcts": []})", "bad.json: field 'objcts': unknown field"},
        {Kind::Scene, R"({"version": 1, "prefabs": ["Coin", "Nope"]})", "bad.json: field 'prefabs': unknown prefab 'Nope'"},
        {Kind::Scene, scene(R"({"name": "Hero", "prefab": "Nope"})"), "bad.json: object 'Hero': field 'prefab': unknown prefab 'Nope'"},
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Jetpack"}]})"),
         "bad.json: object 'Box': field 'type': unknown component type 'Jetpack'"},
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Probe", "sped": 2}]})"),
         "bad.json: object 'Box': field 'Probe.sped': unknown field"},
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Probe", "speed": "fast"}]})"),
         "bad.json: object 'Box': field 'Probe.speed': expected a number, got string"},
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Probe", "count": 1e10}]})"),
         "bad.json: object 'Box': field 'Probe.count': number out of range for an integer"},
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Probe", "count": 3000000000}]})"),
         "bad.json: object 'Box': field 'Probe.count': number out of range for an integer"},
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Probe", "speed": 1e39}]})"),
         "bad.json: object 'Box': field 'Probe.speed': number out of range (more than 1000000 either side of 0)"},
        // Numbers a float holds but the physics cannot: a gravity scale of 3e38, a body at y -3.2e9.
        {Kind::Scene, scene(R"({"name": "Box", "components": [{"type": "Probe", "speed": 3e38}]})"),
         "bad.json: object 'Box': field 'Probe.speed': number out of range (more than 1000000 either side of 0)"},
        {Kind::Scene, scene(R"({"name": "Box", "position": [0, -3.2e9]})"),
         "bad.json: object 'Box': field 'position': number out of range (more than 1000000 either side of 0)"},
        {Kind::Scene, scene(R"({"name": "Box", "scale": [2000000, 1]})"),
         "bad.json: object 'Box': field 'scale': number out of range (more than 1000000 either side of 0)"},
        {Kind::Scene, scene(R"({"name": "Box", "position": [1e400, 0]})"), "bad.json: bad JSON: number overflow parsing '1e400'"},
        {Kind::Scene, scene(R"({"name": "Box", "postion": [1, 2]})"), "bad.json: object 'Box': field 'postion': unknown field"},
        {Kind::Scene, scene(R"({"name": "Box", "layer": 40})"), "bad.json: object 'Box': field 'layer': layer 40 is out of range 0..31"},
        {Kind::Scene, scene(R"({"name": "Box", "rotation": [0, 90]})"), "bad.json: object 'Box': field 'rotation': expected [x, y, z]"},
        {Kind::Scene, scene(R"({"name": "Box", "position": [1, "2"]})"),
         "bad.json: object 'Box': field 'position': expected a number, got string"},
        {Kind::Scene, scene(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "Ghost"}]}]})"),
         "bad.json: object 'A/B': field 'Probe.target': no object named 'Ghost'"},
        {Kind::Scene, scene(R"({"name": "A", "components": [{"type": "Probe", "targets": ["A", {"id": 99}]}]})"),
         "bad.json: object 'A': field 'Probe.targets': no object with id 99"},
        {Kind::Scene, scene(R"({"name": "A", "components": [{"type": "Probe", "partner": "Plain"}]}, {"name": "Plain"})"),
         "bad.json: object 'A': field 'Probe.partner': Plain has no Probe"},
        {Kind::Scene, scene(R"({"name": "A", "id": 3}, {"name": "B", "id": 3})"), "bad.json: object 'B': field 'id': id 3 is used twice"},
        {Kind::Scene, scene(R"({"name": "Hero", "prefab": "Player", "overrides": {"Nope": {"tag": "x"}}})"),
         "bad.json: object 'Hero': field 'overrides': no child 'Nope'"},
        {Kind::Scene, scene(R"({"name": "Hero", "prefab": "Player", "overrides": {"Gun": {"layer": -1}}})"),
         "bad.json: object 'Hero/Gun': field 'layer': layer -1 is out of range 0..31"},
        {Kind::Scene, scene(R"({"name": "S", "prefab": "Shared"})"),
         R"(bad.json: object 'S': field 'prefab': prefab 'Shared' holds several objects; list it in the scene's "prefabs")"},
        // Errors inside a prefab name the prefab's file.
        {Kind::Scene, scene(R"({"name": "Gold", "prefab": "Coin"}, {"name": "X", "prefab": "Broken"})"),
         "prefabs/Broken.json: object 'Broken/Part': field 'Probe.count': expected an integer, got string"},
        {Kind::Scene, scene(R"({"prefab": "BadJson"})"), "prefabs/BadJson.json: bad JSON: parse error at line 1*"},
        {Kind::Scene, scene(R"({"prefab": "LoopA"})"),
         "prefabs/LoopB.json: object 'LoopB/Inner': field 'prefab': prefab 'LoopA' contains itself"},
        // Scene references a prefab leaves open: the scene it lands in has to hold them.
        {Kind::Scene, scene(R"({"prefab": "SkillButton"})"),
         "bad.json: object 'SkillButton': field 'Probe.target': no object 'Player' in the scene (a scene reference from "
         "prefabs/SkillButton.json)"},
        {Kind::Scene, scene(R"({"name": "A", "components": [{"type": "Probe", "targets": [{"scene": 3}]}]})"),
         R"(bad.json: object 'A': field 'Probe.targets': a scene reference is {"scene": "name or path"} and nothing else)"},

        // Tiled maps.
        {Kind::Map, map("", "[0,0,0,0, 1,1,0,1]", R"( "infinite": true,)"),
         "m.tmj: field 'infinite': infinite maps are not supported; give the map a fixed size"},
        {Kind::Map, R"({"width": 4, "height": 2, "tilewidth": 16})", "m.tmj: field 'tileheight': missing"},
        {Kind::Map, map(R"({"id": 3, "name": "Thing", "class": "Nope"})"), "m.tmj: object 'Thing#3': field 'class': unknown prefab 'Nope'"},
        {Kind::Map, map(obj("Door", prop("Probe.nope", "int", "1"))), "m.tmj: object '#3': field 'Probe.nope': unknown field"},
        {Kind::Map, map(obj("Door", prop("nope", "int", "1"))),
         "m.tmj: object '#3': field 'nope': unknown field: no component of this object declares it"},
        {Kind::Map, map(obj("Door", prop("Jetpack.fuel", "int", "1"))),
         "m.tmj: object '#3': field 'Jetpack.fuel': unknown component type 'Jetpack'"},
        {Kind::Map, map(obj("Door", prop("Probe.speed", "string", R"("fast")"))),
         "m.tmj: object '#3': field 'Probe.speed': expected a number, got string"},
        {Kind::Map, map(obj("Door", prop("Probe.speed", "int", "1.5"))),
         "m.tmj: object '#3': field 'Probe.speed': a int property needs a whole number, got number"},
        {Kind::Map, map(obj("Door", prop("tint", "color", R"("red")"))),
         "m.tmj: object '#3': field 'tint': 'red' is not a colour like #AARRGGBB"},
        {Kind::Map, map(obj("Door", prop("target", "object", "42"))), "m.tmj: object '#3': field 'Probe.target': no object with id 42"},
        {Kind::Map, map(obj("Door", prop("layer", "int", "-1"))), "m.tmj: object '#3': field 'layer': layer -1 is out of range 0..31"},
        {Kind::Map, map(obj("Door", prop("Probe.speed", "float", "3e38"))),
         "m.tmj: object '#3': field 'Probe.speed': number out of range (more than 1000000 either side of 0)"},
        {Kind::Map, map(obj("Door", "", R"(, "y": -3.2e9)")),
         "m.tmj: object '#3': field 'y': number out of range (more than 1000000 either side of 0)"},
        {Kind::Map, map(obj("Door", prop("fitSize", "bool", "true"))),
         "m.tmj: object '#3': field 'fitSize': prefab root has no BoxCollider2D"},
        {Kind::Map, map(R"({"id": 3, "class": "Door"}, {"id": 3, "class": "Door"})"), "m.tmj: object '#3': field 'id': id 3 is used twice"},
        {Kind::Map, map("", "[0,0,0]"), "m.tmj: object 'Ground': field 'data': has 3 cells, the layer 8"},
        {Kind::Map, map("", "[0,0,0,0, 1,9,0,1]"),
         "m.tmj: object 'Ground': field 'data': tile id 9 at column 1, row 1 is in no tileset"},
        {Kind::Map, map("", R"("AAAA", "encoding": "base64", "compression": "zlib")"),
         "m.tmj: object 'Ground': field 'compression': compressed tile data (zlib) is not supported; save with CSV or "
         "uncompressed Base64 layers"},
        {Kind::Map, map("", R"([0,0,0,0, 1,1,0,1], "properties": [{"name": "layer", "type": "int", "value": 33}])"),
         "m.tmj: object 'Ground': field 'layer': layer 33 is out of range 0..31"},
        {Kind::Map, map("", "[0,0,0,0, 1,1,0,1]", R"( "properties": [{"name": "sharedPrefab", "type": "string", "value": "Nope"}],)"),
         "m.tmj: object 'Map': field 'sharedPrefab': unknown prefab 'Nope'"},
        {Kind::Map, map("", "[0,0,0,0, 1,1,0,1]", R"( "properties": [{"name": "sharedPrefab", "type": "string", "value": "Hud"}],)"),
         "m.tmj: object 'Control Canvas/Jump': field 'Button.onClick': no object 'Player' in the scene (a scene reference "
         "from prefabs/Hud.json)"},
        // Map properties addressing objects name the property.
        {Kind::Map, mapProps(prop("Nobody/Probe.speed", "float", "2")),
         "m.tmj: object 'Map': field 'Nobody/Probe.speed': no object 'Nobody' in the scene"},
        {Kind::Map, mapProps(prop("LevelController/Probe.speed", "string", R"("fast")")),
         "m.tmj: object 'Map': field 'LevelController/Probe.speed': expected a number, got string"},
        {Kind::Map, mapProps(prop("LevelController/speed", "bool", "true")),
         "m.tmj: object 'Map': field 'LevelController/speed': expected a number, got boolean"},
        {Kind::Map, mapProps(prop("LevelController/Probe.tint", "string", R"("[1, 0,")")),
         "m.tmj: object 'Map': field 'LevelController/Probe.tint': '[1, 0,' is not JSON; write a vector as [x, y]"},
        {Kind::Map, mapProps(prop("LevelController/Jetpack.fuel", "int", "1")),
         "m.tmj: object 'Map': field 'LevelController/Jetpack.fuel': unknown component type 'Jetpack'"},
        {Kind::Map, mapProps(prop("LevelController/Probe.target", "object", "42")),
         "m.tmj: object 'Map': field 'LevelController/Probe.target': no object with id 42"},
        {Kind::Map, mapProps(prop("LevelController/", "int", "1")),
         R"(m.tmj: object 'Map': field 'LevelController/': expected "Object/Path/Component.field")"},
        {Kind::Map,
         R"({"width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "source": "missing.tsj"}]})",
         "m.tmj: object 'tileset missing.tsj': field 'source': cannot read levels/missing.tsj"},
    };
    return c;
}

bool matches(const std::string& got, const std::string& want) {
    // Without its star the expected text must be a prefix of the logged line; rfind from position
    // 0 can match nowhere else. The test for empty comes first because back() needs at least one
    // character.
    if (!want.empty() && want.back() == '*') return got.rfind(want.substr(0, want.size() - 1), 0) == 0;
    return got == want;
}

TEST_F(LoadErrors, EachBadInputLogsOneLineNamingFileObjectFieldAndLeavesTheWorldAsItWas) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.message);
        // A new world for each case keeps whatever one load leaves behind from hiding or causing a
        // failure in the next.
        World w;
        // Something already there: an object, a cached prefab, a woken component.
        Object* existing = w.CreateObject("Existing");
        // Adding the probe wakes it, which raises the counter of awakened probes. That is why the
        // counter is set back to zero below, after the setup. The label is a mark to recognise
        // this component by afterwards.
        existing->AddComponent<Probe>()->label = "mine";
        // Puts the Door prefab in the cache before the objects are counted, so its template
        // belongs to the state that a failed load must restore.
        ASSERT_NE(Prefabs::get(w, "Door"), nullptr);
        // The count includes templates, and it also sweeps the world, so it starts from a state
        // without pending removals. It has to follow the setup above and come before the load.
        const size_t before = datatest::allObjects(w);
        Probe::awakened() = 0;
        // Forgets lines from the setup, so that the count of one below belongs to the load alone.
        errors.clear();

        // The map loader also gets the directory of the levels, which a tileset kept in a file of
        // its own is looked up from. That is how the last case comes to name levels/missing.tsj.
        const bool ok = c.kind == Kind::Scene ? loadSceneText(w, c.text, "bad.json")
                                              : loadMapText(w, c.text, "m.tmj", datatest::fixtures() + "/levels");
        EXPECT_FALSE(ok);
        // Must hold before errors[0] is read. It also catches a loader that reports the same fault
        // twice, once where it happens and again further up. As an ASSERT it ends the test, and
        // the remaining cases do not run.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(matches(errors[0], c.message)) << "logged: " << errors[0];
        // Nothing of the failed load woke up, can be found, or stays after the frame's sweep.
        EXPECT_EQ(Probe::awakened(), 0);
        // In most map cases the shared prefab is built before the fault is met, so this object did
        // exist for a while and must have been taken back.
        EXPECT_EQ(w.Find("LevelController"), nullptr);
        EXPECT_EQ(w.Find("Map"), nullptr);
        // Find does not return templates, so a template left by the failed load would show up in
        // this count alone.
        EXPECT_EQ(datatest::allObjects(w), before);
        // The world's list must hold the first object and nothing else. The cached Door is not in
        // it, because templates are kept apart.
        EXPECT_EQ(w.objects(), std::vector<Object*>{existing});
        // Removing the remains of the load must not touch the component that was there before.
        EXPECT_EQ(get<Probe>(existing)->label, "mine");
        // Two lookups must give the same template, which shows that Door is still cached. The next
        // check adds that neither of them logged an error.
        EXPECT_EQ(Prefabs::get(w, "Door"), Prefabs::get(w, "Door"));
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(LoadErrors, PrefabsLoadedByAFailedSceneAreTakenBackAndReloadCleanly) {
    World w;
    // Zero in this new world, but taken by the same count as below, so the two can be compared
    // whatever is included.
    const size_t before = datatest::allObjects(w);
    // Coin loads fine, then Broken fails: the Coin template must not survive the failed load.
    EXPECT_FALSE(loadSceneText(w, scene(R"({"prefab": "Coin"}, {"prefab": "Broken"})"), "bad.json"));
    EXPECT_EQ(datatest::allObjects(w), before);
    // Loads Coin again into the same world. If the cache still pointed to the template that was
    // taken back, this load would work with an object that is gone.
    ASSERT_TRUE(loadSceneText(w, scene(R"({"prefab": "Coin"})"), "good.json"));
    // The scene gives the object no name, so it goes by the prefab's.
    EXPECT_NE(w.Find("Coin"), nullptr);
}

TEST_F(LoadErrors, RuntimePrefabLookupsFailWithOneLine) {
    World w;
    // Outside a scene load there is no scene file to blame, so the message starts with the
    // prefab's own path. The caller gets null and must check for it.
    EXPECT_EQ(Prefabs::instantiate(w, "Nope"), nullptr);
    // A name that climbs out of the prefab directory is refused like an unknown one, with null and
    // one logged line.
    EXPECT_EQ(Prefabs::instantiate(w, "../scenes/Home"), nullptr);
    EXPECT_EQ(Prefabs::get(w, "Broken"), nullptr);
    // One line for each of the three calls. This must hold before the lines are read by index.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "prefabs/Nope.json: no prefab 'Nope'");
    // The same text as in the scene case for Broken: a fault inside a prefab is reported alike,
    // whichever way the prefab was asked for.
    EXPECT_EQ(errors[2], "prefabs/Broken.json: object 'Broken/Part': field 'Probe.count': expected an integer, got string");
    // Broken fails in one of its children, after part of it may have been built, and none of that
    // may stay in the world.
    EXPECT_EQ(datatest::allObjects(w), 0u);
}

}  // namespace
