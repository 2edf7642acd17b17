/*
 * Passes the link to SDL, which returns 0 on success; a failure is logged with SDL's reason.
 */
#include "platform/services/links/sdl_url_opener.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"

namespace engine {

bool SdlUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error(std::string("OpenUrl: the system could not open the link (") + SDL_GetError() + ")");
  return false;
}

}  // namespace engine
