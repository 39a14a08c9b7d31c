// Art preview and check: rasterises every sprite in assets/art/sprites.json the way the game
// does (SDL_image's SVG loader at a pixel scale) and writes a labelled contact sheet PNG, or a
// mock level scene, so the art can be judged as a player would see it. It also rejects SVG
// features the game's rasteriser ignores and colours that are not in the palette.
//
// Build: g++ -std=c++20 tools/svgpreview.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/svgpreview
// Usage: svgpreview [--art DIR] [--out FILE] [--ppu PX] [--ui-scale F] [--only PREFIX]...
//                   [--bg checker|sky|dark] [--scene] [--check] [--crop X,Y,W,H]

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr int kDefaultPixelsPerUnit = 96;
constexpr float kDefaultUiScale = 0.5f;
constexpr int kSheetMaxWidthPx = 2200;
constexpr int kCellPaddingPx = 10;
constexpr int kCheckerCellPx = 12;
constexpr int kGlyphScalePx = 2;
// Glyphs are 5 rows of 2 px, so 10 px high. main starts them 3 px under the image, and the 14 px
// reserved here hold both.
constexpr int kLabelHeightPx = 7 * kGlyphScalePx;
constexpr int kSceneWidthUnits = 20;
constexpr int kSceneHeightUnits = 11;
constexpr float kUiLayoutWidthPx = 1920;
constexpr float kUiPixelsPerUnit = 100;
constexpr float kUiLayoutHeightPx = 1080;

// Defaults apply when an argument is not given; parseArgs overwrites them and the drawing code
// only reads them.
struct Options {
    std::string artDir = "assets/art";
    std::string out = "/tmp/contact.png";
    int pixelsPerUnit = kDefaultPixelsPerUnit;
    float uiScale = kDefaultUiScale;
    std::vector<std::string> only;
    std::string background = "checker";
    bool scene = false;
    bool checkOnly = false;
    SDL_Rect crop{0, 0, 0, 0};  // px of the finished sheet; empty = all of it
};

// Width and height are in units, which pixelSize turns into pixels. The pivot is a fraction of the
// size, with y measured from the bottom, so the default (0.5, 0) is the bottom centre. Tiles keep
// these defaults and are therefore one unit square.
struct Sprite {
    std::string name;
    std::string file;
    float width = 1, height = 1;
    float pivotX = 0.5f, pivotY = 0;
    bool ui = false;
    // Tiles: the cell of a tileset grid (px of the grid image) and the grid's own size.
    bool cell = false;
    // Valid only when cell is true; rasterise divides by cellW and cellH.
    int cellX = 0, cellY = 0, cellW = 0, cellH = 0, imageW = 0, imageH = 0;
};

// 3x5 glyphs, rows top to bottom, so sheet labels need no font file.
const std::map<char, const char*>& glyphs() {
    static const std::map<char, const char*> table = {
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
        {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
        {'6', "111100111101111"}, {'7', "111001001001001"}, {'8', "111101111101111"},
        {'9', "111101111001111"}, {'a', "010101111101101"}, {'b', "110101110101110"},
        {'c', "011100100100011"}, {'d', "110101101101110"}, {'e', "111100110100111"},
        {'f', "111100110100100"}, {'g', "011100101101011"}, {'h', "101101111101101"},
        {'i', "111010010010111"}, {'j', "001001001101010"}, {'k', "101101110101101"},
        {'l', "100100100100111"}, {'m', "101111111101101"}, {'n', "110101101101101"},
        {'o', "010101101101010"}, {'p', "110101110100100"}, {'q', "010101101110011"},
        {'r', "110101110101101"}, {'s', "011100010001110"}, {'t', "111010010010010"},
        {'u', "101101101101111"}, {'v', "101101101101010"}, {'w', "101101111111101"},
        {'x', "101101010101101"}, {'y', "101101010010010"}, {'z', "111001010100111"},
        {'_', "000000000000111"}, {'-', "000000111000000"}, {'.', "000000000000010"},
    };
    return table;
}

// Takes colour as 0xRRGGBB and writes it fully opaque, replacing what was there. SDL clips the
// rectangle to the surface, so callers may overrun the edges.
void fillRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 rgb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255));
}

// Each character takes 4 columns, 3 for the glyph and 1 for the gap, at 2 px each: "coin_0" is 6 *
// 8 = 48 px. It must agree with the advance in drawText, since the sheet layout reserves this
// width.
int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * 4 * kGlyphScalePx;
}

void drawText(SDL_Surface* s, int x, int y, const std::string& text, Uint32 rgb) {
    for (char c : text) {
        // The table has lower case only. The cast to unsigned char matters because tolower is
        // undefined for negative values.
        auto it = glyphs().find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (it != glyphs().end()) {
            for (int i = 0; i < 15; ++i) {
                // The 15 characters run row by row: index 7 is column 1 of row 2, the middle of
                // the glyph.
                if (it->second[i] == '1') {
                    fillRect(s, x + (i % 3) * kGlyphScalePx, y + (i / 3) * kGlyphScalePx, kGlyphScalePx,
                             kGlyphScalePx, rgb);
                }
            }
        }
        // Characters without a glyph still advance, so they show as a blank and the width stays as
        // textWidth reckoned.
        x += 4 * kGlyphScalePx;
    }
}

// A kind other than "sky" or "dark" falls through to the checkerboard.
void drawBackdrop(SDL_Surface* s, const SDL_Rect& r, const std::string& kind) {
    if (kind == "sky") {
        fillRect(s, r.x, r.y, r.w, r.h, 0x8FD8FF);
        return;
    }
    if (kind == "dark") {
        fillRect(s, r.x, r.y, r.w, r.h, 0x3A3450);
        return;
    }
    for (int y = 0; y < r.h; y += kCheckerCellPx) {
        for (int x = 0; x < r.w; x += kCheckerCellPx) {
            bool odd = ((x / kCheckerCellPx) + (y / kCheckerCellPx)) % 2;
            // The last column and row are trimmed to the rectangle: with a width of 50 the fifth
            // square starts at 48 and is only 2 px wide, so it does not spill onto a neighbour.
            fillRect(s, r.x + x, r.y + y, std::min(kCheckerCellPx, r.w - x), std::min(kCheckerCellPx, r.h - y),
                     odd ? 0xC8C8C8 : 0xF0F0F0);
        }
    }
}

// An unreadable file gives nullopt, which callers can tell from a file that is merely empty.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Everything the SVG loader silently drops; a sprite using any of it would look broken in game.
std::vector<std::string> checkSvg(const std::string& text, const std::set<std::string>& palette) {
    std::vector<std::string> problems;
    static const char* kUnsupported[] = {"<text", "<filter", "<mask", "<clipPath", "<pattern", "<style",
                                         "<use", "<image", "xlink:href", "href=", "<symbol", "<marker"};
    // These are plain substring searches over the raw text, so a match inside an XML comment
    // counts too, and one xlink:href attribute yields two problems, as it also contains "href=".
    for (const char* tag : kUnsupported) {
        if (text.find(tag) != std::string::npos) problems.push_back(std::string("unsupported ") + tag);
    }
    if (text.find("viewBox") == std::string::npos) problems.push_back("no viewBox");
    // The loader misplaces gradients in bounding-box units; only user-space ones come out right.
    static const std::regex kGradient(R"re(<(linear|radial)Gradient\b[^>]*>)re");
    // Each match is a single start tag up to its ">", so the attribute has to be on that very
    // gradient and not merely somewhere in the file.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kGradient); it != std::sregex_iterator(); ++it) {
        if (it->str().find("gradientUnits=\"userSpaceOnUse\"") == std::string::npos) {
            problems.push_back("gradient without gradientUnits=\"userSpaceOnUse\"");
        }
    }
    // The lookahead rejects a longer word, so an id reference such as url(#decade_1) is not taken
    // for the colour #DECADE.
    static const std::regex kHexColour("#([0-9A-Fa-f]{6})(?![0-9A-Za-z_-])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kHexColour); it != std::sregex_iterator(); ++it) {
        // Upper-cased just as loadManifest does with the palette, so the comparison ignores case.
        std::string c = "#" + (*it)[1].str();
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::toupper(ch); });
        if (!palette.count(c)) problems.push_back("colour " + c + " not in palette");
    }
    // Values beginning with none, url or # are let through here; another word, such as "red", is
    // reported whatever colour it names.
    static const std::regex kNamedColour(R"re((fill|stroke|stop-color)\s*=\s*"(?!none|url|#)([a-zA-Z]+))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kNamedColour); it != std::sregex_iterator(); ++it) {
        problems.push_back("named colour " + (*it)[2].str());
    }
    // Sorting brings equal messages together so that unique can drop them: a colour used ten times
    // is reported once.
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument by moving i on, or yields an empty string at the end of
        // the list. A trailing --ppu thus reads as 0 and is raised to 8, and a trailing --only
        // adds an empty prefix, which matches every sprite.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--art") o.artDir = next();
        else if (a == "--out") o.out = next();
        else if (a == "--ppu") o.pixelsPerUnit = std::max(8, std::atoi(next().c_str()));
        else if (a == "--ui-scale") o.uiScale = std::max(0.05f, static_cast<float>(std::atof(next().c_str())));
        else if (a == "--only") o.only.push_back(next());
        else if (a == "--bg") o.background = next();
        else if (a == "--scene") o.scene = true;
        else if (a == "--check") o.checkOnly = true;
        else if (a == "--crop") {
            // All four numbers have to parse; a missing or partial value stops the run instead of
            // leaving a half-filled rectangle.
            if (std::sscanf(next().c_str(), "%d,%d,%d,%d", &o.crop.x, &o.crop.y, &o.crop.w, &o.crop.h) != 4) {
                std::fprintf(stderr, "--crop wants X,Y,W,H\n");
                return false;
            }
        }
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// Tiles named by their "name" property become sprites of one cell each, so the sheet and the scene
// show them the way a map draws them.
bool loadTileset(const Options& o, const std::string& rel, std::vector<Sprite>& sprites) {
    auto text = readFile(o.artDir + "/" + rel);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", rel.c_str());
        return false;
    }
    try {
        json t = json::parse(*text);
        // Keeps the trailing slash: "tiles/ground.tsj" gives "tiles/". Without a slash, npos + 1
        // wraps to 0 and the folder is empty. The image path in the tileset is relative to this
        // folder.
        std::string folder = rel.substr(0, rel.rfind('/') + 1);
        int tw = t.at("tilewidth").get<int>(), th = t.at("tileheight").get<int>();
        int columns = t.at("columns").get<int>();
        for (const auto& tile : t.value("tiles", json::array())) {
            for (const auto& p : tile.value("properties", json::array())) {
                // Looks for the property whose key is "name"; its value becomes the sprite's name.
                // A tile without one adds no sprite.
                if (p.at("name") != "name") continue;
                Sprite s;
                s.name = p.at("value").get<std::string>();
                s.file = folder + t.at("image").get<std::string>();
                s.cell = true;
                int id = tile.at("id").get<int>();
                // Ids count along the rows: with 8 columns of 64 px tiles, id 10 is column 2 of
                // row 1, so the cell starts at (128, 64).
                s.cellX = (id % columns) * tw;
                s.cellY = (id / columns) * th;
                s.cellW = tw;
                s.cellH = th;
                s.imageW = t.at("imagewidth").get<int>();
                s.imageH = t.at("imageheight").get<int>();
                sprites.push_back(s);
            }
        }
    } catch (const std::exception& ex) {
        // Sprites added before the exception stay in the vector, so callers must give up on false,
        // as loadManifest and main do.
        std::fprintf(stderr, "bad tileset %s: %s\n", rel.c_str(), ex.what());
        return false;
    }
    return true;
}

// Fills both outputs, first from the manifest and then from the tileset. A missing key or wrong
// type throws inside the try block and ends as a message and false.
bool loadManifest(const Options& o, std::vector<Sprite>& sprites, std::set<std::string>& palette) {
    auto paletteText = readFile(o.artDir + "/palette.json");
    auto manifestText = readFile(o.artDir + "/sprites.json");
    if (!paletteText || !manifestText) {
        std::fprintf(stderr, "cannot read palette.json or sprites.json under %s\n", o.artDir.c_str());
        return false;
    }
    try {
        json p = json::parse(*paletteText);
        for (auto& [name, value] : p.at("colors").items()) {
            std::string c = value.get<std::string>();
            std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::toupper(ch); });
            // Entries need their leading "#", because checkSvg looks colours up in the form
            // "#RRGGBB".
            palette.insert(c);
        }
        json m = json::parse(*manifestText);
        // The library keeps object keys sorted, so sprites arrive in name order, not in the order
        // of the file, and the sheet shows them that way.
        for (auto& [name, e] : m.at("sprites").items()) {
            Sprite s;
            s.name = name;
            s.file = e.at("file").get<std::string>();
            s.width = e.at("size").at(0).get<float>();
            s.height = e.at("size").at(1).get<float>();
            if (e.contains("pivot")) {
                s.pivotX = e["pivot"].at(0).get<float>();
                s.pivotY = e["pivot"].at(1).get<float>();
            }
            s.ui = e.value("ui", false);
            sprites.push_back(s);
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "bad art json: %s\n", ex.what());
        return false;
    }
    // Tiles come after the manifest's sprites, so if a name occurs in both, find returns the
    // manifest's one.
    return loadTileset(o, "tiles/ground.tsj", sprites);
}

// Returns a new surface that the caller must free, or null if the file cannot be opened or loaded.
// Callers use the surface's own w and h afterwards, not the size they asked for.
SDL_Surface* rasterise(const Options& o, const Sprite& s, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile((o.artDir + "/" + s.file).c_str(), "rb");
    if (!rw) return nullptr;
    if (!s.cell) {
        SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, w, h);
        // The sized loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(rw);
        return img;
    }
    // Rasterise the whole grid at the tile's scale and cut the cell out, as a map renderer would.
    int gw = s.imageW * w / s.cellW, gh = s.imageH * h / s.cellH;
    // With 64 px cells in a 512 px grid and a wanted cell of 96 px, the grid is drawn 512 * 96 /
    // 64 = 768 px wide.
    SDL_Surface* grid = IMG_LoadSizedSVG_RW(rw, gw, gh);
    SDL_RWclose(rw);
    if (!grid) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without blending, the blit copies colour and alpha unchanged. Blending onto the new
    // transparent surface would darken half-transparent edges.
    SDL_SetSurfaceBlendMode(grid, SDL_BLENDMODE_NONE);
    // The offset is scaled like the grid: a cell at 128 of 64 px cells starts at 192 when cells
    // become 96 px.
    SDL_Rect src{s.cellX * w / s.cellW, s.cellY * h / s.cellH, w, h};
    SDL_BlitSurface(grid, &src, out, nullptr);
    SDL_FreeSurface(grid);
    return out;
}

void pixelSize(const Options& o, const Sprite& s, int& w, int& h) {
    // UI sizes are in the engine's reference units: 100 px of the 1920 x 1080 layout each.
    float scale = s.ui ? o.uiScale * kUiPixelsPerUnit : static_cast<float>(o.pixelsPerUnit);
    // Adding 0.5 rounds to the nearest pixel, and the minimum of 1 keeps a tiny sprite from asking
    // for an empty image. By default a world sprite 1.5 units wide becomes 144 px, and a UI one
    // 1.5 * 0.5 * 100 = 75 px.
    w = std::max(1, static_cast<int>(s.width * scale + 0.5f));
    h = std::max(1, static_cast<int>(s.height * scale + 0.5f));
}

// Viewbox aspect must match the manifest size, or the loader letterboxes and the pivot lies.
std::optional<std::string> checkAspect(const std::string& text, const Sprite& s) {
    static const std::regex kViewBox(R"re(viewBox\s*=\s*"\s*([-0-9.]+)[ ,]+([-0-9.]+)[ ,]+([0-9.]+)[ ,]+([0-9.]+))re");
    std::smatch m;
    // No complaint here, since checkSvg already reports a file without a viewBox.
    if (!std::regex_search(text, m, kViewBox)) return std::nullopt;
    float vw = std::stof(m[3].str()), vh = std::stof(m[4].str());
    if (vw <= 0 || vh <= 0) return "empty viewBox";
    if (s.cell) {
        // A grid needs its actual size to match, not just its shape, because cells are cut by
        // offsets measured in the tileset's pixels.
        if (std::abs(vw - s.imageW) > 0.5f || std::abs(vh - s.imageH) > 0.5f) {
            return "tileset image size " + std::to_string(s.imageW) + "x" + std::to_string(s.imageH) +
                   " differs from its viewBox";
        }
        return std::nullopt;
    }
    float want = s.width / s.height, have = vw / vh;
    // The tolerance is one percent of the wanted aspect: for a size of 2 x 1, a viewBox of 200 x
    // 98 gives 2.04, which is more than 0.02 off and is reported.
    if (std::abs(want - have) > 0.01f * want) {
        return "viewBox aspect " + std::to_string(have) + " differs from size aspect " + std::to_string(want);
    }
    return std::nullopt;
}

// Returns the first match or null. The pointer goes into the vector, so it holds only while the
// vector is left unchanged.
const Sprite* find(const std::vector<Sprite>& sprites, const std::string& name) {
    for (const auto& s : sprites) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Draws a sprite with its pivot at (x, y) in sheet pixels, y pointing down.
void place(SDL_Surface* sheet, const Options& o, const std::vector<Sprite>& sprites, const std::string& name,
           float xUnits, float yUnits, bool mirrored = false) {
    // An unknown name, or an image that fails to load, draws nothing, so the scene still builds
    // from an incomplete set of art.
    const Sprite* s = find(sprites, name);
    if (!s) return;
    int w, h;
    pixelSize(o, *s, w, h);
    SDL_Surface* img = rasterise(o, *s, w, h);
    if (!img) return;
    if (mirrored) {
        // Converting to a 32-bit format makes each pixel one Uint32, which lets a row be mirrored
        // by reversing it.
        SDL_Surface* flipped = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_LockSurface(flipped);
        for (int y = 0; y < flipped->h; ++y) {
            // The pitch is in bytes and may exceed the row's pixels, so the row start is found
            // through a byte pointer.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(flipped->pixels) + y * flipped->pitch);
            std::reverse(row, row + flipped->w);
        }
        SDL_UnlockSurface(flipped);
        SDL_FreeSurface(img);
        img = flipped;
    }
    // Mirroring moves the pivot too: 0.3 from the left becomes 0.7. The coordinates are units from
    // the sheet's bottom-left corner.
    int px = static_cast<int>(xUnits * o.pixelsPerUnit - (mirrored ? 1 - s->pivotX : s->pivotX) * img->w);
    // Turns height above the bottom into a top edge. At 96 px per unit the sheet is 1056 px high,
    // so a one-unit tile at y = 2 with its pivot at the bottom starts at 1056 - 192 - 96 = 768.
    int py = static_cast<int>(sheet->h - yUnits * o.pixelsPerUnit - (1 - s->pivotY) * img->h);
    SDL_Rect dst{px, py, img->w, img->h};
    SDL_BlitSurface(img, nullptr, sheet, &dst);
    SDL_FreeSurface(img);
}

// A small hand-laid level using whatever sprites exist, to judge joins, scale and contrast together.
SDL_Surface* buildScene(const Options& o, const std::vector<Sprite>& sprites) {
    const int ppu = o.pixelsPerUnit;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSceneWidthUnits * ppu, kSceneHeightUnits * ppu, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    // The flat blue remains as the sky if bg_sky is missing or does not load.
    fillRect(sheet, 0, 0, sheet->w, sheet->h, 0x8FD8FF);
    if (const Sprite* sky = find(sprites, "bg_sky")) {
        SDL_RWops* rw = SDL_RWFromFile((o.artDir + "/" + sky->file).c_str(), "rb");
        if (rw) {
            if (SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, sheet->w, sheet->h)) {
                SDL_Rect dst{0, 0, sheet->w, sheet->h};
                // Scaled to the full sheet, because the loaded image may not come out at exactly
                // the size asked for.
                SDL_BlitScaled(img, nullptr, sheet, &dst);
                SDL_FreeSurface(img);
            }
            SDL_RWclose(rw);
        }
    }
    // Drawing order is depth order from here on: later sprites cover earlier ones, so the backdrop
    // comes first, then tiles, scenery, items, characters and the HUD.
    for (float x = 0; x < kSceneWidthUnits; x += 20) place(sheet, o, sprites, "bg_hills_far", x, 1.5f);
    place(sheet, o, sprites, "bg_cloud_0", 3, 8.5f);
    place(sheet, o, sprites, "bg_cloud_1", 10, 9.2f);
    place(sheet, o, sprites, "bg_cloud_2", 16, 8.0f);
    for (float x = 0; x < kSceneWidthUnits; x += 20) place(sheet, o, sprites, "bg_bushes", x, 1.2f);

    // Takes the cell's lower-left corner. The half unit is there because a tile's pivot is its
    // bottom centre.
    auto tile = [&](const std::string& n, int x, int y) { place(sheet, o, sprites, n, x + 0.5f, static_cast<float>(y)); };
    // Left ground, columns 0 to 8. Its top tiles fill y 2 to 3, so whatever stands on it is placed
    // at y = 3.
    for (int x = 0; x < 9; ++x) {
        tile(x == 0 ? "ground_top_left" : x == 8 ? "ground_top_right" : "ground_top", x, 2);
        tile(x == 0 ? "ground_left" : x == 8 ? "ground_right" : "ground_mid", x, 1);
        tile(x == 0 ? "ground_left" : x == 8 ? "ground_right" : "ground_mid", x, 0);
    }
    // Right ground, columns 11 to 19, with its surface at y = 2. The raised part from column 17 on
    // has its surface at y = 4, and the spikes sit in the gap at columns 9 and 10.
    for (int x = 11; x < 20; ++x) {
        tile(x == 11 ? "ground_top_left" : x == 17 ? "ground_inner_top_left" : x > 17 ? "ground_mid" : "ground_top", x, 1);
        tile(x == 11 ? "ground_left" : "ground_mid", x, 0);
    }
    tile("ground_left", 17, 2);
    tile("ground_top_left", 17, 3);
    for (int x = 18; x < 20; ++x) {
        tile("ground_top", x, 3);
        tile("ground_mid", x, 2);
    }
    tile("ground_single", 9, 5);
    tile("stone_top_left", 14, 5);
    tile("stone_top_right", 15, 5);
    tile("stone_bottom_left", 14, 4);
    tile("stone_bottom_right", 15, 4);
    for (int x = 4; x < 8; ++x) tile(x == 4 ? "ground_platform_left" : x == 7 ? "ground_platform_right" : "ground_platform_mid", x, 6);
    for (int y = 4; y < 8; ++y) tile(y == 7 ? "stone_pillar_top" : y == 4 ? "stone_pillar_bottom" : "stone_pillar_mid", 19, y);

    place(sheet, o, sprites, "tree", 1.5f, 3);
    place(sheet, o, sprites, "bush", 6.2f, 3);
    place(sheet, o, sprites, "flower", 3.2f, 3);
    place(sheet, o, sprites, "flower", 3.7f, 3);
    place(sheet, o, sprites, "rock", 13.2f, 2);
    place(sheet, o, sprites, "sign_arrow", 7.5f, 3);
    place(sheet, o, sprites, "checkpoint_up", 12.5f, 2);
    place(sheet, o, sprites, "goal", 18.3f, 4);
    place(sheet, o, sprites, "spikes", 9.5f, 0);
    place(sheet, o, sprites, "spikes", 10.5f, 0);
    place(sheet, o, sprites, "platform_moving_2", 17, 6.25f);

    for (int i = 0; i < 4; ++i) place(sheet, o, sprites, "coin_" + std::to_string(i), 4.5f + i, 7.3f);
    place(sheet, o, sprites, "star", 9.5f, 6.6f);
    place(sheet, o, sprites, "question_block_0", 10.5f, 5.5f);
    place(sheet, o, sprites, "brick", 11.5f, 5.5f);
    place(sheet, o, sprites, "question_block_used", 12.5f, 5.5f);
    place(sheet, o, sprites, "heart", 14.5f, 6.5f);
    place(sheet, o, sprites, "item_boot", 15.5f, 6.5f);

    place(sheet, o, sprites, "hero_run_1", 2.5f, 3);
    // Placed on the same spot as the hero so that it overlays him; the shield below does likewise.
    // Both must follow the hero sprite they cover.
    place(sheet, o, sprites, "hero_boots_run_1", 2.5f, 3);
    place(sheet, o, sprites, "bullet", 3.6f, 3.45f);
    place(sheet, o, sprites, "hero_jump_0", 8.5f, 4.4f);
    place(sheet, o, sprites, "hero_shield_0", 8.5f, 4.4f);
    place(sheet, o, sprites, "hero_cling_0", 16.55f, 2.6f);
    place(sheet, o, sprites, "mushroom_walk_0", 5, 3, true);
    place(sheet, o, sprites, "bule_mushroom_walk_1", 13.8f, 2, true);
    place(sheet, o, sprites, "roller_walk_0", 15, 2);
    place(sheet, o, sprites, "roller_roll_1", 19, 4);
    place(sheet, o, sprites, "ball_monster_move_0", 11.9f, 7.6f);

    // The HUD at the size a 1920 x 1080 layout gives it on this sheet.
    const float ui = static_cast<float>(sheet->w) / kUiLayoutWidthPx / o.uiScale;
    Options uo = o;
    uo.uiScale = o.uiScale * ui;
    auto hud = [&](const std::string& n, float xPx, float yPx) {
        // Layout positions count down from the top, while place counts up in world units, hence
        // the flip and the division by ppu. The layout's bottom edge therefore lies on the sheet's
        // bottom edge.
        place(sheet, uo, sprites, n, xPx * ui * o.uiScale / ppu, (kUiLayoutHeightPx - yPx) * ui * o.uiScale / ppu);
    };
    hud("hud_heart_full", 70, 90);
    hud("hud_heart_full", 160, 90);
    hud("hud_heart_empty", 250, 90);
    hud("hud_counter", 480, 92);
    hud("icon_coin", 400, 90);
    hud("hud_counter", 800, 92);
    hud("icon_bullet", 720, 90);
    hud("hud_star_full", 1000, 90);
    hud("hud_star_empty", 1080, 90);
    hud("btn_pause", 1830, 110);
    hud("btn_left", 140, 950);
    hud("btn_right", 380, 950);
    hud("btn_fire", 1540, 950);
    hud("btn_jump", 1780, 950);
    for (int i = 0; i < 4; ++i) {
        // The frame goes first so that the icon lies on top of it. The four slots are 165 layout
        // px apart.
        hud("item_frame", 1180.0f + i * 165, 760);
        hud("icon_item" + std::to_string(i + 1), 1180.0f + i * 165, 750);
    }
    return sheet;
}

bool wanted(const Options& o, const Sprite& s) {
    if (o.only.empty()) return true;
    for (const auto& p : o.only) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Matching the file as well lets a folder be picked. Only the contact sheet is
        // filtered; the checks and the scene use all sprites.
        if (s.name.rfind(p, 0) == 0 || s.file.rfind(p, 0) == 0) return true;
    }
    return false;
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 for unreadable art data, a failed save or, with --check, any
// problem found, and 0 otherwise. Without --check, problems are printed but the image is still
// made.
int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) return 2;
    std::vector<Sprite> sprites;
    std::set<std::string> palette;
    if (!loadManifest(o, sprites, palette)) return 1;

    int problemCount = 0;
    for (const auto& s : sprites) {
        // Tiles of one tileset share a file, so a fault in that file is reported and counted once
        // for each of them.
        auto text = readFile(o.artDir + "/" + s.file);
        if (!text) {
            std::printf("%s: missing file %s\n", s.name.c_str(), s.file.c_str());
            ++problemCount;
            continue;
        }
        auto problems = checkSvg(*text, palette);
        if (auto aspect = checkAspect(*text, s)) problems.push_back(*aspect);
        for (const auto& p : problems) std::printf("%s: %s\n", s.name.c_str(), p.c_str());
        problemCount += static_cast<int>(problems.size());
    }
    std::printf("%zu sprites, %d problems\n", sprites.size(), problemCount);
    // Returns before SDL is started, so a check needs no SDL setup and writes no image.
    if (o.checkOnly) return problemCount ? 1 : 0;

    // No subsystem is requested, as drawing into surfaces in memory needs neither a window nor a
    // display.
    if (SDL_Init(0) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* sheet = nullptr;
    if (o.scene) {
        sheet = buildScene(o, sprites);
    } else {
        // Holds a pointer into sprites, which must not grow while cells exist, and owns img until
        // the drawing loop frees it.
        struct Cell {
            const Sprite* sprite;
            SDL_Surface* img;
            SDL_Rect box;
        };
        std::vector<Cell> cells;
        // Layout runs before drawing, since the sheet can be created only once its final size is
        // known. x and y mark the next free spot, and rowHeight is the tallest cell of the current
        // row.
        int x = kCellPaddingPx, y = kCellPaddingPx, rowHeight = 0, sheetWidth = 0;
        std::string lastFolder;
        for (const auto& s : sprites) {
            if (!wanted(o, s)) continue;
            int w, h;
            pixelSize(o, s, w, h);
            SDL_Surface* img = rasterise(o, s, w, h);
            if (!img) {
                std::printf("%s: does not rasterise: %s\n", s.name.c_str(), IMG_GetError());
                continue;
            }
            std::string folder = s.file.substr(0, s.file.find('/'));
            // The wider of image and label sets the step, so long names under small sprites do not
            // run into each other.
            int cellW = std::max(img->w, textWidth(s.name)) + kCellPaddingPx;
            int cellH = img->h + kLabelHeightPx + kCellPaddingPx;
            bool newFolder = !lastFolder.empty() && folder != lastFolder;
            // The test on x keeps a sprite wider than the sheet limit from leaving an empty row:
            // at the start of a row it is placed anyway, and the sheet grows to fit.
            if ((x + cellW > kSheetMaxWidthPx && x > kCellPaddingPx) || newFolder) {
                x = kCellPaddingPx;
                // A new top-level folder also gets 30 px of extra space above it.
                y += rowHeight + (newFolder ? 3 * kCellPaddingPx : 0);
                rowHeight = 0;
            }
            lastFolder = folder;
            cells.push_back({&s, img, SDL_Rect{x, y, img->w, img->h}});
            x += cellW;
            rowHeight = std::max(rowHeight, cellH);
            // By now x includes the cell's padding, so the right margin is part of the width.
            sheetWidth = std::max(sheetWidth, x);
        }
        int sheetHeight = y + rowHeight + kCellPaddingPx;
        // The minimum of 64 gives a valid surface even when --only matches nothing.
        sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(sheetWidth, 64), std::max(sheetHeight, 64), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
        fillRect(sheet, 0, 0, sheet->w, sheet->h, 0xFFFFFF);
        for (auto& c : cells) {
            drawBackdrop(sheet, c.box, o.background);
            SDL_BlitSurface(c.img, nullptr, sheet, &c.box);
            // Pivot marker: the point the game places at the object's position.
            int px = c.box.x + static_cast<int>(c.sprite->pivotX * c.box.w);
            // The pivot counts up from the bottom while the sheet counts down: on a 64 px box,
            // pivot y 0.25 lands 16 px above the lower edge.
            int py = c.box.y + c.box.h - static_cast<int>(c.sprite->pivotY * c.box.h);
            fillRect(sheet, px - 4, py - 1, 9, 2, 0xFF00FF);
            fillRect(sheet, px - 1, py - 4, 2, 9, 0xFF00FF);
            drawText(sheet, c.box.x, c.box.y + c.box.h + 3, c.sprite->name, 0x202020);
            SDL_FreeSurface(c.img);
        }
    }
    if (o.crop.w > 0 && o.crop.h > 0) {
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, o.crop.w, o.crop.h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Copies pixels as they are instead of blending them onto the empty surface. Parts of the
        // crop that lie outside the sheet stay transparent, and the output keeps the requested
        // size.
        SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(sheet, &o.crop, part, nullptr);
        SDL_FreeSurface(sheet);
        sheet = part;
    }
    // Both branches arrive here with one surface in sheet, whether cropped or not, so it is saved
    // and freed in one place.
    int rc = IMG_SavePNG(sheet, o.out.c_str());
    if (rc != 0) std::fprintf(stderr, "cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
    else std::printf("wrote %s (%dx%d)\n", o.out.c_str(), sheet->w, sheet->h);
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return rc == 0 ? 0 : 1;
}
