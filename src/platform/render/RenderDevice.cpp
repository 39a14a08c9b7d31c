/*
 * Opens an SDL window, or a plain offscreen surface when headless, and settles whether drawing
 * goes to a GPU or to SDL's software renderer. The tests run from cheap to costly: device nodes,
 * then the caller's probe, then the GL renderer string of the renderer actually made. The
 * resulting software_ flag steers the rest: createTexture() keeps a CPU surface instead of an SDL
 * texture, and directSurface() offers the frame for raw blits. A frame runs from beginFrame()
 * through drawing to present(), with readPixels() before present() on a window. Textures are
 * handed the alive_ token, which expires first in the destructor.
 */
#include "platform/render/RenderDevice.h"

#include <filesystem>
#include <string_view>

#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"

namespace eng {

namespace {

// True when an OpenGL renderer runs on a software rasteriser (llvmpipe, softpipe, swrast).
bool emulatedGpu(SDL_Renderer* renderer) {
    // Only driver names starting with "opengl" go on, which takes in "opengles2"; others count as
    // not emulated. glGetString answers for the current GL context, so this has to run right after
    // the renderer was created, while its context is still current.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos ||
           n.find("swrast") != n.npos;
}

}  // namespace

bool RenderDevice::gpuDevicePresent() {
#ifdef __linux__
    // With an error_code, a missing /dev/dri gives an end iterator instead of an exception, so the
    // loop is skipped and the answer is false. The prefix tests accept names such as renderD128
    // and card0.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Judges a throwaway window: without a window or renderer the verdict is None, with a software
// rasteriser behind GL it is Emulated, otherwise Real.
GpuVerdict RenderDevice::probeAcceleratedRenderer() {
    SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (!w) return GpuVerdict::None;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    const GpuVerdict v = !r ? GpuVerdict::None : emulatedGpu(r) ? GpuVerdict::Emulated : GpuVerdict::Real;
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    return v;
}

namespace {
// The offscreen surface and the software texture copies share this format, so blitting one onto
// the other needs no conversion.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Counted in pixels, not bytes: a 1280x720 image (921,600) is still encoded, a 1920x1080 one
// (2,073,600) is left plain.
constexpr int kMaxRlePixels = 2000000;
// Starts at 1, so the id_ default of 0 never names a device made by create().
uint64_t g_nextDeviceId = 1;
}

std::unique_ptr<RenderDevice> RenderDevice::create(const RenderDeviceOptions& o) {
    // The object is owned from the start, so each failed step below can just return null: the
    // destructor releases whatever was made up to then and skips members still null. make_unique
    // cannot reach the private constructor.
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->id_ = g_nextDeviceId++;
    if (o.headless) {
        // No SDL_Init(VIDEO): the software renderer on a plain surface works without any display,
        // which is what tests, screenshots and CI need.
        d->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, kPixelFormat);
        if (!d->offscreen_) {
            log::error("render: cannot create ", o.width, "x", o.height, " offscreen surface: ", SDL_GetError());
            return nullptr;
        }
        d->renderer_ = SDL_CreateSoftwareRenderer(d->offscreen_);
        if (!d->renderer_) {
            log::error("render: cannot create software renderer: ", SDL_GetError());
            return nullptr;
        }
        d->software_ = true;
        log::debug("render: headless software renderer ", o.width, "x", o.height);
        return d;
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("render: cannot start video: ", SDL_GetError());
        return nullptr;
    }
    d->videoInit_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!d->window_) {
        log::error("render: cannot open window: ", SDL_GetError());
        return nullptr;
    }
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Decide before any GL driver is loaded: an emulated one, once loaded, keeps tens of MB and
    // its worker threads for the rest of the run even when it is not used.
    bool softwareOnly = o.forceSoftware;
    bool emulated = false;
    if (!softwareOnly && !gpuDevicePresent()) {
        log::info("render: no GPU device on this machine, using software");
        softwareOnly = emulated = true;
    } else if (!softwareOnly && o.probeGpu) {
        const GpuVerdict v = o.probeGpu();
        if (v != GpuVerdict::Real) {
            log::info("render: the accelerated renderer is ",
                      v == GpuVerdict::Emulated ? "emulated on the CPU" : "not available", ", using software");
            softwareOnly = emulated = true;
        }
    }
    // The hint keeps SDL from presenting the window surface through a GPU texture, which could
    // load the very driver just avoided. It has to be set before the window surface is first
    // created.
    if (softwareOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!softwareOnly)
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // Catches what the earlier tests let through, for instance when no probeGpu was given. The
    // first renderer must go before the second is made, since an SDL window carries one renderer
    // at a time.
    if (d->renderer_ && emulatedGpu(d->renderer_)) {
        emulated = true;
        // A CPU-emulated GPU (Xvfb, a VM without drivers) spends several cores on what SDL's own
        // software renderer does on one; use that, with the window surface blitted directly.
        log::info("render: the accelerated renderer is emulated on the CPU, using software");
        SDL_DestroyRenderer(d->renderer_);
        d->renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!d->renderer_) {
        if (!softwareOnly && !emulated) log::info("render: no accelerated renderer (", SDL_GetError(), "), using software");
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!d->renderer_) {
        log::error("render: cannot create renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d->renderer_, &info);
    // Read from the renderer SDL really made, not from the path taken above, because
    // createTexture() and directSurface() rely on it.
    d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const PixelSize px = d->outputSize();
    log::info("render: ", info.name ? info.name : "?", " renderer, ", px.width, "x", px.height, " px");
    return d;
}

RenderDevice::~RenderDevice() {
    // Expire the token first so textures released later do not touch freed SDL objects.
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize RenderDevice::outputSize() const {
    PixelSize s;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) == 0) return s;
    if (offscreen_) return {offscreen_->w, offscreen_->h};
    return s;
}

PixelSize RenderDevice::windowSize() const {
    if (!window_) return outputSize();
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize RenderDevice::targetSize() const {
    if (SDL_Texture* t = SDL_GetRenderTarget(renderer_)) {
        PixelSize s;
        SDL_QueryTexture(t, nullptr, nullptr, &s.width, &s.height);
        return s;
    }
    return outputSize();
}

bool RenderDevice::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool RenderDevice::toggleFullscreen() {
    if (!window_) return false;
    const bool want = !fullscreen();
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warn("render: cannot switch fullscreen: ", SDL_GetError());
    // Reads the state back from the window, so a failed switch returns the old state rather than
    // the wanted one.
    return fullscreen();
}

void RenderDevice::beginFrame(const Color& c) {
    // Comes first, since a render target left set would be cleared instead of the screen.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_RenderClear(renderer_);
}

void RenderDevice::present() {
    // SDL batches draw calls; without the flush a headless surface could still lack the last ones
    // when its pixels are used.
    if (window_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
}

Surface RenderDevice::readPixels() const {
    // Sized by the current target, so with a render target set this copies that texture, not the
    // screen. Both failures give an empty Surface, which savePNG() tests for.
    const PixelSize s = targetSize();
    Surface out = Surface::filled(s.width, s.height);
    if (!out) return out;
    if (SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, out.get()->pixels, out.get()->pitch) != 0) {
        log::error("render: cannot read back the frame: ", SDL_GetError());
        return {};
    }
    return out;
}

bool RenderDevice::savePNG(const std::string& path) const {
    Surface frame = readPixels();
    if (!frame) return false;
    if (IMG_SavePNG(frame.get(), path.c_str()) != 0) {
        log::error("render: cannot write ", path, ": ", SDL_GetError());
        return false;
    }
    return true;
}

bool RenderDevice::renderOffscreenPNG(int w, int h, const std::string& path, const std::function<void(RenderDevice&)>& draw) {
    RenderDeviceOptions o;
    o.width = w;
    o.height = h;
    o.headless = true;
    auto dev = create(o);
    if (!dev) return false;
    // No beginFrame() has run on this device yet, so draw has to call it itself if it wants a
    // background colour.
    draw(*dev);
    dev->present();
    return dev->savePNG(path);
}

TexturePtr RenderDevice::createTexture(const Surface& pixels, bool mirrored, bool placeholder) {
    if (!pixels) return nullptr;
    // The software path converts into a new surface, so the blend mode and encoding set below
    // leave the caller's pixels untouched.
    if (software_) {
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels.get(), kPixelFormat, 0);
        if (!copy) {
            log::error("render: cannot copy a ", pixels.width(), "x", pixels.height(), " surface: ", SDL_GetError());
            return nullptr;
        }
        // Run-length encoding skips transparent runs and copies opaque ones whole: most sprite pixels.
        // SDL keeps the plain pixels beside the encoding, so a screen-sized backdrop (opaque, little to
        // skip) is left plain rather than held twice.
        SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
        if (copy->w * copy->h < kMaxRlePixels) SDL_SetSurfaceRLE(copy, 1);
        return std::make_shared<Texture>(copy, renderer_, mirrored, placeholder, alive_);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels.get());
    if (!t) {
        log::error("render: cannot create ", pixels.width(), "x", pixels.height(), " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(t, pixels.width(), pixels.height(), mirrored, placeholder, alive_);
}

SDL_Surface* RenderDevice::directSurface() const {
    // A raw blit works in surface pixels and knows nothing of SDL's viewport, scale or clip, so
    // any non-default value would put the image in the wrong place; null tells the caller to draw
    // through the renderer. Ask again for each use: SDL replaces a window's surface after a
    // resize, which makes an old pointer invalid.
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* s = offscreen_ ? offscreen_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!s) return nullptr;
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (vp.x != 0 || vp.y != 0 || vp.w != s->w || vp.h != s->h || sx != 1 || sy != 1 || SDL_RenderIsClipEnabled(renderer_))
        return nullptr;
    return s;
}

TexturePtr RenderDevice::createTargetTexture(int w, int h) {
    if (w < 1 || h < 1) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        log::error("render: cannot create ", w, "x", h, " target texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(t, w, h, false, false, alive_);
}

}  // namespace eng
