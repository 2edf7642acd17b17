/*
 * Keeps the process's game services in one slot that Get fills on demand and Install swaps.
 */
#include "platform/services/game_services/game_services_service.h"

#include "platform/services/game_services/local_game_services.h"

namespace engine::GameServicesService {
namespace {
// A function-local static is built on first use, so other static initialisers can call in safely
// ordered.
std::unique_ptr<GameServicesPlatform>& Slot() {
  static std::unique_ptr<GameServicesPlatform> services;
  return services;
}
}  // namespace

GameServicesPlatform& Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<LocalGameServices>(LocalProfile(), LocalGameServices::ModeFromSettings());
  return *s;
}

GameServicesPlatform* Installed() { return Slot().get(); }

std::unique_ptr<GameServicesPlatform> Install(std::unique_ptr<GameServicesPlatform> services) {
  // The old services go to the caller, who decides when they are destroyed; references from an
  // earlier Get last only that long.
  std::unique_ptr<GameServicesPlatform> old = std::move(Slot());
  Slot() = std::move(services);
  return old;
}
}  // namespace engine::GameServicesService
