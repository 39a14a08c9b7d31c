/*
 * Turns image files into textures on demand and keeps them in a least-recently-used cache bounded
 * by a byte budget. The synchronous getters build a Key and pass it to lookup, which answers from
 * entries_ or has load rasterise, cut, flip, tint and upload the image, with a checkered
 * placeholder on failure. With background rasterising on, getWhenReady and sheetReady queue SVG
 * jobs for one worker thread, and pump must run regularly to collect them. The worker handles only
 * pixels and its own copies, so the cache's containers and texture creation stay on the calling
 * thread and need no lock.
 */
#include "platform/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Surface.h"

namespace eng {
namespace {
constexpr int kPlaceholderSidePx = 32;
constexpr int kPlaceholderCheckerPx = 8;
constexpr int kMaxTextureSidePx = 8192;
constexpr Pixel kPlaceholderMagenta{255, 0, 255, 255};
constexpr Pixel kPlaceholderDark{96, 0, 96, 255};

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Requested size for an image whose own size is (nw, nh): zeros mean "own size" / "keep aspect".
void resolveSize(int nw, int nh, int& w, int& h) {
    if (w <= 0 && h <= 0) {
        w = nw;
        h = nh;
    } else if (w <= 0) {
        // A 200 x 100 image asked for at height 50 gets width 200 * 50 / 100 = 100. The lower
        // bound of 1 keeps a very thin image from rounding to no width at all.
        w = std::max(1, static_cast<int>(std::lround(double(nw) * h / std::max(1, nh))));
    } else if (h <= 0) {
        h = std::max(1, static_cast<int>(std::lround(double(nh) * w / std::max(1, nw))));
    }
}

// The SVG loaders take no "free the stream" flag, so the stream is closed here.
Surface loadSvg(const std::vector<char>& bytes, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return {};
    Surface s(w > 0 || h > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return s;
}

// Both sides must be positive. A square drawing asked for at 64 x 32 first comes back as 32 x 32;
// its width falls short, so it is drawn again 64 wide, giving 64 x 64, and squashed to 64 x 32. At
// 32 x 64 the width already fits, so the height drives the second pass. If that pass fails, the
// first result is stretched instead.
Surface rasteriseSvg(const std::vector<char>& bytes, int w, int h) {
    auto raster = [&](int rw, int rh) { return loadSvg(bytes, rw, rh); };
    Surface s = raster(w, h);
    if (!s || (s.width() == w && s.height() == h)) return s;
    // The rasteriser keeps the drawing's aspect and fits inside w x h. For a different aspect, draw at the
    // scale that covers both sides and resample the longer side down, so the result is exactly w x h.
    Surface cover = s.width() >= w ? raster(0, h) : raster(w, 0);
    if (!cover) cover = std::move(s);
    return cover.stretched(w, h);
}
}  // namespace

size_t TextureCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint32_t>()(k.path);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.width));
    mix(static_cast<size_t>(k.height));
    mix(k.mirrored ? 1 : 0);
    mix(k.tint);
    mix(static_cast<size_t>(k.rx) << 32 | static_cast<size_t>(k.ry));
    mix(static_cast<size_t>(k.rw) << 32 | static_cast<size_t>(k.rh));
    return h;
}

TextureCache::TextureCache(RenderDevice& device, size_t budgetBytes) : device_(device), budget_(budgetBytes) {
    IMG_Init(IMG_INIT_PNG);
}

// The id is the path's index in paths_, so the two containers must grow together. clear() leaves
// both alone, which keeps the ids in existing keys valid.
uint32_t TextureCache::pathId(const std::string& path) {
    auto id = pathIds_.find(path);
    if (id == pathIds_.end()) {
        id = pathIds_.emplace(path, static_cast<uint32_t>(paths_.size())).first;
        paths_.push_back(path);
    }
    return id->second;
}

// Clamping before the key is built makes all sizes past the cap share one entry, and turns a
// negative side into 0, the file's own size or aspect.
TexturePtr TextureCache::get(const std::string& path, int pixelWidth, int pixelHeight, bool mirrored, uint32_t tint) {
    return lookup(Key{pathId(path), std::clamp(pixelWidth, 0, kMaxTextureSidePx), std::clamp(pixelHeight, 0, kMaxTextureSidePx),
                      mirrored, tint});
}

// The origin is clamped first so that at least one pixel remains for the size. On a sheet 128
// wide, x 120 with width 32 becomes 120 and 8, and x 200 becomes 127 and 1. The resulting rw of at
// least 1 is what tells load and placeholder that the key names a region.
TexturePtr TextureCache::getRegion(const std::string& path, int sheetWidth, int sheetHeight, SDL_Rect region, bool mirrored) {
    Key key{pathId(path), std::clamp(sheetWidth, 1, kMaxTextureSidePx), std::clamp(sheetHeight, 1, kMaxTextureSidePx), mirrored,
            kNoTint};
    key.rx = std::clamp(region.x, 0, key.width - 1);
    key.ry = std::clamp(region.y, 0, key.height - 1);
    key.rw = std::clamp(region.w, 1, key.width - key.rx);
    key.rh = std::clamp(region.h, 1, key.height - key.ry);
    return lookup(key);
}

TexturePtr TextureCache::lookup(const Key& key) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the node itself, so the iterator stored in the entry stays valid and a
        // hit allocates nothing.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.texture;
    }
    TexturePtr tex = load(key);
    // Placeholders are cached like any texture, so a bad file is not retried on every draw. Null
    // means even the placeholder could not be made; nothing is stored and the next call tries
    // again.
    if (!tex) return nullptr;
    ++loads_;
    lru_.push_front(key);
    entries_.emplace(key, Entry{tex, lru_.begin()});
    bytes_ += tex->bytes();
    evictToBudget();
    return tex;
}

TexturePtr TextureCache::getForWorldSize(const std::string& path, float worldWidth, float worldHeight, float pixelsPerUnit,
                                         bool mirrored) {
    // Bounded in float before the conversion: a huge sprite or pixel scale would otherwise ask the
    // rasteriser for gigabytes (or overflow the int). Past the cap the texture is stretched to size.
    auto pixels = [](float units, float ppu) {
        const float px = units * ppu;
        // 1.5 units at 64 pixels per unit give 96. Tiny, negative or non-finite products become 1,
        // not 0, because get() reads 0 as the file's own size.
        return std::isfinite(px) ? std::clamp(static_cast<int>(std::lround(std::min(px, 1e9f))), 1, kMaxTextureSidePx) : 1;
    };
    return get(path, pixels(worldWidth, pixelsPerUnit), pixels(worldHeight, pixelsPerUnit), mirrored);
}

void TextureCache::setBudgetBytes(size_t bytes) {
    budget_ = bytes;
    evictToBudget();
}

// Raising the generation makes pump discard jobs still in the worker, and emptying pending_ lets
// the same keys be queued again at once. The containers and bytes_ must be reset together, since
// eviction relies on them agreeing.
void TextureCache::clear() {
    ++generation_;
    pending_.clear();
    readySheets_.clear();
    sheet_.reset();
    sheetPath_ = UINT32_MAX;
    entries_.clear();
    lru_.clear();
    files_.clear();
    reported_.clear();
    bytes_ = 0;
}

void TextureCache::evictToBudget() {
    // The entry just used stays even if it alone exceeds the budget: the caller is about to draw it.
    while (bytes_ > budget_ && lru_.size() > 1) {
        // Every key in lru_ has exactly one entry, so this find cannot miss. The size is read
        // before the erase, which may free the texture.
        auto it = entries_.find(lru_.back());
        bytes_ -= it->second.texture->bytes();
        entries_.erase(it);
        lru_.pop_back();
    }
}

// The pointer stays good while other files are added, since the map does not move its elements,
// but clear() invalidates it. A file that cannot be opened is not remembered, so a later call
// tries the disk again.
const std::vector<char>* TextureCache::fileBytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return &files_.emplace(path, std::move(bytes)).first->second;
}

Surface TextureCache::rasterise(uint32_t pathId, int w, int h, std::string& error) {
    const std::string& path = paths_[pathId];
    Surface img;
    if (isSvg(path)) {
        const std::vector<char>* bytes = fileBytes(path);
        if (!bytes) {
            error = "file not found";
            return {};
        }
        if (w <= 0 || h <= 0) {
            Surface natural = loadSvg(*bytes, 0, 0);
            if (!natural) {
                error = SDL_GetError();
                return {};
            }
            resolveSize(natural.width(), natural.height(), w, h);
        }
        // Checked after the size is resolved, because a missing side can grow past the cap: height
        // 4000 on a 2:1 drawing gives width 8000.
        if (w > kMaxTextureSidePx || h > kMaxTextureSidePx) {
            error = "requested size too large";
            return {};
        }
        img = rasteriseSvg(*bytes, w, h);
    } else {
        Surface natural(IMG_Load(path.c_str()));
        if (!natural) {
            error = SDL_GetError();
            return {};
        }
        resolveSize(natural.width(), natural.height(), w, h);
        if (w > kMaxTextureSidePx || h > kMaxTextureSidePx) {
            error = "requested size too large";
            return {};
        }
        // Resampled once here so drawing is a 1:1 copy, the cheap path of the software renderer.
        img = (w == natural.width() && h == natural.height()) ? std::move(natural) : natural.stretched(w, h);
    }
    if (!img) error = SDL_GetError();
    return img;
}

TexturePtr TextureCache::load(const Key& key) {
    std::string error;
    Surface img;
    if (key.rw > 0) {
        // Only one sheet is held, so cutting tiles sheet by sheet rasterises each once, while
        // alternating between two sheets redraws them on every miss.
        if (!sheet_ || sheetPath_ != key.path || sheetW_ != key.width || sheetH_ != key.height) {
            // Must match the key built in sheetReady. The region origin of -1 keeps a sheet
            // distinct from a whole-image texture of the same size in pending_. Sheets are stored
            // unflipped and untinted, since regions are measured on the plain image and each tile
            // is flipped after cutting.
            const Key sheetKey{key.path, key.width, key.height, false, kNoTint, -1, -1, 0, 0};
            auto ready = readySheets_.find(sheetKey);
            Surface sheet = ready != readySheets_.end() ? std::move(ready->second) : rasterise(key.path, key.width, key.height, error);
            if (ready != readySheets_.end()) readySheets_.erase(ready);
            if (!sheet) return placeholder(key, error);
            sheet_ = std::make_unique<Surface>(std::move(sheet));
            sheetPath_ = key.path;
            sheetW_ = key.width;
            sheetH_ = key.height;
        }
        img = sheet_->cropped({key.rx, key.ry, key.rw, key.rh});
    } else {
        img = rasterise(key.path, key.width, key.height, error);
    }
    if (!img) return placeholder(key, error.empty() ? SDL_GetError() : error);
    if (key.mirrored) img = img.mirrored();
    // Red sits in the top byte: 0xFF8000FF unpacks to 255, 128, 0, 255.
    if (key.tint != kNoTint)
        img = img.tinted({Uint8(key.tint >> 24), Uint8(key.tint >> 16), Uint8(key.tint >> 8), Uint8(key.tint)});
    TexturePtr tex = device_.createTexture(img, key.mirrored);
    return tex ? tex : placeholder(key, "texture creation failed");
}

TexturePtr TextureCache::placeholder(const Key& key, const std::string& reason) {
    const std::string& path = paths_[key.path];
    if (reported_.insert(path).second) log::warn("texture: cannot load '", path, "': ", reason);
    const int kw = key.rw > 0 ? key.rw : key.width, kh = key.rw > 0 ? key.rh : key.height;
    // A region uses its own size. Otherwise 0 x 0 gives 32 x 32, 64 x 0 gives 64 x 64, and 0 x 50
    // gives 32 x 50.
    const int w = std::clamp(kw > 0 ? kw : kPlaceholderSidePx, 1, kMaxTextureSidePx);
    const int h = std::clamp(kh > 0 ? kh : (kw > 0 ? kw : kPlaceholderSidePx), 1, kMaxTextureSidePx);
    // A magenta checker nobody mistakes for art, at the size the sprite expected so layout stays intact.
    Surface s = Surface::filled(w, h, kPlaceholderMagenta);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((x / kPlaceholderCheckerPx) + (y / kPlaceholderCheckerPx)) % 2 == 1) s.setPixel(x, y, kPlaceholderDark);
    return device_.createTexture(s, key.mirrored, true);
}

}  // namespace eng

namespace eng {

// One worker thread that rasterises SVG sources; the game thread turns its results into textures.
class TextureCache::Background {
public:
    struct Job {
        Key key;
        uint64_t generation;
        std::vector<char> svg;
        bool sheet;
    };
    struct Done {
        Key key;
        uint64_t generation;
        bool sheet;
        Surface image;
    };
    Background() : thread_([this] { run(); }) {}
    // Setting the flag under the lock keeps the worker from missing the wake-up between testing
    // its condition and going to sleep. A job in progress is finished first; queued ones are
    // dropped.
    ~Background() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void submit(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    std::vector<Done> takeFinished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(done_, {});
    }

private:
    void run() {
        while (true) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, so submit and takeFinished never wait for a drawing. A failed
            // image is still handed back, because pump needs it to clear the pending key.
            Surface img = rasteriseSvg(job.svg, job.key.width, job.key.height);
            if (img && !job.sheet) {
                if (job.key.mirrored) img = img.mirrored();
                if (job.key.tint != kNoTint)
                    img = img.tinted({Uint8(job.key.tint >> 24), Uint8(job.key.tint >> 16), Uint8(job.key.tint >> 8),
                                      Uint8(job.key.tint)});
            }
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(Done{job.key, job.generation, job.sheet, std::move(img)});
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool stop_ = false;
    // Declared last so the mutex, queues and flag exist before the thread starts using them.
    std::thread thread_;
};

// Defined here because destroying background_ needs the complete Background type, which the header
// only declares.
TextureCache::~TextureCache() = default;

void TextureCache::enableBackgroundRasterising() {
    if (!background_) background_ = std::make_unique<Background>();
}

TexturePtr TextureCache::getWhenReady(const std::string& path, int pixelWidth, int pixelHeight, bool mirrored,
                                      uint32_t tint) {
    const Key key{pathId(path), std::max(0, pixelWidth), std::max(0, pixelHeight), mirrored, tint};
    if (auto it = entries_.find(key); it != entries_.end()) return lookup(key);
    // A side of 0 needs the file's own size first, so such requests take the synchronous path.
    if (!background_ || key.width <= 0 || key.height <= 0 || key.width > kMaxTextureSidePx ||
        key.height > kMaxTextureSidePx || !isSvg(path))
        return lookup(key);
    if (pending_.count(key)) return nullptr;
    const std::vector<char>* bytes = fileBytes(path);
    if (!bytes) return lookup(key);  // logged and answered with the placeholder
    pending_.insert(key);
    background_->submit(Background::Job{key, generation_, *bytes, false});
    return nullptr;
}

bool TextureCache::sheetReady(const std::string& path, int sheetWidth, int sheetHeight) {
    if (!background_ || !isSvg(path)) return true;
    const Key key{pathId(path), std::max(1, sheetWidth), std::max(1, sheetHeight), false, kNoTint, -1, -1, 0, 0};
    if (sheet_ && sheetPath_ == key.path && sheetW_ == key.width && sheetH_ == key.height) return true;
    if (readySheets_.count(key)) return true;
    if (pending_.count(key)) return false;
    const std::vector<char>* bytes = fileBytes(path);
    if (!bytes) return true;  // getRegion logs it and draws the placeholder
    pending_.insert(key);
    background_->submit(Background::Job{key, generation_, *bytes, true});
    return false;
}

void TextureCache::pump() {
    if (!background_) return;
    for (Background::Done& d : background_->takeFinished()) {
        // Tested before pending_ is touched: after clear() the same key may be queued again, and a
        // stale result must not unmark the newer job.
        if (d.generation != generation_) continue;
        pending_.erase(d.key);
        if (d.sheet) {
            if (d.image) readySheets_[d.key] = std::move(d.image);
            continue;
        }
        // A synchronous get() may have made this texture meanwhile; adding it again would leave a
        // second lru_ node and count its bytes twice.
        if (!d.image || entries_.count(d.key)) continue;
        TexturePtr tex = device_.createTexture(d.image, d.key.mirrored);
        if (!tex) continue;
        ++loads_;
        lru_.push_front(d.key);
        entries_.emplace(d.key, Entry{tex, lru_.begin()});
        bytes_ += tex->bytes();
        evictToBudget();
    }
}

}  // namespace eng
