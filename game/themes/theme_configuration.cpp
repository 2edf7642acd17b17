#include "game/themes/theme_configuration.h"

#include "platform/core/single_instance.h"

ThemeConfiguration* ThemeConfiguration::Instance = nullptr;

void ThemeConfiguration::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
}

void ThemeConfiguration::OnDestroy() {
  engine::UnregisterInstance(Instance, this);
}
