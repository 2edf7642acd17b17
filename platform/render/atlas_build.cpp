#include "platform/render/atlas_build.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/render_tuning.h"
#include "platform/render/sprite_art.h"

namespace engine {

namespace {

using Painter = std::function<void(art::ArtCanvas&)>;

// Pictures are painted first, on every core (they are independent), and packed afterwards,
// tallest first, so the shelves stay full.
struct Pending {
  std::string name;
  int size = 0;
  Painter paint;
  std::vector<std::uint8_t> rgba;
};

class Collector {
 public:
  explicit Collector(bool paint) : paint_(paint) {}

  template <std::size_t N>
  void Add(const std::string& name, const int (&levels)[N], const Painter& paint) {
    for (int size : levels) pending_.push_back({name, size, paint, {}});
  }

  bool PackInto(Atlas& atlas) {
    std::vector<std::size_t> order(pending_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return pending_[a].size > pending_[b].size; });
    if (paint_) PaintAll(order);
    std::vector<AtlasRect> rects(pending_.size());
    for (std::size_t i : order) {
      const Pending& p = pending_[i];
      if (!atlas.AddPicture(p.size, p.size, p.rgba.empty() ? nullptr : p.rgba.data(), &rects[i])) {
        Log::Error("Render: the atlas is full at sprite \"" + p.name + "\"");
        return false;
      }
    }
    // Levels were added smallest first per sprite, which is the order they are looked up in.
    for (std::size_t i = 0; i < pending_.size(); ++i) atlas.AddSpriteLevel(pending_[i].name, rects[i]);
    return true;
  }

 private:
  void PaintAll(const std::vector<std::size_t>& order) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t k = next++; k < order.size(); k = next++) {
        Pending& p = pending_[order[k]];
        art::ArtCanvas canvas(p.size);
        p.paint(canvas);
        p.rgba = canvas.ToRgba8();
      }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, render_tuning::kMaxPaintThreads);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }

  bool paint_;
  std::vector<Pending> pending_;
};

bool AddSolid(Atlas& atlas) {
  // The white block: plain shapes sample its middle.
  std::vector<std::uint8_t> white(8 * 8 * 4, 255);
  AtlasRect rect;
  if (!atlas.AddPicture(8, 8, white.data(), &rect)) return false;
  atlas.AddSpriteLevel(kSpriteWhite, rect);
  atlas.SetWhite(rect);

  // The line cross-section runs along v; u stays in the middle.
  const int across = render_tuning::kLineProfileTexels, ramp = render_tuning::kLineRampTexels;
  std::vector<std::uint8_t> line(static_cast<std::size_t>(across) * 4 * 4, 255);
  for (int y = 0; y < across; ++y) {
    const float edge = std::min(y + 0.5f, across - y - 0.5f);
    const float a = std::clamp(edge / static_cast<float>(ramp), 0.f, 1.f);
    for (int x = 0; x < 4; ++x) line[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
  }
  if (!atlas.AddPicture(4, across, line.data(), &rect)) return false;
  atlas.AddSpriteLevel(kSpriteLine, rect);
  return true;
}

}  // namespace

std::string BallSpriteName(int tier, int kind, int skin) {
  return "ball_" + std::to_string(tier) + "_" + std::to_string(kind) + "_" + std::to_string(skin);
}

bool BuildAtlas(Atlas& atlas, bool paint) {
  namespace rt = render_tuning;
  if (!AddSolid(atlas)) return false;
  Collector c(paint);
  c.Add(kSpriteCircle, rt::kCircleLevels, art::PaintCircle);
  for (int tier = 1; tier <= rt::kBallTiers; ++tier)
    for (int kind = 0; kind < rt::kBallKindsPerTier; ++kind)
      for (int skin = 1; skin <= 2; ++skin)
        c.Add(BallSpriteName(tier, kind, skin), rt::kBallLevels, [=](art::ArtCanvas& a) { art::PaintBall(a, tier, kind, skin); });
  for (std::string_view icon : art::IconNames())
    c.Add(std::string(icon), rt::kIconLevels, [icon](art::ArtCanvas& a) { art::PaintIcon(a, icon); });
  c.Add("crown", rt::kBadgeLevels, art::PaintCrown);
  c.Add("coin", rt::kBadgeLevels, art::PaintCoin);
  c.Add("chest", rt::kChestLevels, art::PaintChest);
  c.Add("ring", rt::kBadgeLevels, art::PaintRing);
  c.Add("glow", rt::kBadgeLevels, art::PaintGlow);
  c.Add("spark", rt::kIconLevels, art::PaintSpark);
  c.Add("pickup_ball", rt::kBadgeLevels, art::PaintPickupBall);
  const std::pair<const char*, Image::Shape> bricks[] = {
      {"q0", Image::Shape::Rect},           {"t_bl", Image::Shape::TriangleBL}, {"t_br", Image::Shape::TriangleBR},
      {"t_tl", Image::Shape::TriangleTL}, {"t_tr", Image::Shape::TriangleTR},
  };
  for (const auto& [name, shape] : bricks) {
    const Image::Shape s = shape;
    c.Add(name, rt::kBrickLevels, [s](art::ArtCanvas& a) { art::PaintBrick(a, s); });
  }
  if (!c.PackInto(atlas)) return false;
  for (int tier = 1; tier <= rt::kBallTiers; ++tier)
    for (int kind = 0; kind < rt::kBallKindsPerTier; ++kind)
      atlas.AddAlias(BallSpriteName(tier, kind, 0), BallSpriteName(tier, kind, 1));
  // The board turns one triangle picture by its object instead of choosing one of four.
  atlas.AddAlias("triangle", "t_bl");
  return true;
}

}  // namespace engine
