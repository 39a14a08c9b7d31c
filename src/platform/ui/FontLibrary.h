#pragma once
#include <cstdint>
#include <list>
#include <string>

#include <SDL2/SDL_ttf.h>

namespace eng {

// The UI's font: one TrueType face that covers Chinese and Latin, opened per pixel size (and outline
// width) and kept open. The file is, in order: the one set with setFontPath (a setting), the
// PIMBO_FONT environment variable, or what fontconfig offers for Simplified Chinese. Main thread only.
class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // Sets the font file to use (empty: back to PIMBO_FONT / fontconfig) and looks the file up again.
    // When that gives another file, open faces close and generation() changes so cached text renders
    // again.
    void setFontPath(const std::string& path);
    // The resolved font file, or empty when none was found (logged once).
    const std::string& fontPath();
    // The face at pixelSize px (em height), optionally with an outline of outlinePx; null when no font
    // could be opened (logged once per file).
    TTF_Font* font(int pixelSize, int outlinePx = 0);
    // Changes whenever the font file changes.
    uint64_t generation() const { return generation_; }

    // A font file fontconfig picks for lang zh-cn that really has CJK glyphs; empty if none.
    static std::string findCjkFont();

private:
    FontLibrary() = default;
    void closeAll();
    struct Face {
        int size, outline;
        TTF_Font* font;
    };
    // Front = most recently used; beyond kMaxFaces the oldest closes (animations pass many sizes).
    static constexpr size_t kMaxFaces = 48;
    std::list<Face> faces_;
    std::string setting_;
    std::string resolved_;
    bool resolvedOnce_ = false;
    bool failedOpen_ = false;
    uint64_t generation_ = 1;
};

}  // namespace eng
