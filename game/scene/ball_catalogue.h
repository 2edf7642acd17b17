// The authored ball catalogue: every kind of every tier with its look, its theme colour and
// aim-line gradient, and its first-run state, read from the game-data file
// game/scene/data/ball_catalogue.json (built into the game). Designers edit that file; the scene
// builds the skins, the catalogue component, the selection screen's lists and the theme tables
// from it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/themes/theme_configuration.h"
#include "platform/core/math.h"

namespace scene {

/// Kinds a tier may hold: a kind button's text carries its index as one digit.
inline constexpr int kMaxKindsPerTier = 10;
inline constexpr int kTierCount = 4;

struct BallKind {
  std::string id;                           ///< the kind's key, as stored in the inventory
  std::string look;                         ///< the pattern its skins are painted with
  std::array<engine::Color32, 3> colors{};  ///< the pattern's colours
  engine::Color32 theme{};                  ///< the theme colour of the kind
  ThemeGradient gradient;                   ///< the aim lines' gradient of the kind
  int firstRunLevel = 0;                    ///< levelChoosed on a first run (1: owned from the start)
};

struct BallCatalogue {
  std::array<std::vector<BallKind>, kTierCount> tiers;  ///< tier 1 first; the index is the skin number
  std::string defaultBall;                              ///< ID of the default ball, a tier-1 kind at index 6
  std::string firstRunSelected;                         ///< ID of the selected ball on a first run
  int firstRunTier = 0, firstRunSkin = 0;
  int amountItemNecessary = 5;  ///< copies needed to evolve
  ThemeGradient whiteGradient;  ///< the default ball's aim-line gradient

  /// The kind at (tier 1 .. 4, index), or null.
  const BallKind* Find(int tier, int index) const;
};

/// Reads a catalogue text and checks what the game relies on (four tiers, at most ten kinds
/// each, IDs unique within a tier, the default ball at tier 1 index 6, looks the art knows). nullopt,
/// with the reason, otherwise.
std::optional<BallCatalogue> ParseBallCatalogue(std::string_view text, std::string* error = nullptr);

/// The catalogue built into the game. Should its data not read, an error is logged and the
/// catalogue holds the default ball alone.
const BallCatalogue& AuthoredCatalogue();

/// The embedded text of game/scene/data/ball_catalogue.json.
std::string_view BallCatalogueText();

/// Template of a kind's skin (`level` 1 or 2): its name and its stable id.
std::string SkinTemplateName(const BallKind& kind, int level);
int SkinTemplateId(int tier, int index, int level);
/// Atlas picture of a kind's skin.
std::string SkinSpriteName(const BallKind& kind, int level);
/// Atlas picture of the default ball's level-1 skin.
std::string DefaultBallSprite();

}  // namespace scene
