/*
 * Builds a list of deferred paint jobs: an entry joins a picture's name, its levels and a callback
 * that paints it on a canvas. Building the list paints nothing, so whatever a callback captures
 * has to stay valid until it is run. Ball entries follow the catalogue and icon entries follow
 * IconNames(), so a new kind or icon gets its picture without a change here.
 */
#include "game/art/game_pictures.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/art/art_tuning.h"
#include "game/art/badge_art.h"
#include "game/art/ball_art.h"
#include "game/art/board_art.h"
#include "game/art/brick_art.h"
#include "game/art/icon_art.h"
#include "game/art/sprite_names.h"

namespace game_art {

namespace {

using engine::art::ArtCanvas;

template <std::size_t N>
std::vector<int> Levels(const std::array<int, N>& sizes) {
  return {sizes.begin(), sizes.end()};
}

}  // namespace

engine::PictureList GamePictures(const catalogue::BallCatalogue& catalogue) {
  namespace at = art_tuning;
  engine::PictureList list;
  auto add = [&list](std::string name, std::vector<int> levels, std::function<void(ArtCanvas&)> paint) {
    list.pictures.push_back({std::move(name), std::move(levels), std::move(paint)});
  };
  // Tiers count from 1 and the array from 0, hence tier - 1. The callback refers to the
  // catalogue's own element through `kind`, so the kinds must not be moved or reallocated before
  // painting; tier and skin are copied because the loop changes them.
  for (int tier = 1; tier <= catalogue::kTierCount; ++tier)
    for (const catalogue::BallKind& kind : catalogue.tiers[static_cast<std::size_t>(tier - 1)])
      for (int skin = 1; skin <= at::kBallSkins; ++skin)
        add(sprites::Ball(kind.id, skin), Levels(at::kBallLevels),
            [&kind, tier, skin](ArtCanvas& a) { PaintBall(a, kind, tier, skin); });
  add(sprites::kLockCover, Levels(at::kBadgeLevels), PaintLockCover);
  // The callback keeps the view itself, which points at a string literal and so outlasts this
  // loop.
  for (std::string_view icon : IconNames())
    add(std::string(icon), Levels(at::kIconLevels), [icon](ArtCanvas& a) { PaintIcon(a, icon); });
  add(sprites::kCrown, Levels(at::kBadgeLevels), PaintCrown);
  add(sprites::kCoin, Levels(at::kBadgeLevels), PaintCoin);
  add(sprites::kChest, Levels(at::kChestLevels), PaintChest);
  add(sprites::kRing, Levels(at::kBadgeLevels), PaintRing);
  add(sprites::kRingThin, Levels(at::kBadgeLevels), PaintRingThin);
  add(sprites::kGlow, Levels(at::kBadgeLevels), PaintGlow);
  add(sprites::kSpark, Levels(at::kIconLevels), PaintSpark);
  add(sprites::kBurst, Levels(at::kChestLevels), PaintBurst);
  add(sprites::kPickupBall, Levels(at::kBadgeLevels), PaintPickupBall);
  const std::pair<const char*, engine::Image::Shape> bricks[] = {
      {sprites::kBrickSquare, engine::Image::Shape::Rect},
      {sprites::kBrickTriangleBL, engine::Image::Shape::TriangleBL},
      {sprites::kBrickTriangleBR, engine::Image::Shape::TriangleBR},
      {sprites::kBrickTriangleTL, engine::Image::Shape::TriangleTL},
      {sprites::kBrickTriangleTR, engine::Image::Shape::TriangleTR},
  };
  for (const auto& [name, shape] : bricks) {
    // C++17 does not let a lambda capture a structured binding, so the shape goes into a plain
    // local. It is captured by value because `bricks` is gone by the time the callback runs.
    const engine::Image::Shape s = shape;
    add(name, Levels(at::kBrickLevels), [s](ArtCanvas& a) { PaintBrick(a, s); });
  }

  add(sprites::kBrickSquareFlash, Levels(at::kBrickLevels), [](ArtCanvas& a) { PaintBrickFlash(a, engine::Image::Shape::Rect); });
  // Uses the bottom-left triangle, the same shape the kBrickTriangle alias shows, so one rotation
  // of the object fits both face and flash.
  add(sprites::kBrickTriangleFlash, Levels(at::kBrickLevels),
      [](ArtCanvas& a) { PaintBrickFlash(a, engine::Image::Shape::TriangleBL); });
  add(sprites::kShard, Levels(at::kIconLevels), PaintShard);
  add(sprites::kVignette, Levels(at::kBoardLevels), PaintVignette);

  // The board turns one triangle picture by its object instead of choosing one of four.
  list.aliases.push_back({sprites::kBrickTriangle, sprites::kBrickTriangleBL});
  return list;
}

}  // namespace game_art
