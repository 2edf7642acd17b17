// Behaviour both stores share: the game and its tests must not be able to tell them apart.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/platform/storage/temp_dir.h"

namespace engine {
namespace {

using testing::TempDir;

// One row per store; the name becomes the suffix of the test names, and each test opens its store
// in its own folder.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const TempDir&)> open;
};

class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = GetParam().open(dir_);
    // A fatal failure here keeps the test body from running, so the tests use store_ without
    // checking it.
    ASSERT_NE(store_, nullptr);
  }
  TempDir dir_;
  // Declared after dir_ so that it is destroyed first: the database is closed before its folder is
  // removed.
  std::unique_ptr<PreferenceStore> store_;
};

// The length is given because a plain literal would end at the zero byte.
const std::string kNul("a\0b", 3);

TEST_P(PreferenceStoreTest, ValuesOfEachKindReadBackExactly) {
  PreferenceStore& s = *store_;
  // The default 7 is not among the values, so a read that falls back to it shows as a failure.
  for (int v : {0, 1, -1, INT_MAX, INT_MIN, 150}) {
    s.SetInt("int", v);
    EXPECT_EQ(s.GetInt("int", 7), v);
  }
  for (float v : {0.1f, -0.0f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                  std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    s.SetFloat("float", v);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.GetFloat("float", 7.0f)), std::bit_cast<std::uint32_t>(v)) << v;
  }
  s.SetFloat("float", std::numeric_limits<float>::quiet_NaN());
  // Only NaN itself has to survive; its bits are not compared.
  EXPECT_TRUE(std::isnan(s.GetFloat("float", 7.0f)));
  // The empty string must read as a stored value, not as "def", and quotes or SQL inside a value
  // must remain plain data.
  for (const std::string& v : {std::string(), std::string("it's \"quoted\""), std::string("'); DROP TABLE prefs; --"),
                               std::string("ünïcödé 🎮 ✓"), kNul, std::string(100000, 'x')}) {
    s.SetString("string", v);
    EXPECT_EQ(s.GetString("string", "def"), v);
  }
}

TEST_P(PreferenceStoreTest, KeysAreExactBytes) {
  PreferenceStore& s = *store_;
  const std::vector<std::string> keys = {"Coins", "coins", "Coins ",       "", "'; DELETE FROM prefs; --", "ключ",
                                         kNul,    "a",     "Hash\"Coins\""};
  // All keys are written before the first is read, so two keys that fell together would show the
  // later index. If kNul were cut at its zero byte it would overwrite "a" or be overwritten by it,
  // and the list would hold eight entries instead of nine.
  for (std::size_t i = 0; i < keys.size(); ++i) s.SetInt(keys[i], static_cast<int>(i));
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int>(i)) << i;
  EXPECT_EQ(s.List().size(), keys.size());
}

TEST_P(PreferenceStoreTest, ReadOfAnotherKindGivesTheDefault) {
  PreferenceStore& s = *store_;
  s.SetInt("i", 5);
  s.SetFloat("f", 2.5f);
  s.SetString("s", "12");
  // Nothing is converted between kinds: the int 5 is not read as 5.0, and the string "12" is not
  // read as a number.
  EXPECT_EQ(s.GetFloat("i", -1.5f), -1.5f);
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetString("f", "d"), "d");
  EXPECT_EQ(s.GetInt("s", -1), -1);
  EXPECT_EQ(s.GetFloat("s", -1.5f), -1.5f);
  EXPECT_EQ(s.GetInt("absent", 42), 42);
  EXPECT_EQ(s.GetFloat("absent", 4.2f), 4.2f);
  EXPECT_EQ(s.GetString("absent", "d"), "d");

  // A write of another kind replaces the value and its kind.
  s.SetString("i", "now text");
  EXPECT_EQ(s.KindOf("i"), PrefKind::String);
  // The earlier 5 is gone; a key holds one value of one kind, not one per kind.
  EXPECT_EQ(s.GetInt("i", -1), -1);
  EXPECT_EQ(s.GetString("i", ""), "now text");
  EXPECT_EQ(s.KindOf("f"), PrefKind::Float);
  EXPECT_EQ(s.KindOf("absent"), std::nullopt);
}

TEST_P(PreferenceStoreTest, HasKeyDeleteKeyDeleteAll) {
  PreferenceStore& s = *store_;
  EXPECT_FALSE(s.HasKey("Coins"));
  s.SetInt("Coins", 150);
  s.SetString("HashCoins", "abc");
  s.SetFloat("f", 1.0f);
  EXPECT_TRUE(s.HasKey("Coins"));
  s.DeleteKey("Coins");
  // Deleting an absent key does nothing and leaves the other entries alone.
  s.DeleteKey("never there");
  EXPECT_FALSE(s.HasKey("Coins"));
  EXPECT_EQ(s.GetInt("Coins", 0), 0);
  EXPECT_TRUE(s.HasKey("HashCoins"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("HashCoins"));
  EXPECT_FALSE(s.HasKey("f"));
  EXPECT_TRUE(s.List().empty());
  s.SetInt("Coins", 1);  // still writable after clearing
  EXPECT_EQ(s.GetInt("Coins", 0), 1);
}

TEST_P(PreferenceStoreTest, ListIsSortedByKeyBytesWithValueTexts) {
  PreferenceStore& s = *store_;
  s.SetString("b", "two words");
  s.SetInt("a", -7);
  s.SetFloat("B", 0.1f);
  s.SetFloat("ä", 1e20f);
  s.SetInt("A", 0);
  // Keys compare as unsigned bytes, so capitals (0x41, 0x42) come before small letters (0x61,
  // 0x62). A signed comparison would put "ä" first. Floats appear in their shortest text, as in
  // 0.1.
  const std::vector<PrefEntry> expected = {
      {"A", PrefKind::Int, "0"},       {"B", PrefKind::Float, "0.1"},
      {"a", PrefKind::Int, "-7"},      {"b", PrefKind::String, "two words"},
      {"ä", PrefKind::Float, "1e+20"},  // UTF-8 lead byte 0xC3 sorts after ASCII
  };
  EXPECT_EQ(s.List(), expected);
}

// Runs every test of the fixture once per store, so a new store needs only another row here.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest,
                         ::testing::Values(StoreKind{"InMemory",
                                                     [](const TempDir&) { return std::make_unique<InMemoryPreferenceStore>(); }},
                                           StoreKind{"Sqlite",
                                                     [](const TempDir& dir) -> std::unique_ptr<PreferenceStore> {
                                                       // The file lies in the folder of the running test,
                                                       // so no values carry over from one test to the next.
                                                       return SqlitePreferenceStore::Open(dir / SqlitePreferenceStore::kFileName);
                                                     }}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
