#include "game/themes/theme_configuration.h"

ThemeConfiguration* ThemeConfiguration::Instance = nullptr;

void ThemeConfiguration::Awake() {
  if (!Instance) Instance = this;
}

void ThemeConfiguration::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
