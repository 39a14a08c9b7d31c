#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include "DataTestSupport.h"
#include "platform/data/MapProperties.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TiledMap.h"
#include "platform/data/TiledObject.h"
#include "platform/data/Tilemap.h"

using namespace eng;
using datatest::BoxCollider2D;
using datatest::get;
using datatest::Probe;
using datatest::Rigidbody2D;
using datatest::Watcher;

namespace {

class TiledMap : public datatest::DataTest {};

// Grid text: one string per row, top row first, '#' solid.
std::vector<bool> grid(const std::vector<std::string>& rows) {
    // Row-major, as mergeSolidCells takes it: cell (x, y) sits at y * width + x with y counted
    // from the top. {"#.", "##"} gives true, false, true, true.
    std::vector<bool> g;
    for (const auto& r : rows)
        for (char c : r) g.push_back(c == '#');
    return g;
}

// Needs no world or assets, so it is a plain TEST. In the case of equal spans, rows 0 and 1 both
// run over x 1 to 2 and become {1, 0, 2, 2}. Row 2 runs over x 0 to 3 and starts a new box. Row 3
// has the first span again but no longer touches the first box, so it becomes {1, 3, 2, 1}.
TEST(MergeSolidCells, RunsPerRowThenStacksRowsOfTheSameSpan) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<CellRect> rects;
    };
    // The vectors are compared element by element, so the order of the boxes counts too: by top
    // row, then from left to right.
    const std::vector<Case> cases = {
        {"empty", {"...", "..."}, {}},
        {"full block is one box", {"###", "###"}, {{0, 0, 3, 2}}},
        {"L shape", {"#..", "#..", "###"}, {{0, 0, 1, 2}, {0, 2, 3, 1}}},
        {"gap splits a row", {"##.##"}, {{0, 0, 2, 1}, {3, 0, 2, 1}}},
        {"equal spans stack, unequal start anew", {".##.", ".##.", "####", ".##."},
         {{1, 0, 2, 2}, {0, 2, 4, 1}, {1, 3, 2, 1}}},
        {"a hole splits a column", {"#", ".", "#"}, {{0, 0, 1, 1}, {0, 2, 1, 1}}},
        {"staircase", {"#..", "##.", "###"}, {{0, 0, 1, 1}, {0, 1, 2, 1}, {0, 2, 3, 1}}},
    };
    for (const auto& c : cases) {
        // The width comes from the first row, so a case needs at least one row and all its rows
        // must be equally long.
        const int w = static_cast<int>(c.rows.front().size()), h = static_cast<int>(c.rows.size());
        const auto rects = mergeSolidCells(grid(c.rows), w, h);
        EXPECT_EQ(rects, c.rects) << c.what;
        // Whatever the shape, the boxes cover exactly the solid cells, each once.
        std::vector<int> cover(static_cast<size_t>(w * h), 0);
        // Counts how many boxes lie on each cell. An overlap would show as 2, a missed solid cell
        // as 0 and a box over a gap as 1 where 0 is expected.
        for (const auto& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<size_t>(y * w + x)];
        const auto g = grid(c.rows);
        for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(cover[i], g[i] ? 1 : 0) << c.what << " cell " << i;
    }
}

// One merged box as it stands in the world: position is the centre of the box and size its full
// width and height. The defaulted comparison lets whole lists be checked with a single EXPECT_EQ.
struct Wall {
    Vector3 position;
    Vector2 size;
    bool operator==(const Wall&) const = default;
};

// Keeps the order in which the world returns the tagged objects, which the expected list relies
// on. Every object tagged "wall" must carry a BoxCollider2D, since the pointer is used unchecked.
std::vector<Wall> walls(World& w) {
    std::vector<Wall> out;
    for (Object* o : w.FindGameObjectsWithTag("wall")) out.push_back({o->transform().position(), get<BoxCollider2D>(o)->size});
    return out;
}

TEST_F(TiledMap, GroundMergesIntoFewStaticWallsWithTheYAxisFlipped) {
    World w;
    ASSERT_TRUE(loadScene(w, "Level8"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Rows from the top: "#...##", "#...##", "###.##" under an empty row; map height 4.
    const std::vector<Wall> expected = {
        {{0.5f, 2.0f, 0}, {1, 2}},  // left post of the L
        {{5.0f, 1.5f, 0}, {2, 3}},  // block right of the gap
        {{1.5f, 0.5f, 0}, {3, 1}},  // foot of the L
    };
    // The left post covers column 0 in rows 1 and 2 from the top. With a map height of 4 that is y
    // from 4 - 3 = 1 to 4 - 1 = 3, so its centre is at y = 2 and its height is 2. The right block
    // spans columns 4 and 5 in rows 1 to 3, hence x from 4 to 6 and y from 0 to 3, with its centre
    // at (5, 1.5).
    EXPECT_EQ(walls(w), expected);
    for (Object* o : w.FindGameObjectsWithTag("wall")) {
        EXPECT_EQ(o->name(), "wall");
        EXPECT_EQ(o->layer(), 9);  // from the layer's "layer" property
        ASSERT_NE(get<Rigidbody2D>(o), nullptr);
        EXPECT_EQ(get<Rigidbody2D>(o)->bodyType, "Static");
        EXPECT_EQ(o->parent(), w.Find("Ground"));
    }
}

TEST_F(TiledMap, TileLayersBecomeTilemapsWithMaskedGidsAndBothTilesets) {
    World w;
    ASSERT_TRUE(loadScene(w, "Level8"));
    Tilemap* ground = get<Tilemap>(w.Find("Ground"));
    Tilemap* decor = get<Tilemap>(w.Find("Decor"));
    ASSERT_TRUE(ground && decor);
    EXPECT_EQ(ground->width, 6);
    EXPECT_EQ(ground->height, 4);
    EXPECT_EQ(ground->layerName, "Ground");
    // Bottom row first: cell (x, 0) is the file's last row "2, 2|H, 2, 0, 4, 4".
    EXPECT_EQ(std::vector<int>(ground->cells.begin(), ground->cells.begin() + 6), (std::vector<int>{2, 2, 2, 0, 4, 4}));
    // y counts up from the bottom, so y = 2 is the second row of the file, where the left post
    // begins, and y = 3 is the empty top row.
    EXPECT_EQ(ground->gidAt(0, 2), 1);
    EXPECT_EQ(ground->gidAt(0, 3), 0);
    // With a width of 6 the last column is x = 5; a cell outside the map reads as 0, like an empty
    // one.
    EXPECT_EQ(ground->gidAt(6, 0), 0);
    // The flip bit is split off the stored gid: this cell is 2|H in the file, reads as plain 2 in
    // cells above, and its flip is kept separately.
    EXPECT_EQ(ground->flipsAt(1, 0), Tilemap::FlipHorizontal);
    EXPECT_EQ(ground->flipsAt(0, 0), 0);
    EXPECT_EQ(decor->gidAt(2, 3), 6);
    EXPECT_EQ(decor->flipsAt(2, 3), Tilemap::FlipVertical);
    EXPECT_EQ(decor->gidAt(1, 2), 5);

    // Layer settings: order, sorting layer, parallax, opacity, and the pixel offset in units.
    EXPECT_EQ(ground->order, 0);
    EXPECT_EQ(decor->order, 5);
    EXPECT_EQ(decor->sortingLayer, "Background");
    EXPECT_EQ(decor->parallax, (Vector2{0.5f, 1}));
    EXPECT_FLOAT_EQ(decor->opacity, 0.5f);
    EXPECT_EQ(w.Find("Decor")->transform().position(), (Vector3{0.5f, 1, 0}));
    EXPECT_TRUE(w.FindGameObjectsWithTag("wall").size() == 3u);  // the decoration layer adds no walls

    // Embedded sheet and external image collection, paths relative to the assets folder.
    ASSERT_EQ(ground->tilesets.size(), 2u);
    const TilesetInfo& sheet = ground->tilesets[0];
    EXPECT_EQ(sheet.firstGid, 1);
    EXPECT_EQ(sheet.name, "ground");
    EXPECT_EQ(sheet.image, "art/ground.svg");
    EXPECT_EQ(sheet.columns, 4);
    EXPECT_EQ(sheet.tileCount, 4);
    const TilesetInfo& props = ground->tilesets[1];
    EXPECT_EQ(props.firstGid, 5);
    EXPECT_EQ(props.name, "props");
    EXPECT_TRUE(props.image.empty());
    EXPECT_EQ(props.tiles, (std::vector<TileImage>{{0, "art/props/bush.svg", 16, 16}, {1, "art/props/rock.svg", 32, 16}}));
    // A tileset owns the gids from its firstGid on, for as many tiles as it has. The sheet holds 1
    // to 4 and the image collection 5 and 6, so gid 6 is local tile 6 - 5 = 1, the rock, and 7
    // belongs to neither. The pointers must lead to the entries in ground->tilesets themselves.
    EXPECT_EQ(ground->tilesetFor(4), &sheet);
    EXPECT_EQ(ground->tilesetFor(6), &props);
    EXPECT_EQ(ground->tilesetFor(7), nullptr);
}

TEST_F(TiledMap, ObjectsArePrefabsPlacedAtTheirCentreWithPropertiesApplied) {
    World w;
    ASSERT_TRUE(loadScene(w, "Level8"));

    Object* door = w.Find("ExitDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->transform().position(), (Vector3{4.5f, 2, 0}));
    Probe* p = get<Probe>(door);
    EXPECT_EQ(p->label, "exit");                       // "Probe.label"
    EXPECT_EQ(p->speed, 2.5f);                         // bare "speed": the first component declaring it
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));  // Tiled's #AARRGGBB
    EXPECT_EQ(get<TiledObject>(door)->id, 1);
    EXPECT_EQ(get<TiledObject>(door)->size, (Vector2{1, 2}));

    // The door's object property names object 2, declared after it: a tile object, anchored
    // at its bottom-left corner in the editor, placed here by its centre.
    Object* spike = p->target.get();
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(get<TiledObject>(spike)->id, 2);
    EXPECT_EQ(spike->name(), "Spike");
    EXPECT_EQ(spike->transform().position(), (Vector3{2.5f, 0.5f, -2}));  // z from the prefab

    Object* longSpike = w.Find("LongSpike");
    ASSERT_NE(longSpike, nullptr);
    // The centre of a box 3 wide and 0.5 high that spans x from 0 to 3 and y from 3.5 to 4,
    // directly under the top edge of the map.
    EXPECT_EQ(longSpike->transform().position(), (Vector3{1.5f, 3.75f, -2}));
    EXPECT_EQ(get<BoxCollider2D>(longSpike)->size, (Vector2{3, 0.5f}));  // fitSize
    EXPECT_EQ(longSpike->layer(), 12);
    EXPECT_EQ(longSpike->tag(), "hazard");
    EXPECT_EQ(get<Probe>(longSpike)->count, 4);
    EXPECT_EQ(get<BoxCollider2D>(spike)->size, (Vector2{1, 1}));  // no fitSize: the prefab's

    Object* point = w.Find("CameraMin");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(point->components().size() == 1u);  // only its TiledObject

    // Template object: class and properties from the template, the instance's own win.
    std::vector<Object*> coins;
    // Both coins have the same name and a lookup by name yields a single object, so the whole
    // world is searched.
    for (Object* o : w.objects())
        if (o->name() == "Coin") coins.push_back(o);
    ASSERT_EQ(coins.size(), 2u);
    // Told apart by Tiled id, so the test does not depend on which coin was created first.
    Object* fromTemplate = get<TiledObject>(coins[0])->id == 5 ? coins[0] : coins[1];
    Object* oldStyle = fromTemplate == coins[0] ? coins[1] : coins[0];
    EXPECT_EQ(fromTemplate->transform().position(), (Vector3{5.5f, 0.5f, 1}));
    EXPECT_EQ(get<Probe>(fromTemplate)->label, "template coin");
    EXPECT_EQ(get<Probe>(fromTemplate)->count, 20);
    // Pre-1.9 "type" names the class; the group layer's pixel offset moves it one tile right.
    EXPECT_EQ(get<TiledObject>(oldStyle)->id, 6);
    EXPECT_EQ(oldStyle->transform().position(), (Vector3{1.5f, 1.5f, 1}));

    // Rotation turns clockwise about the top-left corner in the editor.
    Object* tilted = w.Find("TiltedDoor");
    ASSERT_NE(tilted, nullptr);
    // A clockwise quarter turn takes an offset (x, y) to (y, -x). The centre lies at (w/2, -h/2)
    // from the top-left corner before the turn and at (-h/2, -w/2) after it, so position and
    // rotation must be worked out together. The same rule takes up from (0, 1) to (1, 0). The
    // tolerance absorbs rounding in the trigonometry.
    EXPECT_NEAR(tilted->transform().position().x, -0.5f, 1e-5);
    EXPECT_NEAR(tilted->transform().position().y, 3.0f, 1e-5);
    const Vector3 up = tilted->transform().up();
    EXPECT_NEAR(up.x, 1, 1e-5);  // -90 degrees about z: up turns to the right
    EXPECT_NEAR(up.y, 0, 1e-5);
}

TEST_F(TiledMap, MapPropertiesAndSharedPrefabComeFirst) {
    World w;
    ASSERT_TRUE(loadScene(w, "Level8"));
    const auto objs = w.objects();
    // Asserted, not just expected, because the next lines index the first two objects.
    ASSERT_GE(objs.size(), 2u);
    EXPECT_EQ(objs[0]->name(), "Map");
    EXPECT_EQ(objs[1]->name(), "LevelController");  // default shared prefab, before the map's objects
    MapProperties* mp = get<MapProperties>(w.Find("Map"));
    ASSERT_NE(mp, nullptr);
    EXPECT_EQ(mp->width, 6);
    EXPECT_EQ(mp->height, 4);
    EXPECT_EQ(mp->getString("music"), "level");
    EXPECT_TRUE(mp->getBool("autoRun"));
    EXPECT_FLOAT_EQ(mp->getFloat("cameraMaxX"), 30.5f);
    EXPECT_EQ(mp->getInt("lives"), 3);
    // An int property can also be read as a float, but not the other way round: cameraMaxX, which
    // is 30.5, gives getInt's default below instead of a truncated 30.
    EXPECT_FLOAT_EQ(mp->getFloat("lives"), 3);
    EXPECT_EQ(mp->getColor("sky"), (Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));
    EXPECT_EQ(mp->getInt("boss"), 1);
    EXPECT_TRUE(mp->has("music"));
    EXPECT_FALSE(mp->has("nope"));
    // Defaults for missing names and for values of another type.
    EXPECT_EQ(mp->getInt("nope", -1), -1);
    // The defaults here are -1, "x" and true so that they cannot be mistaken for a zero, empty or
    // false result.
    EXPECT_EQ(mp->getInt("cameraMaxX", -1), -1);
    EXPECT_EQ(mp->getString("lives", "x"), "x");
    EXPECT_TRUE(mp->getBool("music", true));
}

TEST_F(TiledMap, SharedPrefabCanBeNamedOrSwitchedOff) {
    const char* base = R"({"width": 1, "height": 1, "tilewidth": 8, "tileheight": 8, "properties": [%s], "layers": []})";
    auto map = [&](const std::string& props) {
        char buf[512];
        // The base text is a printf format with one %s, so any other percent sign in it would have
        // to be doubled. The result must stay below 512 characters, because snprintf cuts off the
        // rest and would leave broken JSON.
        std::snprintf(buf, sizeof buf, base, props.c_str());
        return std::string(buf);
    };
    // Separate worlds, so that objects from the first map cannot count towards the second.
    World a, b;
    ASSERT_TRUE(loadMapText(a, map(R"({"name": "sharedPrefab", "type": "string", "value": "Door"})"), "a.tmj", "."));
    EXPECT_NE(a.Find("Door"), nullptr);
    EXPECT_EQ(a.Find("LevelController"), nullptr);
    ASSERT_TRUE(loadMapText(b, map(R"({"name": "sharedPrefab", "type": "string", "value": ""})"), "b.tmj", "."));
    EXPECT_EQ(b.objectCount(), 1u);  // just "Map"
}

TEST_F(TiledMap, PropertiesReachChildrenAndTakeClassValuesAndNames) {
    World w;
    // A property name is an optional child path, then "Component.field" or the word active:
    // "Gun/Probe.speed" sets speed on the Probe of the child Gun. A string given to a reference
    // field is an object name, and S1 is declared after the player that refers to it, so
    // references can be resolved only once both objects exist.
    ASSERT_TRUE(loadMapText(w, R"({"width": 4, "height": 4, "tilewidth": 16, "tileheight": 16,
        "properties": [{"name": "sharedPrefab", "type": "string", "value": ""}],
        "layers": [{"name": "Things", "type": "objectgroup", "objects": [
          {"id": 1, "name": "P1", "class": "Player", "x": 16, "y": 16, "properties": [
            {"name": "Gun/Probe.speed", "type": "float", "value": 7},
            {"name": "Gun/active", "type": "bool", "value": false},
            {"name": "Probe.target", "type": "string", "value": "S1"}]},
          {"id": 2, "name": "S1", "class": "Spike", "x": 0, "y": 0, "width": 32, "height": 16, "properties": [
            {"name": "BoxCollider2D.offset", "type": "class", "propertytype": "Vector2", "value": {"x": 0.5, "y": -1}}]}]}]})",
                            "props.tmj", "."));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* player = w.Find("P1");
    ASSERT_NE(player, nullptr);
    Object* gun = player->Find("Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(get<Probe>(gun)->speed, 7);
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(get<Probe>(player)->target.get(), w.Find("S1"));
    EXPECT_EQ(get<BoxCollider2D>(w.Find("S1"))->offset, (Vector2{0.5f, -1}));
    // The object covers 32 by 16 pixels, which is 2 by 1 cells, so a size of (1, 1) can only be
    // the prefab's own.
    EXPECT_EQ(get<BoxCollider2D>(w.Find("S1"))->size, (Vector2{1, 1}));  // no fitSize
}

TEST_F(TiledMap, MapPropertiesSetFieldsOfAnyObjectByPathBeforeItWakes) {
    World w;
    // Map-level addresses begin with the name of a root object, which may come from the shared
    // prefab or from an object layer. They point at objects that the layers create, such as Player
    // and id 2, so they can take effect only after everything is built, yet still before Awake.
    ASSERT_TRUE(loadMapText(w, R"({"width": 4, "height": 4, "tilewidth": 16, "tileheight": 16,
        "properties": [
          {"name": "sharedPrefab", "type": "string", "value": "Hud"},
          {"name": "Main Camera/Probe.speed", "type": "float", "value": 91.5},
          {"name": "GameController/BoxCollider2D.size", "type": "string", "value": "[3, 0.5]"},
          {"name": "GameController/Probe.target", "type": "object", "value": 2},
          {"name": "Control Canvas/Skills/label", "type": "string", "value": "renamed"},
          {"name": "Control Canvas/Move/active", "type": "bool", "value": false},
          {"name": "Control Canvas/Jump/Watcher.target", "type": "object", "value": 1},
          {"name": "Player/Gun/Probe.count", "type": "int", "value": 3}],
        "layers": [{"name": "Things", "type": "objectgroup", "objects": [
          {"id": 1, "class": "Player", "x": 16, "y": 16},
          {"id": 2, "class": "Coin", "x": 32, "y": 16, "properties": [
            {"name": "BoxCollider2D.size", "type": "string", "value": " [2, 3]"}]}]}]})",
                            "addr.tmj", "."));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* hero = w.Find("Player");
    Object* coin = w.Find("Coin");
    Object* controller = w.Find("GameController");
    ASSERT_TRUE(hero && coin && controller);

    EXPECT_EQ(get<Probe>(w.Find("Main Camera"))->speed, 91.5f);
    // A vector typed into a string property as JSON, on a map property and an object's own.
    EXPECT_EQ(get<BoxCollider2D>(controller)->size, (Vector2{3, 0.5f}));
    // The value in the map starts with a space, which must not stop it from being read as a JSON
    // array.
    EXPECT_EQ(get<BoxCollider2D>(coin)->size, (Vector2{2, 3}));
    // An object property is a Tiled id: the object made from it.
    EXPECT_EQ(get<Probe>(controller)->target.get(), coin);
    // Paths reach into the shared prefab and into map objects; a bare field finds its component.
    EXPECT_EQ(get<Probe>(w.Find("Control Canvas/Skills"))->label, "renamed");
    // Looked up with inactive objects included, because the property has just switched this one
    // off.
    EXPECT_FALSE(w.FindIncludingInactive("Control Canvas/Move")->activeSelf());
    EXPECT_EQ(get<Probe>(hero->Find("Gun"))->count, 3);
    // It replaces the prefab's scene reference ("Player/Gun"), and Awake already saw it.
    Watcher* watcher = get<Watcher>(w.Find("Control Canvas/Jump"));
    // The hero itself, id 1, and not its Gun child, shows that the map's value won over the
    // prefab's.
    EXPECT_EQ(watcher->target.get(), hero);
    EXPECT_TRUE(watcher->sawTarget);
}

TEST_F(TiledMap, Base64LayerDataAndDefaultWallLayer) {
    World w;
    // 3x1: gids 1, 0, 1|diagonal flip, little-endian base64.
    ASSERT_TRUE(loadMapText(w, R"({"width": 3, "height": 1, "tilewidth": 8, "tileheight": 8,
        "properties": [{"name": "sharedPrefab", "type": "string", "value": ""}],
        "tilesets": [{"firstgid": 1, "name": "t", "tilecount": 1}],
        "layers": [{"name": "Rock", "type": "tilelayer", "width": 3, "height": 1, "encoding": "base64",
                    "data": "AQAAAAAAAAABAAAg", "properties": [{"name": "solid", "type": "bool", "value": true}]}]})",
                            "b64.tmj", "."));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Tilemap* t = get<Tilemap>(w.Find("Rock"));
    ASSERT_NE(t, nullptr);
    // The 16 base64 characters hold 12 bytes, three gids of 4 bytes each. The flip flag of the
    // last one is masked out here and appears in flips instead.
    EXPECT_EQ(t->cells, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(t->flips, (std::vector<int>{0, 0, Tilemap::FlipDiagonal}));
    const auto ws = w.FindGameObjectsWithTag("wall");
    // The empty middle cell keeps the two solid ones from merging, and a flipped tile is as solid
    // as a plain one.
    ASSERT_EQ(ws.size(), 2u);
    // This layer sets only "solid", so its walls get the default layer 8; in Level8 the layer's
    // own property made it 9.
    EXPECT_EQ(ws[0]->layer(), 8);
    // The third cell spans x from 2 to 3 in a map one row high, which puts its centre at (2.5,
    // 0.5).
    EXPECT_EQ(ws[1]->transform().position(), (Vector3{2.5f, 0.5f, 0}));
}

}  // namespace

namespace {

std::string groundMap(int side, const std::function<bool(int, int)>& solid, const std::string& mapProps = "") {
    std::string data;
    data.reserve(static_cast<size_t>(side) * side * 2);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) data += (data.empty() ? "" : ",") + std::string(solid(x, y) ? "1" : "0");
    return R"({"width": )" + std::to_string(side) + R"(, "height": )" + std::to_string(side) +
           R"(, "tilewidth": 16, "tileheight": 16, "properties": [{"name": "sharedPrefab", "type": "string", "value": ""})" +
           mapProps + R"(], "tilesets": [{"firstgid": 1, "name": "t", "tilecount": 4}],
              "layers": [{"name": "Ground", "type": "tilelayer", "width": )" +
           std::to_string(side) + R"(, "height": )" + std::to_string(side) + R"(, "data": [)" + data + "]}]}";
}

}  // namespace

// A checkerboard of solid cells used to become one wall box per cell (2.1 M boxes, 3.5 GB for
// 2048 x 2048): ground that needs more boxes than the cap is refused with one line.
TEST_F(TiledMap, GroundNeedingTooManyWallBoxesIsRefused) {
    World w;
    EXPECT_FALSE(loadMapText(w, groundMap(300, [](int x, int y) { return (x + y) % 2 == 0; }), "m.tmj", "."));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "m.tmj: object 'Ground': field 'data': the solid ground makes more than 20000 wall boxes; "
                         "draw it in larger solid blocks");
    EXPECT_EQ(w.FindGameObjectsWithTag("wall").size(), 0u);

    errors.clear();
    World solidBlock;
    EXPECT_TRUE(loadMapText(solidBlock, groundMap(300, [](int, int y) { return y >= 200; }), "m.tmj", "."));
    EXPECT_EQ(solidBlock.FindGameObjectsWithTag("wall").size(), 1u) << "large ground is fine when it merges";
}

// Many map properties, names repeated: the last of each name wins, and every one arrives.
TEST_F(TiledMap, ManyMapPropertiesKeepTheLastOfEachName) {
    std::string props;
    for (int i = 0; i < 20000; ++i)
        props += R"(, {"name": "p)" + std::to_string(i % 10000) + R"(", "type": "int", "value": )" + std::to_string(i) + "}";
    const TiledMapModel m = parseTiledMap(groundMap(2, [](int, int) { return false; }, props), "m.tmj", ".");
    ASSERT_EQ(m.properties.size(), 10001u);  // sharedPrefab and p0..p9999
    EXPECT_EQ(m.property("p0")->value, 10000);
    EXPECT_EQ(m.property("p9999")->value, 19999);
}
