// The inventory record ("JsonInventory"): any text read as a record, and every record read written
// back and read again the same, to the byte from the second writing on. The load's member-by-member
// reading agrees with it: a text it reads without a problem is a record, the same one.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/collection/inventory_json.h"
#include "tests/fuzz/fuzz_check.h"

namespace {
// Field by field: the record has no equality of its own, and the text alone would hide a writer
// that drops what the reader took.
bool Same(const TypeBall& a, const TypeBall& b) {
  return a.amount == b.amount && a.levelChoosed == b.levelChoosed && a.license == b.license && a.ID == b.ID;
}
bool Same(const TypeBallList& a, const TypeBallList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i] || !b[i] || !Same(*a[i], *b[i])) return false;
  return true;
}
bool Same(const Inventory& a, const Inventory& b) {
  return a.prefabSelected && b.prefabSelected && Same(*a.prefabSelected, *b.prefabSelected) &&
         Same(a.prefab_Tier1, b.prefab_Tier1) && Same(a.prefab_Tier2, b.prefab_Tier2) && Same(a.prefab_Tier3, b.prefab_Tier3) &&
         Same(a.prefab_Tier4, b.prefab_Tier4) && a.tier == b.tier && a.skin == b.skin;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto record = ParseInventory(text, &why);
  constexpr int kMaxAmount = 5;
  if (const auto salvaged = SalvageInventory(text, kMaxAmount); salvaged && salvaged->problems.empty()) {
    FUZZ_CHECK(record.has_value(), "what reads without a problem is a record");
    FUZZ_CHECK(salvaged->selectionRead, "and its selection read");
    FUZZ_CHECK(Same(salvaged->inventory, *record), "the same record");
  }
  if (!record) {
    FUZZ_CHECK(!why.empty(), "a refused record says why");
    return 0;
  }
  const std::string written = InventoryToJson(*record);
  const auto again = ParseInventory(written, &why);
  FUZZ_CHECK(again.has_value(), "a written record reads back");
  FUZZ_CHECK(Same(*again, *record), "the same record");
  FUZZ_CHECK(InventoryToJson(*again) == written, "the same text");
  return 0;
}
