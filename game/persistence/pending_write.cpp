/*
 * Turns a guarded write into one text and back. The key's length stands before it, so the decoder
 * can split key from value without a separator: key "Coins" and value "120" end as "5 Coins120".
 */
#include "game/persistence/pending_write.h"

#include <charconv>

#include "platform/storage/float_text.h"

std::string EncodePendingWrite(const PendingWrite& w) {
  std::string out(engine::PrefKindName(w.kind));
  out += ' ';
  out += std::to_string(w.key.size());
  out += ' ';
  out += w.key;
  out += w.valueText;
  return out;
}

std::optional<PendingWrite> DecodePendingWrite(std::string_view text) {
  const auto sp1 = text.find(' ');
  if (sp1 == std::string_view::npos) return std::nullopt;
  const auto kind = engine::PrefKindFromName(text.substr(0, sp1));
  if (!kind) return std::nullopt;
  const auto rest = text.substr(sp1 + 1);
  const auto sp2 = rest.find(' ');
  if (sp2 == std::string_view::npos || sp2 == 0) return std::nullopt;
  std::size_t keyLen = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + sp2, keyLen);
  // The whole length field must be digits, so "5x" is refused, and so is a number too large for
  // size_t.
  if (ec != std::errc{} || end != rest.data() + sp2) return std::nullopt;
  const auto body = rest.substr(sp2 + 1);
  // A length equal to the body is allowed and leaves an empty value, which is valid for a string
  // but refused below for an integer.
  if (keyLen > body.size()) return std::nullopt;
  PendingWrite w{*kind, std::string(body.substr(0, keyLen)), std::string(body.substr(keyLen))};
  if (w.kind == engine::PrefKind::Int) {
    int v = 0;
    const char* f = w.valueText.data();
    const char* l = f + w.valueText.size();
    auto [e, err] = std::from_chars(f, l, v);
    if (err != std::errc{} || e != l || w.valueText.empty()) return std::nullopt;
  } else if (w.kind == engine::PrefKind::Float) {
    if (!engine::FloatFromText(w.valueText)) return std::nullopt;
  }
  return w;
}
