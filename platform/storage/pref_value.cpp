/*
 * Turns entries in text form into typed values, building the whole list before returning it, so a
 * caller can check the batch before storing any of it. With "5" and then "x" both marked Int, the
 * decoded 5 is dropped and the result is nullopt.
 */
#include "platform/storage/pref_value.h"

#include "platform/storage/float_text.h"

namespace engine {

std::optional<std::vector<std::pair<std::string, PrefValue>>> DecodeEntries(const std::vector<PrefEntry>& entries) {
  std::vector<std::pair<std::string, PrefValue>> decoded;
  for (const auto& e : entries) {
    switch (e.kind) {
      case PrefKind::Int: {
        const auto v = IntFromText(e.value);
        if (!v) return std::nullopt;
        decoded.emplace_back(e.key, *v);
        break;
      }
      case PrefKind::Float: {
        const auto v = FloatFromText(e.value);
        if (!v) return std::nullopt;
        decoded.emplace_back(e.key, *v);
        break;
      }
      case PrefKind::String: decoded.emplace_back(e.key, e.value); break;
    }
  }
  return decoded;
}

}  // namespace engine
