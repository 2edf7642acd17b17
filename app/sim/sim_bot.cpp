/*
 * Plays one game from first frame to final result by driving a headless session the way a player's
 * taps would. Each turn aims with the bot's own generator, shoots, runs frames until the launcher
 * is ready or the game is over, and then deals with the revival offer if there is one. Progress is
 * read from the game's global managers and the launcher's state, so one process can play one game
 * at a time. The result starts out as Stuck, and a wait that fails simply leaves the loop with
 * that outcome in place.
 */
#include "app/sim/sim_bot.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>

#include "app/headless/game_session.h"
#include "app/services/services_scope.h"
#include "game/board/brick.h"
#include "game/board/grids.h"
#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#include "game/flow/game_manager.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/ads/local_ad_sdk.h"

namespace sim {

namespace {

// Real seconds the bot waits for things before it gives up on the game.
constexpr float kScreenTimeout = 20.f;
constexpr float kTurnTimeout = 600.f;
constexpr float kOfferTimeout = 10.f;
constexpr float kVideoTimeout = 120.f;

// CPU time of the whole process, all threads included, so just the difference between two calls
// means anything.
double CpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The bot's own draws, apart from the game's generator.
class BotRandom {
 public:
  // Mixing a constant into the seed starts this sequence from another state than the plain seed,
  // which the session also receives.
  explicit BotRandom(std::uint64_t seed) : s_(seed ^ 0xB0B0B0B0CAFEull) {}
  // A SplitMix64 step: the state advances by a fixed odd amount and the shifts and multiplications
  // scramble a copy of it. The arithmetic wraps modulo 2^64 by design.
  double Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 11 bits leaves 53, which a double holds exactly; dividing by 2^53 gives a value
    // from 0 up to but not including 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint64_t s_;
};

engine::Vec2 ChooseAim(Policy policy, BotRandom& rnd) {
  double deg = 0;
  if (policy == Policy::Random) {
    deg = rnd.Range(10, 170);
  } else {
    deg = rnd.Range(10, 25);
    // Mirrors half of the shots to the other side: 20 degrees becomes 160, which flips the sign of
    // the cosine and keeps the sine positive, so the shot still goes up.
    if (rnd.Next() < 0.5) deg = 180 - deg;
  }
  const double r = deg * 3.14159265358979 / 180.0;
  return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

int LiveBricks() { return GameManager::Instance ? static_cast<int>(GameManager::Instance->allBricks.size()) : 0; }

int BricksInNewestRow() {
  LevelManager* lm = LevelManager::Instance;
  if (!lm || lm->gridsInstances.empty()) return 0;
  return static_cast<int>(lm->gridsInstances.back()->gameObject().GetComponentsInChildren<Brick>().size());
}

bool Active(engine::Scene& s, const char* name) { return s.Find(name) != nullptr; }

}  // namespace

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Lost: return "lost";
    case Outcome::Capped: return "capped";
    case Outcome::Stuck: return "stuck";
  }
  // Reached just for a value outside the enum.
  return "stuck";
}

// On an unknown name *out keeps its previous value.
bool ParsePolicy(const std::string& name, Policy* out) {
  if (name == "random") *out = Policy::Random;
  else if (name == "aim-low") *out = Policy::AimLow;
  else return false;
  return true;
}

GameResult PlayGame(const BotOptions& o) {
  const double cpu0 = CpuNow();
  GameResult r;
  r.seed = o.seed;
  {
    // A fresh simulated SDK per game, so a game does not depend on the ones before it.
    app::ServicesSetup services;
    services.adSdk = std::make_unique<engine::LocalAdSdk>();
    // Declared before the session, so it is destroyed after it and the services outlive the game
    // that uses them.
    app::ServicesScope scope(std::move(services));
    headless::SessionOptions session;
    session.seed = o.seed;
    session.drawn = false;  // the bot reads the game, never its pictures
    headless::GameSession game(session);
    BotRandom rnd(o.seed);
    engine::Scene& s = game.scene();
    BallController& bc = game.launcher();
    GameManager& gm = game.gameManager();

    // The session writes into r through this pointer until MeasureFrames(nullptr) below ends the
    // measuring.
    game.MeasureFrames(&r.frameCost);
    game.Frame();
    // If the fade does not clear or the game cannot be entered, ok is false, no shot is fired and
    // the outcome stays Stuck.
    bool ok = game.RunUntil([&] { return !game.refs().fade->activeSelf(); }, kScreenTimeout) && game.EnterGame(kScreenTimeout);
    LoseConditional* lc = gm.loseConditional;
    while (ok && lc && r.turns < o.maxTurns) {
      const int before = LiveBricks();
      const double shotAt = engine::Time::time();
      if (!game.Shoot(ChooseAim(o.policy, rnd))) break;
      r.turns += 1;
      const bool ended = game.RunUntil([&] { return bc.StateBall == WAITING || bc.StateBall == GAMEOVER; }, kTurnTimeout);
      const float turn = static_cast<float>(engine::Time::time() - shotAt);
      r.turnSeconds += turn;
      r.longestTurn = std::max(r.longestTurn, turn);
      if (!ended) break;
      // The newest row is left out of the count after the shot, so bricks that just arrived do not
      // hide broken ones. With 20 before, 18 after and 5 in the newest row, 20 - (18 - 5) = 7 were
      // broken.
      r.bricks += before - (LiveBricks() - BricksInNewestRow());
      if (bc.StateBall == WAITING) continue;

      if (!lc->resurrect) {
        // The offer comes up half a second after the loss, unless no video is available.
        game.RunUntil([&] { return Active(s, "BtnNoThanks") || lc->resurrect; }, kOfferTimeout);
        if (!lc->resurrect) {
          if (!o.revive) {
            game.Click("BtnNoThanks");
          } else if (game.Click("BtnWatchVideo")) {
            // Waiting on resurrect as well ends the wait early when the flag is set without a
            // close button appearing.
            game.RunUntil([&] { return Active(s, "BtnCloseAd") || lc->resurrect; }, kVideoTimeout);
            game.Click("BtnCloseAd");
            game.RunUntil([&] { return bc.StateBall == WAITING || lc->resurrect; }, kOfferTimeout);
          }
        }
      }
      if (bc.StateBall == WAITING && !Active(s, "AdPanel")) continue;
      if (bc.StateBall == WAITING) {
        // The launcher can be ready while the ad panel is still up; the next shot waits for the
        // panel to go.
        game.RunUntil([&] { return !Active(s, "AdPanel"); }, kOfferTimeout);
        continue;
      }
      game.RunUntil([&] { return bc.StateBall == WAITING || (lc->resurrect && bc.StateBall == GAMEOVER); }, kOfferTimeout);
      // A loss is final just when resurrect is set too; GAMEOVER alone may still lead to an offer.
      if (bc.StateBall == GAMEOVER && lc->resurrect) {
        r.outcome = Outcome::Lost;
        break;
      }
    }
    if (r.outcome != Outcome::Lost && ok && r.turns >= o.maxTurns) r.outcome = Outcome::Capped;
    game.MeasureFrames(nullptr);
    r.level = LevelManager::Instance ? LevelManager::Instance->Level : 0;
    r.balls = static_cast<int>(bc.allBalls.size());
    r.coins = PlayerSaves::GetInt("Coins", 0) + (CoinManager::Instance ? CoinManager::Instance->coins : 0);
  }
  // Read after the block above has closed, so tearing down the session and its services is counted
  // too.
  r.cpu = CpuNow() - cpu0;
  return r;
}

}  // namespace sim
