// The system's link opener on the desktop (SDL_OpenURL: the user's browser).
#pragma once
#include "platform/services/links/url_opener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace engine
