// The real scene on the CouchDB client: its settings for a server and a player, and frames until
// something holds, with real time between them for the network.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "../game_fixture.h"
#include "app/services/services_scope.h"

namespace couch_game {

inline bool FramesUntil(game_test::HeadlessGame& game, const std::function<bool()>& done, int seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline app::ServicesSetup Settings(const std::string& url, const std::string& user, const std::string& password,
                                   engine::PreferenceStore* prefs) {
  app::ServicesSetup s;
  s.clearLog = true;
  s.prefs = prefs;
  s.settings["cloud"] = "couchdb";
  s.settings["cloud-url"] = url;
  s.settings["cloud-user"] = user;
  s.settings["cloud-password"] = password;
  s.settings["player-name"] = user;
  return s;
}

}  // namespace couch_game
