/*
 * Finds the font file once, then opens it per size and outline on request. The path is resolved
 * lazily by the first font or fontPath call and remembered, even when nothing was found. Open
 * faces sit in a list ordered by use, which font searches before it opens anything. Changing the
 * file closes them all, lifts the failure flag and advances the generation.
 */
#include "platform/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace eng {
namespace {
// A character every Chinese font has: a match without it is a Latin fallback, no use for the game's texts.
constexpr FcChar32 kProbeHanzi = 0x4E16;  // 世

// Starts SDL_ttf on first need; a failed start is tried again on the next call.
bool ttfReady() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log::error("ui: cannot start the font renderer: ", TTF_GetError());
        return false;
    }
    return true;
}

std::string fileOf(FcPattern* p) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) == FcResultMatch && file) return reinterpret_cast<const char*>(file);
    return {};
}

bool hasHanzi(FcPattern* p) {
    FcCharSet* cs = nullptr;
    return FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch && cs && FcCharSetHasChar(cs, kProbeHanzi);
}
}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() { closeAll(); }

void FontLibrary::closeAll() {
    // The singleton dies at program exit, when SDL_ttf may already be shut down; closing a face
    // then is invalid, so the handles are just dropped.
    if (TTF_WasInit())
        for (auto& f : faces_) TTF_CloseFont(f.font);
    faces_.clear();
}

void FontLibrary::setFontPath(const std::string& path) {
    // Without an earlier resolution there is no file to compare with, so the generation advances
    // regardless. The old path is copied because fontPath overwrites resolved_.
    const bool had = resolvedOnce_;
    const std::string before = resolved_;
    setting_ = path;
    resolvedOnce_ = false;
    // Resolve again now (the environment may have changed too); the same file keeps its open faces.
    if (had && fontPath() == before) return;
    closeAll();
    failedOpen_ = false;
    ++generation_;
}

const std::string& FontLibrary::fontPath() {
    if (resolvedOnce_) return resolved_;
    // Set before the search so that an empty result counts as well: the search and its error are
    // not repeated until setFontPath.
    resolvedOnce_ = true;
    if (!setting_.empty()) {
        resolved_ = setting_;
    } else if (const char* env = std::getenv("PIMBO_FONT"); env && *env) {
        resolved_ = env;
    } else {
        resolved_ = findCjkFont();
        if (resolved_.empty()) log::error("ui: no font with Chinese characters found (install fonts-wqy-microhei or set PIMBO_FONT)");
    }
    if (!resolved_.empty()) log::debug("ui: font ", resolved_);
    return resolved_;
}

std::string FontLibrary::findCjkFont() {
    if (!FcInit()) return {};
    std::string found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pat) return {};
    // FcFontMatch and FcFontSort expect a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
        // The file name belongs to the pattern, so fileOf copies it into a string before the
        // pattern is destroyed.
        if (hasHanzi(m)) found = fileOf(m);
        FcPatternDestroy(m);
    }
    if (found.empty()) {
        // The best match may be a Latin face when the Chinese one has an unusual family; take the
        // first installed face that has the glyphs.
        if (FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &res)) {
            // The set is sorted by closeness to the pattern; a face with the glyph but no file
            // name leaves found empty and the loop goes on.
            for (int i = 0; i < set->nfont && found.empty(); ++i)
                if (hasHanzi(set->fonts[i])) found = fileOf(set->fonts[i]);
            FcFontSetDestroy(set);
        }
    }
    FcPatternDestroy(pat);
    return found;
}

TTF_Font* FontLibrary::font(int pixelSize, int outlinePx) {
    // Clamped before the search, so sizes 0 and 1 share one face.
    if (pixelSize < 1) pixelSize = 1;
    if (outlinePx < 0) outlinePx = 0;
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->size == pixelSize && it->outline == outlinePx) {
            // Splicing relinks the node without copying it, so the iterator is still valid for the
            // return.
            faces_.splice(faces_.begin(), faces_, it);
            return it->font;
        }
    }
    // After one failed open no new size is tried until the file changes, while faces already open
    // are still found above.
    if (failedOpen_ || !ttfReady()) return nullptr;
    const std::string& path = fontPath();
    if (path.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        log::error("ui: cannot open font ", path, ": ", TTF_GetError());
        failedOpen_ = true;
        return nullptr;
    }
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    faces_.push_front({pixelSize, outlinePx, f});
    // The new face is at the front, so the 49th closes the one unused for longest. Pointers
    // returned earlier for that face become invalid, so a face must not be kept across later
    // calls.
    if (faces_.size() > kMaxFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return f;
}

}  // namespace eng
