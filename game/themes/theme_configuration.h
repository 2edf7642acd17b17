// ThemeConfiguration: the colour theme of the interface, chosen by the selected ball. Every
// (tier, skin) of the catalogue has a colour and an aim-line gradient; the default ball has the
// white theme. The current colour tints a fixed set of game and menu elements and the launcher's
// three lines; a second copy of it tints the store; bricks, the developer cursor and the
// evolving display read actualColor.
#pragma once
#include <vector>

#include "game/shared/theme_gradient.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class LineRenderer;
class Text;
}  // namespace engine

class ThemeConfiguration : public engine::Component {
 public:
  /// The first instance made; a later one lives on unregistered.
  static ThemeConfiguration* Instance;

  // Authored tables, indexed by skin; their sizes match the catalogue's tiers.
  std::vector<engine::Color32> themeColor1, themeColor2, themeColor3, themeColor4;
  std::vector<ThemeGradient> themeGradient1, themeGradient2, themeGradient3, themeGradient4;
  ThemeGradient themeGradientWhite;  ///< the default ball's gradient

  engine::Color32 actualColor{255, 255, 255, 255};                   ///< game and menu elements
  engine::Color32 actualColorStore{255, 255, 255, 255};              ///< store elements
  engine::Color32 actualColorAfterOppenedChest{255, 255, 255, 255};  ///< the ball just won
  ThemeGradient actualGradient;                                      ///< the aim lines

  // Tinted elements (authored).
  engine::Image* ballMenu = nullptr;
  engine::Image* icone = nullptr;
  engine::Image* borda = nullptr;
  engine::Image* walls = nullptr;
  engine::Image* luz = nullptr;
  engine::Image* btnPause = nullptr;
  engine::Image* crown = nullptr;
  engine::Image* gameOverInSprite = nullptr;
  engine::Text* score = nullptr;
  engine::Text* highscore = nullptr;
  engine::Image* bordaStore = nullptr;
  engine::Image* circle = nullptr;
  engine::Image* homeBtn = nullptr;
  engine::Image* playBtn = nullptr;
  std::vector<engine::Image*> miniBalls;

  // Built at creation from the elements above.
  std::vector<engine::Image*> images;      ///< ballMenu, walls, luz, btnPause, crown, gameOverInSprite
  std::vector<engine::Image*> spriteRend;  ///< icone, borda
  std::vector<engine::Text*> texts;        ///< score, highscore
  /// The launcher's aim lines (authored): the drag line, the main ball's, the menu ball's.
  std::vector<engine::LineRenderer*> aimLines;

  /// Makes the theme of (tier, skin) current and applies it; a tier outside 1 .. 4 keeps the
  /// store colour and gradient as they are.
  void ThemeColorStore(int tier, int skin);
  /// Makes the white theme current and applies it.
  void SetGradientColorWhiteDefaut();
  /// Tints the store elements with actualColorStore.
  void SetColorStore();
  /// themeColor<tier>[skin]; transparent black for a tier outside 1 .. 4.
  engine::Color32 ThemeColor(int tier, int skin) const;
  /// For tiers 1 .. 3, the colour of the ball just won from a chest; other tiers change nothing.
  void OnlyThemeOppenChest(int tier, int skin);
  /// Applies actualColor to the elements and actualGradient to the launcher's lines.
  void SetCollor();

  void Awake() override;
  void OnDestroy() override;

 private:
  const std::vector<engine::Color32>* Colors(int tier) const;
  const std::vector<ThemeGradient>* Gradients(int tier) const;
};
