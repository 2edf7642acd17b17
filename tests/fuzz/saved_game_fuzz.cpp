// The saved game ("Json"): any text read as a record, and every record read written back and read
// again the same, to the byte from the second writing on. The bounds check runs on every record.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/save_game_data.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto record = ParseSaveGameData(text, &why);
  if (!record) {
    FUZZ_CHECK(!why.empty(), "a refused record says why");
    return 0;
  }
  WithinStoredBounds(*record, &why);
  const std::string written = ToJsonText(*record);
  const auto again = ParseSaveGameData(written, &why);
  FUZZ_CHECK(again.has_value(), "a written record reads back");
  FUZZ_CHECK(*again == *record, "the same record");
  FUZZ_CHECK(ToJsonText(*again) == written, "the same text");
  return 0;
}
