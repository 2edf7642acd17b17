#include "platform/render/atlas_build.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/render/render_tuning.h"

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

  void Add(const std::string& name, const std::vector<int>& levels, const Painter& paint) {
    if (!ENGINE_CHECK(static_cast<bool>(paint), "a picture without a painter")) return;
    if (!ENGINE_CHECK(names_.insert(name).second, "two pictures of the atlas share a name")) return;
    for (int size : levels) pending_.push_back({name, size, paint, {}});
  }

  bool PackInto(Atlas& atlas) {
    std::vector<std::size_t> order(pending_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return pending_[a].size > pending_[b].size; });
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
  std::unordered_set<std::string> names_{kSpriteWhite, kSpriteLine};  // packed before the collector's
};

// The drawer's own round shapes and rounded corners sample it. Its edge touches the border, as
// a plain band's edge does: a corner then meets the band beside it at full strength, and a disk
// is as wide as its rectangle.
void PaintCircle(art::ArtCanvas& c) {
  const art::Rgba white{1, 1, 1, 1};
  c.ClearTo(white);
  c.FillColor([](Vec2 p) { return art::Circle(p, {0, 0}, 1.f); }, white);
}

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

bool BuildAtlas(Atlas& atlas, const PictureList& pictures, bool paint) {
  if (!AddSolid(atlas)) return false;
  Collector c(paint);
  c.Add(kSpriteCircle, {std::begin(render_tuning::kCircleLevels), std::end(render_tuning::kCircleLevels)}, PaintCircle);
  for (const Picture& p : pictures.pictures) c.Add(p.name, p.levels, p.paint);
  if (!c.PackInto(atlas)) return false;
  for (const PictureAlias& a : pictures.aliases) atlas.AddAlias(a.alias, a.name);
  return true;
}

}  // namespace engine
