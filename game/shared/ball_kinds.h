// The ball catalogue's data: every kind of every tier with its look, theme colour and aim-line
// gradient. The scene reads it from its data file; the art paints from it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/shared/theme_gradient.h"
#include "platform/core/math.h"

namespace catalogue {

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

}  // namespace catalogue
