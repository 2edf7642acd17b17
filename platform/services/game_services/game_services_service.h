// The process-wide game services. The program's services scope installs them; until then Get()
// makes the local ones from the settings.
#pragma once
#include <memory>

#include "platform/services/game_services/game_services_platform.h"

namespace engine::GameServicesService {
GameServicesPlatform& Get();
/// The installed services, or null when none is installed yet.
GameServicesPlatform* Installed();
/// Installs `services` (null: the next Get() makes local ones). Returns the previous ones.
std::unique_ptr<GameServicesPlatform> Install(std::unique_ptr<GameServicesPlatform> services);
}  // namespace engine::GameServicesService
