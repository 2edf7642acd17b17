// The settings file of the data folder: any text read as its lines, once with every key known as
// text and once with keys of each kind, and the entries read written back and read again the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using engine::Settings::FileEntry;
using engine::Settings::Kind;

// A few keys of each kind, by their first letter, so every value check is reached.
std::optional<Kind> KindByLetter(std::string_view key) {
  switch (key.empty() ? '\0' : key[0]) {
    case 's': return Kind::Switch;
    case 'i': return Kind::Integer;
    case 'n': return Kind::Number;
    case 'u': return std::nullopt;
    default: return Kind::Text;
  }
}

void RoundTrip(std::string_view text, const engine::Settings::KindOf& kindOf) {
  std::vector<std::string> warnings;
  const auto entries = engine::Settings::ParseSettingsText(text, "fuzz", kindOf, &warnings);
  // "key=value" with nothing between: a value that starts with ';' or '#' stays a value. The
  // first line keeps a key that starts with a byte-order mark from being read as one.
  std::string written = "# written back\n";
  for (const FileEntry& e : entries) {
    FUZZ_CHECK(!e.key.empty(), "no empty key");
    FUZZ_CHECK(e.key.find_first_of("=:\n") == std::string::npos, "a key holds no '=', ':' or line break");
    FUZZ_CHECK(e.value.find('\n') == std::string::npos, "a value holds no line break");
    written += e.key + "=" + e.value + "\n";
  }
  std::vector<std::string> again;
  const auto back = engine::Settings::ParseSettingsText(written, "fuzz", kindOf, &again);
  FUZZ_CHECK(again.empty(), "written entries read back without a warning");
  FUZZ_CHECK(back.size() == entries.size(), "as many entries");
  for (std::size_t i = 0; i < back.size(); ++i) {
    FUZZ_CHECK(back[i].key == entries[i].key, "the same key");
    FUZZ_CHECK(back[i].value == entries[i].value, "the same value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip(text, nullptr);
  RoundTrip(text, KindByLetter);
  return 0;
}
