/*
 * Looks up a colour and a gradient by tier and skin and paints the interface with them.
 * ThemeColorStore and SetGradientColorWhiteDefaut set the current values, then SetCollor applies
 * them to the lists gathered in Awake and to aimLines. Store elements are painted apart: they keep
 * their old tint until SetColorStore is called after the change.
 */
#include "game/themes/theme_configuration.h"

#include "platform/core/check.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/ui/image.h"
#include "platform/ui/line_renderer.h"
#include "platform/ui/text.h"

ThemeConfiguration* ThemeConfiguration::Instance = nullptr;

namespace {
constexpr engine::Color32 kWhite{255, 255, 255, 255};

void Tint(engine::Widget* w, engine::Color32 c) {
  if (w) w->color = c;
}

void Shade(engine::LineRenderer* line, const ThemeGradient& g) {
  if (line) line->SetGradient(g.startColor, g.endColor);
}
}  // namespace

void ThemeConfiguration::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  // These lists copy the pointers, so the element fields must be assigned before Awake; a field
  // changed later does not reach SetCollor.
  images = {ballMenu, walls, luz, btnPause, crown, gameOverInSprite};
  spriteRend = {icone, borda};
  texts = {score, highscore};
}

void ThemeConfiguration::OnDestroy() { engine::UnregisterInstance(Instance, this); }

// Null marks a tier without a table, such as 0, and callers must test for it.
const std::vector<engine::Color32>* ThemeConfiguration::Colors(int tier) const {
  switch (tier) {
    case 1: return &themeColor1;
    case 2: return &themeColor2;
    case 3: return &themeColor3;
    case 4: return &themeColor4;
    default: return nullptr;
  }
}

const std::vector<ThemeGradient>* ThemeConfiguration::Gradients(int tier) const {
  switch (tier) {
    case 1: return &themeGradient1;
    case 2: return &themeGradient2;
    case 3: return &themeGradient3;
    case 4: return &themeGradient4;
    default: return nullptr;
  }
}

engine::Color32 ThemeConfiguration::ThemeColor(int tier, int skin) const {
  const auto* colors = Colors(tier);
  if (!colors) return {0, 0, 0, 0};
  if (!ENGINE_CHECK(skin >= 0 && static_cast<std::size_t>(skin) < colors->size(), "theme colour skin outside its tier"))
    return {0, 0, 0, 0};
  return (*colors)[static_cast<std::size_t>(skin)];
}

void ThemeConfiguration::ThemeColorStore(int tier, int skin) {
  const auto* colors = Colors(tier);
  const auto* gradients = Gradients(tier);
  // An unknown tier short-circuits before the check. The skin must fit both tables, so colour and
  // gradient change together or not at all: with 5 colours and 4 gradients, skin 4 changes
  // neither.
  if (colors && gradients &&
      ENGINE_CHECK(
          skin >= 0 && static_cast<std::size_t>(skin) < colors->size() && static_cast<std::size_t>(skin) < gradients->size(),
          "theme skin outside its tier")) {
    actualColorStore = (*colors)[static_cast<std::size_t>(skin)];
    actualGradient = (*gradients)[static_cast<std::size_t>(skin)];
  }
  // Runs after a failed lookup too, so actualColor ends equal to the store colour either way.
  actualColor = actualColorStore;
  SetCollor();
}

void ThemeConfiguration::SetGradientColorWhiteDefaut() {
  actualGradient = themeGradientWhite;
  actualColor = kWhite;
  actualColorStore = kWhite;
  SetCollor();
}

void ThemeConfiguration::SetColorStore() {
  Tint(bordaStore, actualColorStore);
  Tint(circle, actualColorStore);
  Tint(homeBtn, actualColorStore);
  Tint(playBtn, actualColorStore);
  for (engine::Image* b : miniBalls) Tint(b, actualColorStore);
}

void ThemeConfiguration::OnlyThemeOppenChest(int tier, int skin) {
  // Tier 4 has a table but is turned away here, keeping the previous colour.
  if (tier < 1 || tier > 3) return;
  actualColorAfterOppenedChest = ThemeColor(tier, skin);
}

void ThemeConfiguration::SetCollor() {
  for (engine::Image* s : spriteRend) Tint(s, actualColor);
  for (engine::Image* i : images) Tint(i, actualColor);
  for (engine::Text* t : texts) Tint(t, actualColor);
  for (engine::LineRenderer* l : aimLines) Shade(l, actualGradient);
}
