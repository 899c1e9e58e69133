#pragma once
// Which of SDL's renderers draws the window. SDL prefers an accelerated one; where the only
// OpenGL is a software rasteriser (no GPU), drawing through it costs about twice the CPU of
// SDL's own software renderer, so the software renderer is taken instead. SDL_RENDER_DRIVER,
// when set, is obeyed as it is. With no GPU device OpenGL is not even loaded (its software
// rasteriser holds about 50 MB); with one, a hidden window's context is asked what it runs on.
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace pc {

// Whether the machine has a GPU device (dev/dri/card*, dev/dri/renderD*, dev/nvidia*) in
// `devFolder` ("/dev"). Without one OpenGL can only be a software rasteriser.
bool hasGpuDevice(const std::string& devFolder);
// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

// The window's renderer (vsync asked for), with the choice logged at info level; null with
// the reason in `error` when none can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& error);

} // namespace pc
