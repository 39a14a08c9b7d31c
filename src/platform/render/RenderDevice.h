#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Surface.h"
#include "platform/render/Texture.h"

namespace eng {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the accelerated renderer turned out to be.
enum class GpuVerdict { Real, Emulated, None };

struct RenderDeviceOptions {
    int width = 1280;             // window size in screen coordinates (headless: pixels)
    int height = 720;
    std::string title = "Pimbo";
    bool fullscreen = false;      // desktop-resolution fullscreen
    bool resizable = true;
    bool highDpi = true;          // ask for a full-resolution drawable on HiDPI screens
    bool forceSoftware = false;   // skip the accelerated renderer even when one exists
    bool vsync = true;
    bool headless = false;        // draw into an offscreen surface; needs no display or video driver
    // Runs the accelerated renderer's test in another process (so a CPU-emulated GL driver is
    // never loaded into the game) and says whether a real GPU answered; unset: test in-process.
    std::function<GpuVerdict()> probeGpu;
};

// Owns the SDL window (if any) and renderer. One per process is the normal case; every texture made
// through it dies with it. All calls on the thread that created it.
class RenderDevice {
public:
    // Opens the window and renderer (or the offscreen surface); null with a logged error on failure.
    static std::unique_ptr<RenderDevice> create(const RenderDeviceOptions& options);
    // False when the machine has no GPU device node (Linux /dev/dri, /dev/nvidia0): any GL driver
    // would then be a software rasteriser, so there is nothing to probe.
    static bool gpuDevicePresent();
    // The probe itself, for the probing process: opens a hidden window with the accelerated
    // renderer and reports what answered. Needs SDL's video subsystem.
    static GpuVerdict probeAcceleratedRenderer();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The renderer, for code that issues SDL draw calls itself.
    SDL_Renderer* renderer() const { return renderer_; }
    // The window; null when headless.
    SDL_Window* window() const { return window_; }
    bool headless() const { return window_ == nullptr; }
    // True when drawing goes through SDL's software rasteriser.
    bool software() const { return software_; }
    // Unique per device made in this process; textures of one device are useless on another.
    uint64_t id() const { return id_; }

    // Size of the drawable in pixels (larger than windowSize() on HiDPI); ask every frame, it follows resizes.
    PixelSize outputSize() const;
    // Window size in screen coordinates (what pointer events report); equals outputSize() headless.
    PixelSize windowSize() const;
    // Size of what draw calls hit now: the render target texture if one is set, else outputSize().
    PixelSize targetSize() const;

    // Switches between windowed and desktop fullscreen; returns the new state (always false headless).
    bool toggleFullscreen();
    bool fullscreen() const;

    // Starts a frame: draws to the screen again (drops any render target) and clears it to clearColour.
    void beginFrame(const Color& clearColour);
    // Shows the frame (headless: completes pending drawing into the surface).
    void present();

    // Copy of the pixels drawn so far this frame (call before present() when windowed).
    Surface readPixels() const;
    // Writes the current frame to a PNG file; false with a logged error if reading or writing fails.
    bool savePNG(const std::string& path) const;
    // Draws one frame on a temporary headless software device of w x h pixels and saves it as PNG.
    static bool renderOffscreenPNG(int w, int h, const std::string& path, const std::function<void(RenderDevice&)>& draw);

    // Texture from a surface (alpha-blended when drawn); null with a logged error on failure. On a
    // software device it keeps a run-length encoded copy of the pixels for direct blits.
    TexturePtr createTexture(const Surface& pixels, bool mirrored = false, bool placeholder = false);
    // The surface draw calls land on when DrawList may blit onto it itself: a software device
    // drawing to its own frame (no render target, full viewport, no scale or clip); else null.
    SDL_Surface* directSurface() const;
    // Transparent texture that can be drawn into with SDL_SetRenderTarget; null if unsupported.
    TexturePtr createTargetTexture(int w, int h);

private:
    RenderDevice() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    bool software_ = false;
    bool videoInit_ = false;
    uint64_t id_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
