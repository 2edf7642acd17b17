// OnlineTest: the real scene, headless, with a scripted cloud and scripted game services (or a
// real embedded cloud store on a temporary folder), driven by the controls a player presses.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../game_fixture.h"
#include "app/services/services_scope.h"
#include "game/online/api_manager.h"
#include "game/online/cloud_document.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "platform/services/cloud/fake_cloud.h"
#include "platform/services/game_services/fake_game_services.h"
#include "platform/storage/in_memory_preference_store.h"

namespace online_test {

/// A progress document as an upload writes it.
inline engine::Json Document(int updateId, int highScore = 7, int chests = 2, int coins = 150,
                             const std::string& inventory = "{\"cloud\":true}") {
  CloudDocument d;
  d.UserId = "fake-player";
  d.UserName = "Fake Player";
  d.UpdateID = updateId;
  d.HighScore = highScore;
  d.Chests = chests;
  d.Coins = coins;
  d.JsonInventory = inventory;
  return d.ToJson();
}

/// Services with a fake cloud and fake game services, reachable through `cloud` and `services`.
inline app::ServicesSetup FakeOnline(engine::FakeCloud*& cloud, engine::FakeGameServices*& services) {
  app::ServicesSetup s;
  s.clearLog = true;
  auto c = std::make_unique<engine::FakeCloud>();
  cloud = c.get();
  s.cloud = std::move(c);
  auto g = std::make_unique<engine::FakeGameServices>();
  services = g.get();
  s.gameServices = std::move(g);
  return s;
}

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::ServicesSetup s = FakeOnline(cloud, services);
    s.prefs = &prefs;
    scope_ = std::make_unique<app::ServicesScope>(std::move(s));
  }
  void TearDown() override {
    game.reset();
    scope_.reset();
  }

  /// The menu on the test's store; by then the start's sign-in and first version check are done.
  game_test::HeadlessGame& Launch(std::uint64_t seed = 7) {
    game.reset();  // one scene at a time: its managers are single instances
    game = std::make_unique<game_test::HeadlessGame>(seed, &prefs);
    game->Frames(3);
    return *game;
  }
  /// The document the fake cloud holds for the signed-in player.
  void StoreDocument(const engine::Json& doc) { cloud->documents["users/" + cloud->user.uid] = doc; }
  engine::Json* Stored() {
    auto it = cloud->documents.find("users/" + cloud->user.uid);
    return it == cloud->documents.end() ? nullptr : &it->second;
  }

  static APIManager& Api() { return *APIManager::Instance; }
  static Feedback& Fb() { return *Feedback::Instance; }
  static int Raw(const char* key) { return PlayerSaves::Store().GetInt(key, -999); }

  engine::InMemoryPreferenceStore prefs;
  engine::FakeCloud* cloud = nullptr;
  engine::FakeGameServices* services = nullptr;
  std::unique_ptr<game_test::HeadlessGame> game;

 private:
  std::unique_ptr<app::ServicesScope> scope_;
};

}  // namespace online_test
