/*
 * Brings up SDL's video system, a window and its OpenGL ES 3 context, in that order, and takes
 * them down in reverse. A failure on the way runs the same Close as the destructor, which skips
 * what was never made. Size changes made here end in SyncSize, which hands the size in pixels to
 * Screen. An offscreen window takes the same path but has no full screen, minimum size or buffer
 * swap.
 */
#include "platform/host/window.h"

#include "platform/render/drawing.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr int minWidth = 640;
constexpr int minHeight = 360;

// Adds SDL's latest error text, so call it before another SDL call can replace that text.
[[noreturn]] void Fail(const std::string& what) { throw WindowError(what + " (" + SDL_GetError() + ")"); }

// SDL reads these when it creates the window and the context, so they must be set before both.
void AskForOpenGlEs3()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// SDL falls back to a driver that shows nothing when it finds no display.
bool FellBackToNoDisplay()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named by the hint, or by the environment variable that SDL reads for it, was asked
    // for and is no fallback. Video must have started, as the driver's name is null before.
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace

Window::Window(const WindowOptions& options) : offscreen(options.offscreen)
{
    if (offscreen) {
        // The override priority beats a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) {
        // The hint matters only while video starts; withdrawing it keeps it from binding a later
        // window.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (started != 0) {
        Fail("No display could be opened");
    }
    try {
        Open(options);
    } catch (...) {
        // A destructor does not run when its constructor throws, so what Open has made is given
        // back here.
        Close();
        throw;
    }
}

Window::~Window() { Close(); }

void Window::Open(const WindowOptions& options)
{
    if (!offscreen && FellBackToNoDisplay()) {
        // No SDL call has failed at this point, so there is no error text for Fail to add.
        throw WindowError("No display could be opened");
    }
    AskForOpenGlEs3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen && !offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    // Without a window the context stays null as well, so the one check below covers both
    // failures.
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        Fail("The game needs OpenGL ES 3, which the graphics driver does not offer");
    }
    if (!offscreen) {
        SDL_SetWindowMinimumSize(window, minWidth, minHeight);
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // this one.
    SetVerticalSync(options.verticalSync);
    SyncSize();
    Drawing::Start(offscreen);
}

void Window::Close()
{
    if (context) {
        // Drawing stops while its context still exists.
        Drawing::Stop();
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const Texture& icon)
{
    const int width = icon.Width();
    const int height = icon.Height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return;
    }
    const std::vector<Pixel> pixels = icon.GetPixels();
    for (int row = 0; row < height; row++) {
        // Rows are copied in reverse: with a height of 32, surface row 0 takes pixel row 31. The
        // pitch is in bytes and may exceed the width of a row, so rows are copied one by one.
        SDL_memcpy(static_cast<char*>(surface->pixels) + row * surface->pitch, &pixels[(height - 1 - row) * width],
            width * sizeof(Pixel));
    }
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(surface);
}

void Window::SetVerticalSync(bool on)
{
    // Adaptive sync lets a late frame through instead of halving the rate.
    if (!on || SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(on ? 1 : 0);
    }
}

void Window::SetFullScreen(bool on)
{
    if (!offscreen) {
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SyncSize();
    }
}

// The desktop full-screen flag contains this bit, so the test holds for that mode too.
bool Window::IsFullScreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::Resize(int width, int height)
{
    SDL_SetWindowSize(window, width, height);
    SyncSize();
}

void Window::SyncSize()
{
    int width = 0;
    int height = 0;
    // The drawable size is in pixels, whereas the window size may be in larger desktop units.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::SetSize(width, height);
}

float Window::PixelDensity() const
{
    int units = 0;
    SDL_GetWindowSize(window, &units, nullptr);
    // 2560 pixels across 1280 units give 2. The lower limit of 1 prevents a division by zero.
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(units, 1));
}

void Window::Present()
{
    if (offscreen) {
        glFinish();
    } else {
        SDL_GL_SwapWindow(window);
    }
}
