#include "platform/render/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

#include "platform/core/Log.h"

namespace Engine {

namespace {
// Image and font services are started once for the process and kept: fonts and sprites are
// cached for the life of the program.
bool StartServices() {
    static bool ok = [] {
        IMG_Init(IMG_INIT_PNG);
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("[Render] cannot start the font library: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}
}  // namespace

bool SdlContext::EnsureImageAndFonts() { return StartServices(); }

SdlContext::SdlContext(bool video) : _video(video) {
    if (video) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            _video = false;
            return;
        }
    }
    _ok = StartServices();
}

SdlContext::~SdlContext() {
    if (!_video) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user also releases what SDL keeps for the session (its desktop-bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace Engine
