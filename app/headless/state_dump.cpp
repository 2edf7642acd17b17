/*
 * Builds one JSON object from the live game. DumpState reads the screen, launcher and balls from
 * the session it is given, and reaches the board, coins, collection, music and cloud through the
 * static instance pointers of their classes. A null instance gives null, an empty list or false in
 * its place, so a dump can be taken before those objects exist. Rows, Music and Cloud return a
 * finished value, while Collection adds its members to the object it is passed.
 */
#include "app/headless/state_dump.h"

#include <array>

#include "app/headless/game_session.h"
#include "game/audio/sound_manager.h"
#include "game/board/brick.h"
#include "game/board/grids.h"
#include "game/board/level_generator.h"
#include "game/board/level_manager.h"
#include "game/collection/chest.h"
#include "game/collection/select_item.h"
#include "game/flow/game_manager.h"
#include "game/online/api_manager.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/storage/preference_store.h"

namespace headless {

namespace {

// The code the saved game would store for a cell: the cell's template (cells are made from the
// row generator's templates and keep their names), or empty once its brick broke or its pickup
// went.
int CellCode(const LevelGenerator* gen, const engine::Object* cell) {
  if (!cell || cell->childCount() == 0 || !gen) return kCellEmpty;
  // A null template matches nothing, so an unset prefab or a gap in the obstacle list is passed
  // over.
  auto is = [cell](const engine::Template* t) { return t && t->name == cell->name; };
  if (is(gen->NewBallPrefab)) return kCellNewBall;
  if (is(gen->CoinPrefab)) return kCellCoin;
  // A brick's code is its index in this list: a cell named like ObstaclesPrefabs[2] gives 2.
  // Reordering the list therefore changes what the dumped codes mean.
  for (std::size_t k = 0; k < gen->ObstaclesPrefabs.size(); ++k)
    if (is(gen->ObstaclesPrefabs[k])) return static_cast<int>(k);
  return kCellEmpty;
}

// Each row gets kRowCells codes and as many lives, and codes[j] and lives[j] speak of the same
// cell. A null Grids still gives a row of empty cells, so a row's index in the dump stays its
// index in gridsInstances.
engine::Json Rows() {
  engine::Json rows = engine::Json::array();
  LevelManager* lm = LevelManager::Instance;
  if (!lm) return rows;
  for (Grids* g : lm->gridsInstances) {
    engine::Json codes = engine::Json::array(), lives = engine::Json::array();
    for (int j = 0; j < kRowCells; ++j) {
      // The count is checked before GetChild, so a short row is padded: with 4 children, cells 4
      // and 5 become null, which CellCode turns into kCellEmpty with life 0.
      const engine::Object* cell = g && static_cast<std::size_t>(j) < g->gameObject().childCount()
                                       ? g->gameObject().GetChild(static_cast<std::size_t>(j))
                                       : nullptr;
      const int code = CellCode(lm->levelGenerator, cell);
      codes.push_back(code);
      // Only brick codes are searched for a Brick, so pickups and empty cells report life 0.
      const Brick* brick = cell && IsBrickCode(code) ? cell->GetComponentInChildren<Brick>(true) : nullptr;
      lives.push_back(brick ? brick->life : 0);
    }
    engine::Json row = engine::Json::object();
    row["codes"] = std::move(codes);
    row["lives"] = std::move(lives);
    rows.push_back(std::move(row));
  }
  return rows;
}

engine::Json ColorJson(engine::Color32 c) { return engine::Json::array({c.r, c.g, c.b, c.a}); }

// The stored inventory text as JSON (null when there is none or it does not parse), the selection
// and the current theme.
void Collection(engine::Json& d) {
  const std::string text = PlayerSaves::GetString("JsonInventory", "");
  const std::optional<engine::Json> inventory = text.empty() ? std::nullopt : engine::ParseJson(text);
  d["inventory"] = inventory ? *inventory : engine::Json(nullptr);
  // There are two levels of absence. With no SelectItem the whole member is null; with one but no
  // selected prefab, tier and skin are still written and only id and levelChoosed are null.
  if (const SelectItem* si = SelectItem::instance) {
    const TypeBall* sel = si->inventory.prefabSelected.get();
    d["selected"] = {{"tier", si->inventory.tier},
                     {"skin", si->inventory.skin},
                     {"id", sel ? engine::Json(sel->ID) : engine::Json(nullptr)},
                     {"levelChoosed", sel ? engine::Json(sel->levelChoosed) : engine::Json(nullptr)}};
  } else {
    d["selected"] = nullptr;
  }
  if (const ThemeConfiguration* t = ThemeConfiguration::Instance) {
    d["theme"] = {{"actualColor", ColorJson(t->actualColor)},
                  {"gradientStart", ColorJson(t->actualGradient.startColor)},
                  {"gradientEnd", ColorJson(t->actualGradient.endColor)}};
  } else {
    d["theme"] = nullptr;
  }
}

// Null means there is no SoundManager. A muted or stopped one still reports its track and volume.
engine::Json Music() {
  const SoundManager* sm = SoundManager::Instance;
  if (!sm) return nullptr;
  engine::Json m = engine::Json::object();
  m["track"] = sm->actualTrackIndex;
  m["playing"] = sm->sourceTrack.isPlaying();
  m["volume"] = engine::FloatValue(sm->sourceTrack.volume());
  m["mutedMusic"] = sm->OnTestMuteMusic();
  m["mutedSFX"] = sm->OnTestMuteSFX();
  return m;
}

// Returns an object even with no APIManager or Feedback; their flags then read false, the same as
// a real false. needUpload tells only that the key exists, whatever value it holds.
engine::Json Cloud() {
  engine::Json c = engine::Json::object();
  const APIManager* api = APIManager::Instance;
  const Feedback* fb = Feedback::Instance;
  c["uid"] = GameServices::uid.empty() ? engine::Json(nullptr) : engine::Json(GameServices::uid);
  c["canUpload"] = api ? api->canUpload : false;
  c["updateID"] = PlayerSaves::Store().GetInt("UpdateID", 0);
  c["needUpload"] = PlayerSaves::HasKey("NeedUpload");
  c["warning"] = fb ? fb->DownloadWarningShown() : false;
  c["result"] = fb && !fb->lastResult.empty() ? engine::Json(fb->lastResult) : engine::Json(nullptr);
  return c;
}

}  // namespace

engine::Json DumpState(GameSession& session) {
  GameManager& gm = session.gameManager();
  BallController& bc = session.launcher();
  engine::Json d = engine::Json::object();
  d["formatVersion"] = kDumpFormatVersion;
  d["screen"] = EnumSceneManagerName(gm.StateScene);
  d["launcher"] = EnumBallStateName(bc.StateBall);
  d["timeScale"] = engine::FloatValue(engine::Time::timeScale());
  d["level"] = LevelManager::Instance ? engine::Json(LevelManager::Instance->Level) : engine::Json(nullptr);
  engine::Json balls = engine::Json::array();
  for (Ball* b : bc.allBalls) {
    // Null slots are skipped, so positions close up: with allBalls holding A, null, B, ball B is
    // balls[1].
    if (!b) continue;
    const engine::Vec2 p = b->localPosition();
    engine::Json ball = engine::Json::object();
    ball["x"] = engine::FloatValue(p.x);
    ball["y"] = engine::FloatValue(p.y);
    ball["state"] = EnumStateEachBallName(b->StateInstanceBall);
    balls.push_back(std::move(ball));
  }
  d["balls"] = std::move(balls);
  d["rows"] = Rows();
  d["coins"] = CoinManager::Instance ? engine::Json(CoinManager::Instance->coins) : engine::Json(nullptr);
  engine::Json log = engine::Json::array();
  // The tail is taken before the collection, music, cloud and stored values are read, so a line
  // logged by those reads is not in this dump.
  for (const std::string& line : engine::Log::Tail(kDumpLogLines)) log.push_back(line);
  d["log"] = std::move(log);
  // Extras.
  d["frames"] = engine::Time::frameCount();
  d["isPause"] = bc.isPause;
  d["startPos"] = {{"x", engine::FloatValue(bc.startPos.x)}, {"y", engine::FloatValue(bc.startPos.y)}};
  Collection(d);
  d["music"] = Music();
  d["cloud"] = Cloud();
  // These come from the saved preferences, while "coins" above is the live counter, so the two can
  // be compared.
  d["storedCoins"] = PlayerSaves::GetInt("Coins");
  d["storedChests"] = PlayerSaves::GetInt("Chests");
  if (const Chest* c = Chest::instance)
    d["chest"] = {
        {"antiBuy2Times", c->antiBuy2Times}, {"tierToAnimation", c->tierToAnimation}, {"skinToAnimation", c->skinToAnimation}};
  else d["chest"] = nullptr;
  return d;
}

// JSON escapes line breaks inside strings, so the added newline ends the single line a dump takes
// up.
std::string DumpStateText(GameSession& session) { return engine::DumpCompact(DumpState(session)) + "\n"; }

}  // namespace headless
