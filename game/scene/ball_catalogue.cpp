/*
 * Turns the ball catalogue's JSON text into a checked BallCatalogue and derives skin names, ids
 * and sprite names from its kinds. Small readers each check the type and range of one value before
 * storing it, and the first failure stops the whole read with its reason in `error`. Rules that
 * span several kinds are checked last, once the tiers are filled. The built-in text is parsed on
 * first use and shared from then on, with a minimal fallback catalogue if it does not read.
 */
#include "game/scene/ball_catalogue.h"

#include <algorithm>
#include <cstdint>

#include "game/art/ball_art.h"
#include "game/art/sprite_names.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/storage/json.h"

namespace scene {

namespace {

using engine::Json;

// Returns false every time, so a reader can record the reason and fail in one return statement. A
// null `error` drops the text.
bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// The range is tested on the 64-bit value before narrowing; otherwise 256 would wrap to 0 and pass
// as a colour channel.
bool ReadByte(const Json& j, std::uint8_t& out) {
  if (!j.is_number_integer()) return false;
  const auto v = j.get<std::int64_t>();
  if (v < 0 || v > 255) return false;
  out = static_cast<std::uint8_t>(v);
  return true;
}

// [r, g, b, a], each 0 .. 255.
bool ReadColor(const Json& j, engine::Color32& out) {
  if (!j.is_array() || j.size() != 4) return false;
  return ReadByte(j[0], out.r) && ReadByte(j[1], out.g) && ReadByte(j[2], out.b) && ReadByte(j[3], out.a);
}

// "#RRGGBB".
bool ReadHex(const Json& j, engine::Color32& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    // Each digit shifts the earlier ones up four bits, so "#AEB8CC" ends as 0xAEB8CC. The casts
    // below keep the low byte of each shift: 174, 184, 204. Alpha is not in the text and is set to
    // opaque.
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  out = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
  return true;
}

bool ReadGradient(const Json& j, ThemeGradient& out) {
  if (!j.is_object()) return false;
  auto s = j.find("start"), e = j.find("end");
  return s != j.end() && e != j.end() && ReadColor(*s, out.startColor) && ReadColor(*e, out.endColor);
}

bool ReadKind(const Json& j, BallKind& k, std::string* error) {
  // Built before the object test so that later messages can name the kind; the is_object() test
  // comes first in the condition, so a non-object is never searched for "id".
  const std::string where =
      j.is_object() && j.contains("id") && j["id"].is_string() ? "kind \"" + j["id"].get<std::string>() + "\"" : "a kind";
  if (!j.is_object()) return Fail(error, "a kind is not an object");
  if (!j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
    return Fail(error, "a kind without an \"id\"");
  k.id = j["id"].get<std::string>();
  if (!j.contains("look") || !j["look"].is_string()) return Fail(error, where + ": no \"look\"");
  k.look = j["look"].get<std::string>();
  // A look missing from the art code's list is refused here, while the kind's id is still at hand
  // for the message.
  const auto& looks = game_art::BallLooks();
  if (std::find(looks.begin(), looks.end(), k.look) == looks.end())
    return Fail(error, where + ": unknown look \"" + k.look + "\"");
  if (!j.contains("colors") || !j["colors"].is_array() || j["colors"].size() != 3)
    return Fail(error, where + ": \"colors\" needs three \"#RRGGBB\"");
  for (std::size_t i = 0; i < 3; ++i)
    if (!ReadHex(j["colors"][i], k.colors[i])) return Fail(error, where + ": a colour is not \"#RRGGBB\"");
  if (!j.contains("theme") || !ReadColor(j["theme"], k.theme)) return Fail(error, where + ": \"theme\" is not [r, g, b, a]");
  if (!j.contains("gradient") || !ReadGradient(j["gradient"], k.gradient))
    return Fail(error, where + ": \"gradient\" needs \"start\" and \"end\" colours");
  // The member is optional: absent means 0, but a present value other than 0 or 1 fails the kind.
  k.firstRunLevel = 0;
  if (j.contains("firstRunLevel")) {
    const Json& l = j["firstRunLevel"];
    if (!l.is_number_integer() || l.get<std::int64_t>() < 0 || l.get<std::int64_t>() > 1)
      return Fail(error, where + ": \"firstRunLevel\" is 0 or 1");
    k.firstRunLevel = static_cast<int>(l.get<std::int64_t>());
  }
  return true;
}

// Accepts 0 to 1000 inclusive; `out` is left untouched on failure.
bool ReadInt(const Json& j, const char* name, int& out, std::string* error) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000)
    return Fail(error, std::string("\"") + name + "\" is not a small whole number");
  out = static_cast<int>(it->get<std::int64_t>());
  return true;
}

bool ReadString(const Json& j, const char* name, std::string& out, std::string* error) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return Fail(error, std::string("\"") + name + "\" is not a string");
  out = it->get<std::string>();
  return true;
}

// Appends to `c.tiers`, so `c` must arrive with empty tiers. On failure it is left partly filled,
// and the caller has to discard it.
bool Read(const Json& j, BallCatalogue& c, std::string* error) {
  if (!j.is_object()) return Fail(error, "not an object");
  if (!ReadInt(j, "amountItemNecessary", c.amountItemNecessary, error) || !ReadString(j, "defaultBall", c.defaultBall, error))
    return false;
  if (!j.contains("firstRun") || !j["firstRun"].is_object()) return Fail(error, "no \"firstRun\"");
  const Json& fr = j["firstRun"];
  if (!ReadString(fr, "selected", c.firstRunSelected, error) || !ReadInt(fr, "tier", c.firstRunTier, error) ||
      !ReadInt(fr, "skin", c.firstRunSkin, error))
    return false;
  if (!j.contains("whiteGradient") || !ReadGradient(j["whiteGradient"], c.whiteGradient))
    return Fail(error, "no \"whiteGradient\"");
  if (!j.contains("tiers") || !j["tiers"].is_array() || j["tiers"].size() != kTierCount)
    return Fail(error, "\"tiers\" is not four lists");
  for (int t = 0; t < kTierCount; ++t) {
    const Json& list = j["tiers"][static_cast<std::size_t>(t)];
    const std::string tierName = "tier " + std::to_string(t + 1);
    if (!list.is_array() || list.empty() || list.size() > kMaxKindsPerTier)
      return Fail(error, tierName + " is not a list of 1 to " + std::to_string(kMaxKindsPerTier) + " kinds");
    for (const Json& item : list) {
      BallKind k;
      if (!ReadKind(item, k, error)) return false;
      // Ids are compared within one tier only; the same id in two tiers is accepted.
      for (const BallKind& other : c.tiers[static_cast<std::size_t>(t)])
        if (other.id == k.id) return Fail(error, tierName + " holds \"" + k.id + "\" twice");
      c.tiers[static_cast<std::size_t>(t)].push_back(std::move(k));
    }
  }
  // DefaultBallSprite finds the default ball by this position, not by its id, so reordering the
  // first tier has to keep it here.
  const BallKind* def = c.Find(1, 6);
  if (!def || def->id != c.defaultBall) return Fail(error, "the default ball \"" + c.defaultBall + "\" is not tier 1, index 6");
  bool selectedKnown = false;
  for (const auto& tier : c.tiers)
    for (const BallKind& k : tier) selectedKnown |= k.id == c.firstRunSelected;
  if (!selectedKnown) return Fail(error, "the first-run selection \"" + c.firstRunSelected + "\" is no kind");
  // Tier 0 skips the lookup, so the skin number is then not checked against any kind.
  if (c.firstRunTier != 0 && !c.Find(c.firstRunTier, c.firstRunSkin))
    return Fail(error, "the first-run tier and skin name no kind");
  return true;
}

// What the game runs on should the built-in data not read: the default ball alone, in its place.
BallCatalogue DefaultOnly() {
  BallCatalogue c;
  c.defaultBall = c.firstRunSelected = "def";
  BallKind def{"def", "gloss", {{{255, 255, 255, 255}, {174, 184, 204, 255}, {255, 255, 255, 255}}}, {255, 255, 255, 255}, {}, 1};
  // Placeholders "none0" to "none5" take indexes 0 to 5 so that "def" lands on index 6, where
  // lookups by position expect it. The other tiers get no kinds.
  for (int i = 0; i <= 6; ++i)
    c.tiers[0].push_back(i == 6 ? def : BallKind{"none" + std::to_string(i), "gloss", def.colors, def.theme, {}, 0});
  return c;
}

}  // namespace

std::optional<BallCatalogue> ParseBallCatalogue(std::string_view text, std::string* error) {
  const std::optional<Json> j = engine::ParseJson(text);
  if (!j) {
    Fail(error, "not valid JSON");
    return std::nullopt;
  }
  BallCatalogue c;
  if (!Read(*j, c, error)) return std::nullopt;
  return c;
}

// The static is initialised once, on the first call, so the returned reference stays valid while
// the program runs and later calls parse nothing.
const BallCatalogue& AuthoredCatalogue() {
  static const BallCatalogue catalogue = [] {
    std::string why;
    if (auto c = ParseBallCatalogue(BallCatalogueText(), &why)) return *c;
    ENGINE_CHECK(false, ("the ball catalogue does not read: " + why).c_str());
    return DefaultOnly();
  }();
  return catalogue;
}

std::string SkinTemplateName(const BallKind& kind, int level) { return "Ball_" + kind.id + "_" + std::to_string(level); }

// Tier 1, index 6, level 1 gives 1061. Ids stay distinct only while level is 0 to 9 and index is
// below 100: index 100 of tier 1 would equal index 0 of tier 2.
int SkinTemplateId(int tier, int index, int level) { return 1000 * tier + 10 * index + level; }

std::string SkinSpriteName(const BallKind& kind, int level) { return sprites::Ball(kind.id, level); }

std::string DefaultBallSprite() {
  const BallCatalogue& c = AuthoredCatalogue();
  const BallKind* def = c.Find(1, 6);
  // Should the lookup find nothing, the sprite name is built from the id "def" directly, so
  // callers get a name either way.
  return def ? SkinSpriteName(*def, 1) : sprites::Ball("def", 1);
}

}  // namespace scene
