#pragma once
#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/Surface.h"
#include "platform/render/Texture.h"

namespace eng {

class RenderDevice;

// Textures made from image files (SVG rasterised at exactly the requested pixel size, PNG resampled
// to it), one per (path, width, height, mirrored). Memory is bounded: beyond the budget the least
// recently used entries are dropped (holders of a shared_ptr keep theirs alive). A file that cannot
// be loaded is logged once and answered with a magenta placeholder.
class TextureCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(48) << 20;

    // The device must outlive the cache.
    explicit TextureCache(RenderDevice& device, size_t budgetBytes = kDefaultBudgetBytes);

    // Packed RGBA8 (0xRRGGBBAA) of an untinted texture.
    static constexpr uint32_t kNoTint = 0xFFFFFFFFu;

    // Texture of the file at pixelWidth x pixelHeight. A size of 0 takes the file's own size, or keeps
    // its aspect if the other side is given. mirrored gives the left-right flipped variant (made once);
    // tint (0xRRGGBBAA) bakes a colour multiply into the pixels, so drawing it needs no modulation.
    TexturePtr get(const std::string& path, int pixelWidth = 0, int pixelHeight = 0, bool mirrored = false,
                   uint32_t tint = kNoTint);
    // One part of an image drawn at sheetWidth x sheetHeight (a tile of a tileset), as a texture of its
    // own: region in pixels of that size. Cut tiles blit fast; a region of a big run-length encoded
    // sheet would be decoded from the sheet's top on every draw. The sheet is rasterised once for all
    // its tiles at one size. Regions reaching outside the sheet are clipped (at least 1 x 1 px).
    TexturePtr getRegion(const std::string& path, int sheetWidth, int sheetHeight, SDL_Rect region, bool mirrored = false);
    // Largest side of a rasterised sprite texture, in pixels (a 4K screen is 3840 wide).
    static constexpr int kMaxTextureSidePx = 4096;

    // Texture for a sprite worldWidth x worldHeight units large at pixelsPerUnit, at most
    // kMaxTextureSidePx on a side; a new pixel scale (window resize) yields a freshly rasterised texture.
    TexturePtr getForWorldSize(const std::string& path, float worldWidth, float worldHeight, float pixelsPerUnit,
                               bool mirrored = false);

    // Bytes of texture memory held by the cache (4 per pixel).
    size_t bytesUsed() const { return bytes_; }
    size_t budgetBytes() const { return budget_; }
    // Sets the budget and evicts down to it at once.
    void setBudgetBytes(size_t bytes);
    // Number of cached textures.
    size_t size() const { return entries_.size(); }
    // Number of textures created from files so far (placeholders included); a cache hit adds none.
    size_t loadCount() const { return loads_; }
    // Drops every texture and the remembered file contents; failed files are logged again afterwards.
    void clear();

    // Lets SVG textures be remade off the game thread (a window's cache; screenshots and tests stay
    // synchronous, so they draw the same every run).
    void enableBackgroundRasterising();
    // The texture if it is made; otherwise starts making it in the background and answers null
    // until a later pump() has it (without background rasterising, or for a non-SVG file: get()).
    // For a texture remade at a new size while the old one can still be drawn scaled.
    TexturePtr getWhenReady(const std::string& path, int pixelWidth, int pixelHeight, bool mirrored = false,
                            uint32_t tint = kNoTint);
    // Whether the sheet drawn at sheetWidth x sheetHeight can be cut by getRegion at once; if not,
    // it starts rasterising it in the background (always true without background rasterising).
    bool sheetReady(const std::string& path, int sheetWidth, int sheetHeight);
    // Game thread, once a frame: turns what the background finished into textures.
    void pump();
    ~TextureCache();

private:
    // Paths are interned so a lookup builds no string: a steady frame allocates nothing.
    struct Key {
        uint32_t path;
        int width, height;
        bool mirrored;
        uint32_t tint;
        int rx = 0, ry = 0, rw = 0, rh = 0;  // region of the image; rw == 0: all of it
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TexturePtr texture;
        std::list<Key>::iterator lru;
    };

    TexturePtr lookup(const Key& key);
    Surface rasterise(uint32_t pathId, int w, int h, std::string& error);
    TexturePtr load(const Key& key);
    uint32_t pathId(const std::string& path);
    TexturePtr placeholder(const Key& key, const std::string& reason);
    const std::vector<char>* fileBytes(const std::string& path);
    void evictToBudget();

    RenderDevice& device_;
    size_t budget_;
    size_t bytes_ = 0;
    size_t loads_ = 0;
    std::list<Key> lru_;  // front = most recently used
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<std::string, std::vector<char>> files_;  // SVG sources, so a resize does not touch the disk
    std::unordered_map<std::string, uint32_t> pathIds_;
    std::vector<std::string> paths_;
    // The sheet last cut into tiles, kept while its tiles are being made.
    uint32_t sheetPath_ = UINT32_MAX;
    int sheetW_ = 0, sheetH_ = 0;
    std::unique_ptr<Surface> sheet_;
    std::unordered_set<std::string> reported_;

    class Background;
    std::unique_ptr<Background> background_;
    std::unordered_set<Key, KeyHash> pending_;          // textures and sheets being made in the background
    std::unordered_map<Key, Surface, KeyHash> readySheets_;  // sheets made in the background, not yet cut
    uint64_t generation_ = 0;                          // results of an older generation (before clear) are dropped
};

}  // namespace eng
