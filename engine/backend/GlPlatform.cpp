/*
 * Draws the engine's scene into a framebuffer object of its own and either reads the pixels back
 * or copies them to a window. The shared part owns the renderer and that framebuffer; the
 * off-screen and window platforms each make a GL context, call StartRenderer once it is current,
 * and must call StopRenderer before they destroy it. In a window, PollInput sets the picture's
 * size from the drawable and Present draws, copies and swaps. Going to the background halts
 * drawing and slows the loop until the app returns.
 */
#include "engine/backend/GlPlatform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/DebugLines.h"
#include "engine/runtime/Engine.h"
#include "engine/backend/GlRenderer.h"
#include "engine/runtime/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderList.h"

namespace engine {

// ---- shared --------------------------------------------------------------------

GlPlatform::~GlPlatform() = default;

// Needs a current GL context. Returns an empty string on success, else the renderer's error; the
// renderer object is kept even then, and StopRenderer frees it.
std::string GlPlatform::StartRenderer(int width, int height) {
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->error().empty()) return renderer_->error();
    Resize(width, height);
    return {};
}

// Has to run while the context is still current: the base destructor runs after the derived one
// has destroyed the context, too late for GL calls. Without a target the names are 0, which GL
// ignores on deletion.
void GlPlatform::StopRenderer() {
    renderer_.reset();
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    fbo_ = color_ = 0;
}

void GlPlatform::Resize(int width, int height) {
    // The test of fbo_ makes the first call build the target even if the size already matches the
    // fields.
    if (width == width_ && height == height_ && fbo_) return;
    width_ = std::max(1, width);
    // At least 1 pixel each way, so a size of 0 neither makes an empty target nor has Draw divide
    // by zero.
    height_ = std::max(1, height);
    MakeTarget();
}

void GlPlatform::MakeTarget() {
    // The names are made once; a later resize only replaces the renderbuffer's storage, so fbo_
    // keeps its value.
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
}

void GlPlatform::Draw(Engine& engine) {
    if (!renderer_) return;
    RenderList list =
        RenderList::Collect(engine.scene(), float(width_) / float(height_), Vec2{float(width_), float(height_)});
    if (const DebugLines* lines = engine.Find<DebugLines>()) list.lines = lines->Collect();
    renderer_->Render(list, width_, height_, fbo_);
}

std::size_t GlPlatform::lastDrawCalls() const { return renderer_ ? renderer_->lastDrawCalls() : 0; }

std::vector<std::uint8_t> GlPlatform::Pixels() const {
    return renderer_ ? renderer_->ReadPixels(fbo_, width_, height_) : std::vector<std::uint8_t>();
}

std::vector<std::uint8_t> GlPlatform::DrawPicture(Engine& engine) {
    if (!renderer_) return {};
    Draw(engine);
    return Pixels();
}

// Draws nothing itself: the file gets what the last Draw left in the framebuffer, and the result
// is whatever WritePng reports.
std::string GlPlatform::SaveScreenshot(Engine&, const std::filesystem::path& file) {
    if (!renderer_) return "nothing has been drawn";
    return WritePng(file, width_, height_, Pixels());
}

// ---- off-screen -------------------------------------------------------------------

std::unique_ptr<OffscreenPlatform> OffscreenPlatform::Create(int width, int height, double frameTime,
                                                             std::string& error, Drawing drawing) {
    // The early returns below destroy the platform, and its destructor undoes as much as display_
    // and context_ say was set up; hence each is stored only once it works.
    std::unique_ptr<OffscreenPlatform> platform(new OffscreenPlatform());
    platform->frameTime_ = frameTime > 0.0 ? frameTime : 1.0 / 60.0;
    platform->drawing_ = drawing;
    // The display call is an EGL extension, so it is looked up at run time; a null result counts
    // as having no display.
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display =
        getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = "no OpenGL ES device can be opened without a window (EGL surfaceless display unavailable)";
        return nullptr;
    }
    platform->display_ = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configs);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // With no matching config the context is made without one, which is enough because nothing is
    // drawn to an EGL surface.
    EGLContext context =
        eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "no OpenGL ES 3 context can be made without a window";
        return nullptr;
    }
    platform->context_ = context;
    if (std::string problem = platform->StartRenderer(width, height); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    return platform;
}

std::string OffscreenPlatform::SaveScreenshot(Engine& engine, const std::filesystem::path& file) {
    // In this mode the framebuffer may hold an older picture or none, so the scene is drawn before
    // the base class reads it.
    if (drawing_ == Drawing::OnScreenshot) Draw(engine);
    return GlPlatform::SaveScreenshot(engine, file);
}

OffscreenPlatform::~OffscreenPlatform() {
    if (!display_) return;
    if (context_) {
        StopRenderer();
        // A context that is still current is only marked for deletion, so it is let go of first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised: terminating it unloads the driver, and
    // another platform may open it again in the same process.
}

// ---- window -------------------------------------------------------------------------

namespace {

// The keys the joystick reads, by where they sit on the keyboard (W, A, S, D
// stay a cross on any layout), under the names the engine knows them by.
void ReportHeldKeys(std::vector<std::string>& held) {
    static constexpr std::pair<SDL_Scancode, const char*> kKeys[] = {
        {SDL_SCANCODE_UP, "Up"}, {SDL_SCANCODE_DOWN, "Down"}, {SDL_SCANCODE_LEFT, "Left"}, {SDL_SCANCODE_RIGHT, "Right"},
        {SDL_SCANCODE_W, "W"},   {SDL_SCANCODE_A, "A"},       {SDL_SCANCODE_S, "S"},       {SDL_SCANCODE_D, "D"},
    };
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // The list is rebuilt from the present state at each call, so a released key drops out without
    // an event of its own.
    held.clear();
    for (const auto& [code, name] : kKeys) {
        // The array is indexed by scancode and count is its length, so the index is checked first.
        if (state && int(code) < count && state[code]) held.emplace_back(name);
    }
}

// How long each frame waits while the app is in the background.
constexpr std::chrono::milliseconds kBackgroundFrameSleep{50};

}  // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::Create(int width, int height, bool fullscreen, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to drivers that show nothing when there is no display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        error = "no display to open a window on";
        // The subsystem did start, only with a driver that shows nothing, so the successful init
        // is balanced here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<WindowPlatform> platform(new WindowPlatform());
#ifdef __ANDROID__
    // A resizable window would otherwise let the phone turn the game sideways.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // Back comes to the game as the key "AC Back" instead of ending the
    // activity at once, which would skip the flush of the stored settings.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
    // SDL reads these when the window and context are created, so they have to come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // High-DPI lets the drawable have more pixels than the window has units, which is why
    // PollInput asks for both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Railguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("the game window cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here on, failed returns leave the window, and the context once stored, to the
    // destructor.
    platform->window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3 context for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    platform->context_ = context;
    // Swaps wait for the display's refresh where the driver supports it; a refusal is not treated
    // as an error.
    SDL_GL_SetSwapInterval(1);
    int drawableWidth = width, drawableHeight = height;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    if (std::string problem = platform->StartRenderer(drawableWidth, drawableHeight); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    // Set last, so the first frame's delta leaves out the time spent on the window and renderer.
    platform->lastTick_ = SDL_GetPerformanceCounter();
    return platform;
}

WindowPlatform::~WindowPlatform() {
    if (context_) {
        StopRenderer();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // The video subsystem stays up until the process ends: quitting it unloads
    // the GL driver, and a later window in the same process would load it again.
}

// Waits out the rest of the frame, then returns the real seconds since the last tick, the wait
// included.
double WindowPlatform::NextFrameDelta(const Engine& engine) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const int fps = engine.time().targetFrameRate;
    if (AppLifecycle::InBackground()) {
        // Nothing is shown: the loop only waits for the app to come back.
        std::this_thread::sleep_for(kBackgroundFrameSleep);
    } else if (fps > 0) {
        // At 50 frames a second the interval is 20 ms: after 12 ms of work the loop sleeps 8,
        // after 25 it does not sleep. A target of 0 or less skips this and leaves the pace to the
        // swap.
        const double interval = 1.0 / fps;
        const double spent = double(SDL_GetPerformanceCounter() - lastTick_) / frequency;
        if (spent < interval) std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
    }
    // Read again because a sleep may last longer than asked, and the delta has to hold the true
    // time.
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = double(now - lastTick_) / frequency;
    lastTick_ = now;
    return delta;
}

// Drains SDL's event queue into the engine, then takes what is sampled rather than sent as events:
// held keys and the stick. The sampling comes after the loop because polling is what brings SDL's
// state up to date.
void WindowPlatform::PollInput(Engine& engine) {
    PointerState& pointer = engine.input().pointer;
    int drawableWidth = width(), drawableHeight = height();
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &drawableWidth, &drawableHeight);
    int windowWidth = drawableWidth, windowHeight = drawableHeight;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &windowWidth, &windowHeight);
    // Mouse positions come in window units and the picture is in pixels: a drawable 800 wide in a
    // window 400 wide gives a factor of 2. The max guards against a window size of 0.
    const Vec2 toPixels{float(drawableWidth) / float(std::max(1, windowWidth)),
                        float(drawableHeight) / float(std::max(1, windowHeight))};
    const Vec2 drawable{float(drawableWidth), float(drawableHeight)};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: engine.RequestQuit(); break;
            // The second of the two comes alone when the first was missed.
            case SDL_APP_WILLENTERBACKGROUND:
            // Normally both arrive, so EnterBackground can run twice for one departure.
            case SDL_APP_DIDENTERBACKGROUND:
                if (AppLifecycle* app = engine.Find<AppLifecycle>()) app->EnterBackground();
                Mix_Pause(-1);  // no sound from an app the player has left
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (AppLifecycle* app = engine.Find<AppLifecycle>()) app->EnterForeground();
                Mix_Resume(-1);
                // The time away is no frame of the game's.
                lastTick_ = SDL_GetPerformanceCounter();
                break;
            case SDL_APP_TERMINATING:
                // With an AppLifecycle the ending is its to handle; without one it becomes an
                // ordinary quit request.
                if (AppLifecycle* app = engine.Find<AppLifecycle>()) {
                    app->Terminate(engine);
                } else {
                    engine.RequestQuit();
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED: gamepad_.Refresh(); break;
            case SDL_KEYDOWN:
                // Repeats of a held key are dropped, so one press is reported once; holding is
                // ReportHeldKeys' part, for the keys it lists.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE) engine.RequestQuit();
                Input::PressKey(SDL_GetKeyName(event.key.keysym.sym));
                break;
            case SDL_MOUSEMOTION:
                // Motion has no finger and no button of its own, so 0 and true fill those places.
                // The last flag marks mouse events that SDL makes up from touches, which also
                // arrive as finger events.
                pointer_.Apply({PointerEvent::Kind::MouseMove,
                                {float(event.motion.x), float(event.motion.y)},
                                0,
                                true,
                                event.motion.which == SDL_TOUCH_MOUSEID},
                               pointer, toPixels, drawable);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                pointer_.Apply(
                    {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::MouseDown : PointerEvent::Kind::MouseUp,
                     {float(event.button.x), float(event.button.y)},
                     0,
                     event.button.button == SDL_BUTTON_LEFT,
                     event.button.which == SDL_TOUCH_MOUSEID},
                    pointer, toPixels, drawable);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::FingerDown
                                                : event.type == SDL_FINGERUP ? PointerEvent::Kind::FingerUp
                                                                             : PointerEvent::Kind::FingerMove;
                // SDL gives finger positions as fractions from 0 to 1, not in window units, so
                // pixels follow from the drawable size: 0.5 across 800 pixels is 400.
                pointer_.Apply({kind, {event.tfinger.x, event.tfinger.y}, std::int64_t(event.tfinger.fingerId)},
                               pointer, toPixels, drawable);
                break;
            }
            default: break;
        }
    }
    ReportHeldKeys(engine.input().held);
    // Read after the events, so a controller just unplugged has already been closed or replaced by
    // Refresh.
    engine.input().joystick.gamepad = gamepad_.Read();
    // In the background the surface may be gone, and its size with it.
    if (!AppLifecycle::InBackground()) Resize(drawableWidth, drawableHeight);
}

void WindowPlatform::Present(Engine& engine) {
    // The window's surface may be gone by now, so neither drawing nor swapping is tried.
    if (AppLifecycle::InBackground()) return;
    Draw(engine);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Framebuffer 0 is the window's. Both rectangles have the picture's size, so pixels are copied
    // one to one and nothing is scaled; the copy must come before the swap that shows it.
    glBlitFramebuffer(0, 0, width(), height(), 0, 0, width(), height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
