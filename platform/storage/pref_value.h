// A stored value as the in-memory stores hold it, and a batch of entries read into such values.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/storage/preference_store.h"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

/// Every entry's text read as a value of its kind, in order; nullopt when one does not read, so
/// that nothing of the batch is applied.
std::optional<std::vector<std::pair<std::string, PrefValue>>> DecodeEntries(const std::vector<PrefEntry>& entries);

}  // namespace engine
