// The cloud progress document: any text read as the server's answer and taken as a document, and
// every document taken written back and taken again the same. The inventory text it carries is
// read too, as a download stores it for the inventory reader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/collection/inventory_json.h"
#include "game/online/cloud_document.h"
#include "platform/storage/json.h"
#include "tests/fuzz/fuzz_check.h"

namespace {
bool Same(const CloudDocument& a, const CloudDocument& b) {
  return a.UserId == b.UserId && a.UserName == b.UserName && a.UpdateID == b.UpdateID && a.HighScore == b.HighScore &&
         a.Chests == b.Chests && a.Coins == b.Coins && a.JsonInventory == b.JsonInventory;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed) return 0;
  const auto doc = CloudDocument::FromJson(*parsed);
  if (!doc) return 0;
  (void)ParseInventory(doc->JsonInventory);
  const std::string written = engine::DumpCompact(doc->ToJson());
  const auto reparsed = engine::ParseJson(written);
  FUZZ_CHECK(reparsed.has_value(), "a written document parses");
  const auto again = CloudDocument::FromJson(*reparsed);
  FUZZ_CHECK(again.has_value(), "a written document is taken");
  FUZZ_CHECK(Same(*again, *doc), "the same document");
  FUZZ_CHECK(engine::DumpCompact(again->ToJson()) == written, "the same text");
  return 0;
}
