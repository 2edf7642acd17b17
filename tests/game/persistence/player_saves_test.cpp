// The guarded store: tags, verification and reset, deletes, and the write that survives a kill.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/online/api_manager.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/storage/in_memory_preference_store.h"

namespace {

// Runs PlayerSaves against an in-memory store and then looks into that same store directly, so a
// test sees both what the game reads and what is really kept: the value, its tag under "Hash" plus
// the key, and the note of a pending write. PlayerSaves works on whichever store UseStore was last
// given, and a change made through `store` itself bypasses the tags, which is how the tests play
// an outside edit. The kill test puts DyingStore in between and attaches the real store again as
// the next start. The last tests add an Engine whose components write through the same
// PlayerSaves.
class PlayerSavesTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerSaves::UseStore(&store); }
  // Detaches before the fixture and its store are destroyed, so PlayerSaves is not left pointing
  // at a dead store.
  void TearDown() override { PlayerSaves::UseStore(nullptr); }
  // Reads the tag as stored, with no verification and so no reset; a missing tag reads as "".
  std::string Tag(const std::string& key) { return store.GetString("Hash" + key, ""); }
  engine::InMemoryPreferenceStore store;
};

bool IsLowerHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Pinned from the tag rule, the 128-bit parse rule and the three fixed constants. If one changes,
// every player's stored data would be reset: the constants must not move.
TEST_F(PlayerSavesTest, TagsAreFixedForever) {
  // Rows are key, value as text, and expected tag. The other tests compare with TagOf itself and
  // would still pass if the rule changed; these literals would not.
  const char* pinned[][3] = {
      {"Coins", "150", "62b3051e5ef34cc1836f3058f9fbba41312d28e4177033be5319c765cfd5d510"},
      {"Coins", "0", "844a2c8ab7f19ee16ec773c90540cade22ce1721a25f0da389ff32cf539c37da"},
      {"Coins", "-7", "fdbd4fabedd211d61ce3a121bfb52d89bc870f8fdfa9e1b0bb7b9daf58e79f42"},
      {"UpdateID", "2147483647", "61d4053bc3966e472d9def7500021a241a98da2d1a97f8faf07bca4d7ae23ac4"},
      {"JsonInventory", "[]", "b901a4f7c6ed35bcda0748eab42641e72f36878c754c52dccd2e6e580be5e865"},
  };
  // Twice over, the second time in the other order: a tag worked out before (for this value of
  // the key, or another) comes back the same.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 5; ++i) {
      // Pass 0 runs rows 0 to 4 and pass 1 runs 4 to 0, so row 4 is asked for twice in a row,
      // while the "Coins" rows come back after other values of the same key.
      const auto& p = pinned[pass == 0 ? i : 4 - i];
      EXPECT_EQ(CriptPrefs::TagOf(p[0], p[1]), p[2]) << p[0] << " " << p[1];
      // TagOf also leaves its result in this shared field, and must do so on the second pass too,
      // when the tag has been worked out before.
      EXPECT_EQ(PlayerSaves::hash, p[2]);
    }
}

TEST_F(PlayerSavesTest, RoundTripOfEachKindKeepsValueAndTag) {
  PlayerSaves::SetInt("Coins", 150);
  PlayerSaves::SetInt("UpdateID", -42);
  PlayerSaves::SetFloat("Volume", 0.1f);
  PlayerSaves::SetString("JsonInventory", "{\"a\":[1,2]}");
  // UTF-8 bytes, five for three characters. The 't' is no hex digit, so it ends the escape before
  // it.
  PlayerSaves::SetString("Name", "\xC3\xA9t\xC3\xA9");
  // Snapshot of values and tags together, so the comparison after the reads would show a rewritten
  // tag as well as a changed value.
  const auto before = store.List();

  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 150);
  EXPECT_EQ(PlayerSaves::GetInt("UpdateID"), -42);
  EXPECT_EQ(PlayerSaves::GetFloat("Volume"), 0.1f);
  EXPECT_EQ(PlayerSaves::GetString("JsonInventory", ""), "{\"a\":[1,2]}");
  EXPECT_EQ(PlayerSaves::GetString("Name"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(store.List(), before) << "a verified read changes nothing";

  for (const char* key : {"Coins", "UpdateID", "Volume", "JsonInventory", "Name"}) {
    EXPECT_TRUE(IsLowerHex64(Tag(key))) << key;
    EXPECT_EQ(store.KindOf(std::string("Hash") + key), engine::PrefKind::String);
  }
  EXPECT_EQ(Tag("Coins"), CriptPrefs::TagOf("Coins", "150"));
  // A float is tagged through its short text: 0.1f counts as "0.1", not as the longer decimal
  // expansion of the stored binary value.
  EXPECT_EQ(Tag("Volume"), CriptPrefs::TagOf("Volume", "0.1"));
  // The note lives only as long as the write it protects; finished writes must leave none behind.
  EXPECT_FALSE(store.HasKey(PlayerSaves::kPendingWriteKey));
}

TEST_F(PlayerSavesTest, SameValueSameTagOtherValueOtherTag) {
  PlayerSaves::SetInt("Coins", 150);
  const std::string first = Tag("Coins");
  PlayerSaves::SetInt("Coins", 151);
  EXPECT_NE(Tag("Coins"), first);
  PlayerSaves::SetInt("Coins", 150);
  EXPECT_EQ(Tag("Coins"), first);
  PlayerSaves::SetInt("Chests", 150);
  EXPECT_NE(Tag("Chests"), first) << "the key is part of the tag";
}

TEST_F(PlayerSavesTest, OutsideChangeShowsOnceThenResets) {
  PlayerSaves::SetInt("Coins", 150);
  store.SetInt("Coins", 9999);  // edited outside the game
  // The read that finds the mismatch still returns the altered 9999, but resets the key on the
  // way: it stores the tag of "0" and deletes the value. The next read finds no key and gives the
  // default.
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 9999);
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_EQ(Tag("Coins"), CriptPrefs::TagOf("Coins", "0"));
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 0);
  EXPECT_FALSE(store.HasKey("Coins"));
}

// Tagged counts no game reaches (written by the tool, an old version or a cloud download) are
// reset when read: one line naming the key, the caller's default, the other keys kept.
TEST_F(PlayerSavesTest, TaggedCountsNoGameReachesAreResetWithALineNamingTheKey) {
  // The values sit on both sides of the limits: "HighScore" keeps 10000 and loses 10001, "Coins"
  // may go up to the largest int but not below zero, and "UpdateID" may be negative.
  const struct {
    const char* key;
    int stored;
    bool kept;
  } cases[] = {{"Coins", -1, false},           {"Coins", 0, true},        {"Coins", 2147483647, true},
               {"Chests", -5, false},          {"Chests", 12, true},      {"HighScore", 2147483647, false},
               {"HighScore", 10001, false},    {"HighScore", 10000, true}, {"HighScore", -1, false},
               {"UpdateID", -7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    store.DeleteAll();
    engine::Log::Clear();
    // SetInt gives even an impossible count a valid tag, so a reset here comes from the range
    // check and not from a mismatch.
    PlayerSaves::SetInt(c.key, c.stored);
    PlayerSaves::SetInt("Other", 40);
    // The default is 1 so that it differs from a kept 0. Unlike an outside edit, an impossible
    // count is not shown even once.
    EXPECT_EQ(PlayerSaves::GetInt(c.key, 1), c.kept ? c.stored : 1);
    EXPECT_EQ(PlayerSaves::GetInt(c.key, 1), c.kept ? c.stored : 1) << "and on every later read";
    EXPECT_EQ(store.HasKey(c.key), c.kept);
    std::size_t lines = 0;
    for (const auto& l : engine::Log::Lines())
      lines += l.level == engine::LogLevel::Error && l.text.find(std::string("\"") + c.key + "\"") != std::string::npos;
    // One line for two reads: the first read removes the key, so the second has nothing left to
    // report.
    EXPECT_EQ(lines, c.kept ? 0u : 1u);
    EXPECT_EQ(PlayerSaves::GetInt("Other", 0), 40);
  }
}

TEST_F(PlayerSavesTest, ChangedTagOrWrongKindResetsToo) {
  PlayerSaves::SetInt("Chests", 3);
  // The value is untouched here; a tag that does not fit is enough. The first read still gives 3,
  // the second gives 0.
  store.SetString("HashChests", std::string(64, '0'));
  EXPECT_EQ(PlayerSaves::GetInt("Chests"), 3);
  EXPECT_EQ(PlayerSaves::GetInt("Chests"), 0);

  PlayerSaves::SetInt("HighScore", 12);
  // The text is still 12, as it was when tagged, so the kind is the only difference.
  store.SetString("HighScore", "12");  // another kind reads as the default
  EXPECT_EQ(PlayerSaves::GetInt("HighScore", 1), 1);
  EXPECT_FALSE(store.HasKey("HighScore"));
}

TEST_F(PlayerSavesTest, AlteredStringGivesEmptyOnVerifiedReadAndIsDeleted) {
  // The tag reads the first 32 characters of key and value, so the edit is made there.
  PlayerSaves::SetString("Json", "{\"gridList\":[{\"typeBrick\":[0,1]}]}");
  // The changed digit is the 28th character of the value, or the 32nd with "Json" counted in front
  // of it. Keep it within that reach if the text is ever changed.
  store.SetString("Json", "{\"gridList\":[{\"typeBrick\":[3,1]}]}");
  // With a default given, an altered string is withheld at once; the one-argument read below hands
  // it out one time.
  EXPECT_EQ(PlayerSaves::GetString("Json", ""), "");
  EXPECT_FALSE(store.HasKey("Json"));
  EXPECT_EQ(PlayerSaves::GetString("Json", ""), "");

  PlayerSaves::SetString("JsonInventory", "[1]");
  store.SetString("JsonInventory", "[2]");
  EXPECT_EQ(PlayerSaves::GetString("JsonInventory"), "[2]") << "the one-argument read returns what it read";
  EXPECT_EQ(PlayerSaves::GetString("JsonInventory"), "");
}

TEST_F(PlayerSavesTest, NeverWrittenKeyGivesTheDefaultEveryTime) {
  EXPECT_EQ(PlayerSaves::GetInt("CheckPoint", 1), 1);
  EXPECT_FALSE(store.HasKey("CheckPoint"));
  // Reading a missing key also leaves a tag behind. It is the tag of "0", not of the caller's
  // default 1, and it does not change what later reads return.
  EXPECT_EQ(Tag("CheckPoint"), CriptPrefs::TagOf("CheckPoint", "0"));
  EXPECT_EQ(PlayerSaves::GetInt("CheckPoint", 1), 1);
  EXPECT_EQ(PlayerSaves::GetInt("CheckPoint"), 0);
  EXPECT_EQ(PlayerSaves::GetString("Json", ""), "");
  EXPECT_FALSE(store.HasKey("Json"));
}

TEST_F(PlayerSavesTest, DeleteKeyDeleteAllHasKey) {
  PlayerSaves::SetInt("Coins", 5);
  PlayerSaves::SetInt("Chests", 2);
  // Written past PlayerSaves, so this key has no tag.
  store.SetInt("NeedUpload", 1);
  EXPECT_TRUE(PlayerSaves::HasKey("Coins"));
  PlayerSaves::DeleteKey("Coins");
  EXPECT_FALSE(PlayerSaves::HasKey("Coins"));
  EXPECT_FALSE(store.HasKey("HashCoins"));
  EXPECT_TRUE(PlayerSaves::HasKey("Chests"));
  PlayerSaves::DeleteKey("NeedUpload");  // untagged keys go the same way
  EXPECT_FALSE(store.HasKey("NeedUpload"));
  store.DeleteKey("HashChests");
  EXPECT_TRUE(PlayerSaves::HasKey("Chests")) << "HasKey does not look at the tag";
  PlayerSaves::DeleteAll();
  EXPECT_TRUE(store.List().empty());
}

// A store that stops applying changes after a number of them, as a process killed at that
// instant would: what was committed stays, nothing after it happens.
class DyingStore final : public engine::PreferenceStore {
 public:
  // `changesLeft` is how many more changes reach `inner`, which is borrowed and must outlive this
  // object.
  DyingStore(engine::PreferenceStore& inner, int changesLeft) : inner_(inner), left_(changesLeft) {}
  int GetInt(const std::string& k, int d) override { return inner_.GetInt(k, d); }
  float GetFloat(const std::string& k, float d) override { return inner_.GetFloat(k, d); }
  std::string GetString(const std::string& k, const std::string& d) override { return inner_.GetString(k, d); }
  // A dead process learns nothing more: every change "succeeds" and none happens.
  bool SetInt(const std::string& k, int v) override { return !Alive() || inner_.SetInt(k, v); }
  // Alive() comes first and uses up one change per call. Once it says no, the short circuit skips
  // the inner store and reports success.
  bool SetFloat(const std::string& k, float v) override { return !Alive() || inner_.SetFloat(k, v); }
  bool SetString(const std::string& k, const std::string& v) override { return !Alive() || inner_.SetString(k, v); }
  // A batch counts as one change however many entries it holds, so a kill falls before or after
  // it, never inside.
  bool SetEntries(const std::vector<engine::PrefEntry>& e) override { return !Alive() || inner_.SetEntries(e); }
  bool HasKey(const std::string& k) override { return inner_.HasKey(k); }
  std::optional<engine::PrefKind> KindOf(const std::string& k) override { return inner_.KindOf(k); }
  bool DeleteKey(const std::string& k) override { return !Alive() || inner_.DeleteKey(k); }
  bool DeleteAll() override { return !Alive() || inner_.DeleteAll(); }
  std::vector<engine::PrefEntry> List() override { return inner_.List(); }
  // True once a change has been refused, not when the allowance is merely used up: with 4 allowed
  // and 4 made, left_ is 0 and the write was complete.
  bool died() const { return left_ < 0; }

 private:
  // With 2 allowed, the calls see 1, 0 and -1: two changes land and the third does not.
  bool Alive() { return --left_ >= 0; }
  engine::PreferenceStore& inner_;
  int left_;
};

TEST_F(PlayerSavesTest, KilledAtAnyChangeOfAWriteLeavesOldOrNewWithItsTag) {
  struct Case {
    const char* name;
    // Goes through PlayerSaves, so it hits whichever store is attached when it is called.
    void (*write)();
    const char* key;
    std::string oldText, newText;
  };
  // The "reset" row writes by reading: GetInt meets the altered 9999. Its new text "0" is the
  // value whose tag the reset leaves.
  const Case cases[] = {
      {"int", [] { PlayerSaves::SetInt("Coins", 77); }, "Coins", "10", "77"},
      {"string", [] { PlayerSaves::SetString("Json", "{\"new\":1}"); }, "Json", "{\"old\":1}", "{\"new\":1}"},
      {"reset", [] { PlayerSaves::GetInt("Coins", 0); }, "Coins", "9999", "0"},
  };
  for (const auto& c : cases) {
    for (int kill = 0; kill < 8; ++kill) {
      SCOPED_TRACE(std::string(c.name) + ", killed after change " + std::to_string(kill));
      engine::InMemoryPreferenceStore disk;
      PlayerSaves::UseStore(&disk);
      // The old state is written straight to `disk`, so it uses up none of the changes allowed to
      // `dying`.
      PlayerSaves::SetInt("Coins", 10);
      PlayerSaves::SetString("Json", "{\"old\":1}");
      if (std::string(c.name) == "reset") disk.SetInt("Coins", 9999);  // altered: the read resets it
      DyingStore dying(disk, kill);
      PlayerSaves::UseStore(&dying);
      c.write();
      // Attaching the real store is what finishes a write whose note survived. It has to come
      // before the checks, which hold for the state after a restart, not for the moment of the
      // kill.
      PlayerSaves::UseStore(&disk);  // the next start
      EXPECT_FALSE(disk.HasKey(PlayerSaves::kPendingWriteKey));
      const auto kind = disk.KindOf(c.key);
      if (!kind) {
        // Only the reset deletes its key, and only after its tag of zero is in place.
        EXPECT_STREQ(c.name, "reset");
        // A key missing after a cut reset is accepted only if at least four changes were let
        // through; after an earlier kill it must still be there.
        EXPECT_TRUE(dying.died() == false || kill >= 4);
        EXPECT_EQ(disk.GetString(std::string("Hash") + c.key, ""), CriptPrefs::TagOf(c.key, "0"));
        continue;
      }
      const std::string text = *kind == engine::PrefKind::Int ? std::to_string(disk.GetInt(c.key, 0)) : disk.GetString(c.key, "");
      if (std::string(c.name) == "reset") {
        // A leftover 9999 is not asked to match, since its tag was made for 10. A stored 0 must
        // carry its own tag.
        EXPECT_TRUE(text == "9999" || text == "0") << text;  // 9999 untouched is the old state
        if (text == "0") {
          EXPECT_TRUE(CriptPrefs::Matches(c.key, text));
        }
      } else {
        EXPECT_TRUE(text == c.oldText || text == c.newText) << text;
        EXPECT_TRUE(CriptPrefs::Matches(c.key, text)) << text;
      }
      // The old value is accepted above, so without this check a write that did nothing would
      // pass.
      if (!dying.died()) {
        EXPECT_EQ(text, c.newText);
      }
    }
  }
}

TEST_F(PlayerSavesTest, UnreadableNoteIsDroppedWithOneError) {
  store.SetString(PlayerSaves::kPendingWriteKey, "int 5 Coinsabc");
  engine::Log::Clear();
  // SetUp attached this store before the note was there; attaching it again makes PlayerSaves look
  // for one.
  PlayerSaves::UseStore(&store);
  EXPECT_FALSE(store.HasKey(PlayerSaves::kPendingWriteKey));
  // The note is dropped whole; no part of it is applied.
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_EQ(engine::Log::Count("PlayerSaves: dropped an unreadable note of an interrupted write"), 1u);
}

TEST_F(PlayerSavesTest, EveryGuardedWriteAsksForTheUploadMarkFirst) {
  engine::Engine eng;
  auto* api = eng.scene().CreateObject("API")->AddComponent<APIManager>();
  // This list decides which keys leave the upload mark: "MuteMusic" is not in it, "Coins" is.
  api->allKeysDownload = {"HighScore", "Coins"};
  ASSERT_EQ(APIManager::Instance, api);

  PlayerSaves::SetInt("MuteMusic", 1);
  EXPECT_FALSE(store.HasKey("NeedUpload")) << "not a mirrored key";
  PlayerSaves::SetInt("Coins", 3);
  EXPECT_EQ(store.KindOf("NeedUpload"), engine::PrefKind::Int);
  EXPECT_EQ(store.GetInt("NeedUpload", 0), 1);
  EXPECT_FALSE(store.HasKey("HashNeedUpload")) << "the mark carries no tag";

  // Clears the mark, so that finding it again proves the reset set it.
  PlayerSaves::DeleteKey("NeedUpload");
  store.SetInt("Coins", 50);
  PlayerSaves::GetInt("Coins");  // the reset is a guarded write too
  EXPECT_TRUE(store.HasKey("NeedUpload"));

  auto* second = eng.scene().CreateObject("API2")->AddComponent<APIManager>();
  EXPECT_EQ(APIManager::Instance, api);
  EXPECT_TRUE(second->gameObject().destroyed());
}

// Coins saturate at the largest count instead of wrapping, and a count below zero (which no game
// reaches) counts from zero.
TEST_F(PlayerSavesTest, CoinsSaturateInsteadOfWrapping) {
  engine::Engine eng;
  auto* coins = eng.scene().CreateObject("Coins")->AddComponent<CoinManager>();
  // 2147483600 + 100 would pass the largest int by 53, so it stops at 2147483647. The stored -5
  // counts as 0, so taking 3 gives 3, not -2.
  const struct {
    int stored, taken, after;
  } cases[] = {{2147483647, 1, 2147483647}, {2147483600, 100, 2147483647}, {-5, 3, 3}, {10, 4, 14}};
  for (const auto& c : cases) {
    PlayerSaves::SetInt("Coins", c.stored);
    coins->coins = c.taken;
    // The pause is what adds the taken coins to the stored count.
    eng.ApplicationPause(true);
    EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), c.after) << c.stored << " + " << c.taken;
  }
}

TEST_F(PlayerSavesTest, CoinsReachTheStoreOnlyWhenIncremented) {
  engine::Engine eng;
  auto* coins = eng.scene().CreateObject("Coins")->AddComponent<CoinManager>();
  ASSERT_EQ(CoinManager::Instance, coins);
  PlayerSaves::SetInt("Coins", 100);

  // Nothing has been taken yet, so the count stays at 100.
  coins->IncrementCoin();
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 100);
  coins->coins = 4;
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 100);
  eng.ApplicationPause(true);
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 104);
  // The taken coins go back to zero once added; otherwise the next pause or quit would add them
  // again.
  EXPECT_EQ(coins->coins, 0);
  coins->coins = 2;
  // Coming back from a pause adds the coins as well, and so does quitting below.
  eng.ApplicationPause(false);
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 106);
  coins->coins = 1;
  eng.ApplicationQuit();
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 107);
  // A negative amount is not subtracted from the stored count.
  coins->coins = -3;
  coins->IncrementCoin();
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 107);

  // A second manager does not take over: the first stays the Instance and the newcomer's object is
  // destroyed.
  auto* second = eng.scene().CreateObject("Coins2")->AddComponent<CoinManager>();
  EXPECT_EQ(CoinManager::Instance, coins);
  EXPECT_TRUE(second->gameObject().destroyed());
}

}  // namespace
