#pragma once

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;
class Texture;

/// No window or no OpenGL ES 3 could be had. The text is one line for the player.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title;
    int width = 1280; ///< In the desktop's units; a high-density display has more pixels.
    int height = 720;
    bool fullScreen = false;
    bool verticalSync = true;
    bool offscreen = false; ///< Draws the same pixels with no display.
};

/// The window and its OpenGL ES 3 context. Drawing is on while one exists, and only one may.
class Window {
public:
    /// Starts SDL's video system and sets the size of the Screen. Throws WindowError.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void SetIcon(const Texture& icon);
    void SetVerticalSync(bool on);
    void SetFullScreen(bool on);
    bool IsFullScreen() const;

    void Resize(int width, int height);
    /// Brings the Screen up to date; call it on SDL's size events.
    void SyncSize();
    /// Screen pixels for each unit of SDL's pointer positions.
    float PixelDensity() const;

    /// Shows what Drawing::DrawFrame drew. With no display it only waits for the drawing to end.
    void Present();

    SDL_Window* Handle() const { return window; }

private:
    void Open(const WindowOptions& options);
    void Close();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool offscreen;
};
