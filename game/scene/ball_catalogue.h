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

#include "game/shared/ball_kinds.h"
#include "platform/core/math.h"

namespace scene {

using catalogue::BallCatalogue;
using catalogue::BallKind;
using catalogue::kMaxKindsPerTier;
using catalogue::kTierCount;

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
