// The saved game played through the real scene: what each turn records, the checkpoint, the end
// of a game, a game closed between turns or mid-shot and continued, and records that cannot be
// continued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game_fixture.h"
#include "game/board/brick.h"
#include "game/board/grids.h"
#include "game/board/level_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/stored_bounds.h"
#include "game/saved_game/save_data.h"
#include "game/scene/layout.h"
#include "platform/core/log.h"
#include "platform/storage/in_memory_preference_store.h"

namespace {

using game_test::HeadlessGame;

constexpr int kE = kCellEmpty;

GridsState Row(std::array<int, 6> codes, std::array<int, 6> lives) {
  GridsState r;
  r.typeBrick = codes;
  for (int j = 0; j < 6; ++j)
    if (IsBrickCode(codes[j])) r.totalLifeBrick[j] = r.lifeBrick[j] = lives[j];
  return r;
}

// A board stored between turns, launched from above the middle of column `column`.
SaveGameData Record(std::vector<GridsState> rows, int level, int balls, int column = 3) {
  SaveGameData r;
  r.gridList = std::move(rows);
  r.ballPosition = {layout::ColumnCenterX(column), 0};
  r.ballsAmount = balls;
  r.level = level;
  return r;
}

class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }
  // The tests hand PlayerSaves this fixture's store (and some a store of their own); it must not
  // keep pointing at them once they are gone, or the next scope would put a freed store back.
  void TearDown() override { PlayerSaves::UseStore(nullptr); }

  void Store(const SaveGameData& r) { StoreText(ToJsonText(r)); }
  void StoreText(const std::string& text) {
    PlayerSaves::UseStore(&prefs);
    PlayerSaves::SetString("Json", text);
  }
  // The stored record as the next start would read it (no verification side effects).
  std::optional<SaveGameData> Stored() {
    if (!CriptPrefs::Matches("Json", prefs.GetString("Json", ""))) return std::nullopt;
    return ParseSaveGameData(prefs.GetString("Json", ""));
  }
  static LevelManager& Board() { return *LevelManager::Instance; }
  static int LiveCells(Grids* row, int j) {
    int n = 0;
    for (const auto& ch : row->Cell(j)->children()) n += ch->destroyed() ? 0 : 1;
    return n;
  }
  static Brick* BrickAt(Grids* row, int j) {
    engine::Object* cell = row->Cell(j);
    return cell && cell->childCount() ? cell->GetChild(0)->GetComponent<Brick>() : nullptr;
  }
  // One straight-up shot from the launch point, played to its end.
  static void ShootUpAndFinish(HeadlessGame& game) {
    ASSERT_TRUE(game.Shoot({0, 1}));
    ASSERT_TRUE(game.RunUntilWaiting());
  }

  engine::InMemoryPreferenceStore prefs;
};

TEST_F(SavedGameTest, NewGameRecordsItsFirstRowAtOnce) {
  PlayerSaves::UseStore(&prefs);
  PlayerSaves::SetInt("CheckPoint", 5);
  HeadlessGame game(3, &prefs);
  ASSERT_TRUE(game.EnterGame());
  const auto r = Stored();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->gridList.size(), 1u);
  EXPECT_EQ(r->level, 5);
  EXPECT_EQ(r->ballsAmount, 5);
  EXPECT_EQ(r->direction, (engine::Vec2{0, 0}));
  EXPECT_EQ(r->ballPosition, (engine::Vec2{0, 0}));
  EXPECT_FALSE(r->ressurect);
  EXPECT_FALSE(prefs.HasKey("CheckPoint"));
  // The row as the board holds it.
  Grids* row = Board().gridsInstances.at(0);
  for (int j = 0; j < 6; ++j) {
    const int code = r->gridList[0].typeBrick[j];
    if (IsBrickCode(code)) {
      ASSERT_NE(BrickAt(row, j), nullptr);
      EXPECT_EQ(r->gridList[0].lifeBrick[j], BrickAt(row, j)->life);
      EXPECT_EQ(r->gridList[0].totalLifeBrick[j], BrickAt(row, j)->inicialLife);
    } else {
      EXPECT_EQ(r->gridList[0].lifeBrick[j], 0);
      EXPECT_EQ(r->gridList[0].totalLifeBrick[j], 0);
    }
  }
}

TEST_F(SavedGameTest, TurnRecordsBrokenHitAndTakenCells) {
  // Two balls straight up column 3: the first takes the extra ball and breaks the brick of
  // life 1, the second goes on to the brick of life 9. The bricks of column 0 keep every row.
  Store(Record({Row({0, kE, kE, 6, kE, kE}, {50, 0, 0, 0, 0, 0}), Row({0, kE, kE, 0, kE, kE}, {50, 0, 0, 1, 0, 0}),
                Row({0, kE, kE, 0, kE, kE}, {50, 0, 0, 9, 0, 0})},
               12, 2));
  HeadlessGame game(4, &prefs);
  ASSERT_TRUE(game.EnterGame());
  ASSERT_EQ(Board().gridsInstances.size(), 3u);
  EXPECT_EQ(Board().Level, 12);
  ASSERT_EQ(game.balls().size(), 2u);
  ShootUpAndFinish(game);

  const auto r = Stored();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->gridList.size(), 4u) << "three stored rows and the new one";
  EXPECT_EQ(r->gridList[0], Row({0, kE, kE, kE, kE, kE}, {50, 0, 0, 0, 0, 0})) << "taken pickup";
  GridsState broken = Row({0, kE, kE, 0, kE, kE}, {50, 0, 0, 1, 0, 0});
  broken.typeBrick[3] = kE;
  broken.lifeBrick[3] = 0;
  EXPECT_EQ(r->gridList[1], broken) << "a broken brick: code -1, life 0, initial life kept";
  GridsState hit = Row({0, kE, kE, 0, kE, kE}, {50, 0, 0, 9, 0, 0});
  hit.lifeBrick[3] = 8;
  EXPECT_EQ(r->gridList[2], hit) << "a hit brick keeps its code and initial life";
  EXPECT_EQ(r->level, 13);
  EXPECT_EQ(r->ballsAmount, 3);
  EXPECT_EQ(r->ballPosition, (engine::Vec2{layout::ColumnCenterX(3), 0}));
  EXPECT_EQ(r->direction, (engine::Vec2{0, 0}));
  EXPECT_FALSE(prefs.HasKey("CheckPoint")) << "bricks are left";
}

TEST_F(SavedGameTest, RowsLeavingTheBottomLeaveTheRecordOldestFirst) {
  const GridsState top = Row({0, kE, kE, kE, kE, 2}, {40, 0, 0, 0, 0, 7});
  Store(Record({Row({kE, kE, kE, 0, kE, kE}, {0, 0, 0, 1, 0, 0}), Row({kE, kE, kE, 0, kE, kE}, {0, 0, 0, 1, 0, 0}),
                Row({kE, kE, kE, 0, kE, kE}, {0, 0, 0, 1, 0, 0}), top},
               20, 3));
  HeadlessGame game(5, &prefs);
  ASSERT_TRUE(game.EnterGame());
  ShootUpAndFinish(game);
  ASSERT_EQ(Board().gridsInstances.size(), 2u);
  const auto r = Stored();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->gridList.size(), 2u);
  EXPECT_EQ(r->gridList[0], top);
  EXPECT_EQ(r->level, 21);
}

TEST_F(SavedGameTest, ClearedBoardStoresTheComingLevelAsCheckPoint) {
  Store(Record({Row({kE, kE, kE, 0, kE, kE}, {0, 0, 0, 1, 0, 0})}, 7, 1));
  HeadlessGame game(6, &prefs);
  ASSERT_TRUE(game.EnterGame());
  ShootUpAndFinish(game);
  EXPECT_TRUE(engine::Log::Contains("PlayerSaves.SetInt(CheckPoint, LevelManager.Instance.Level);"));
  ASSERT_EQ(prefs.KindOf("CheckPoint"), engine::PrefKind::Int);
  EXPECT_EQ(prefs.GetInt("CheckPoint", 0), 8);
  EXPECT_TRUE(CriptPrefs::Matches("CheckPoint", "8"));
}

// A row the record does not hold (a tenth row is shown but not recorded) has no stored code:
// the count stops at the last stored row.
TEST_F(SavedGameTest, CheckPointLooksOnlyAtStoredRows) {
  Store(Record({Row({kE, kE, kE, 0, kE, kE}, {0, 0, 0, 1, 0, 0}), Row({0, 0, kE, kE, kE, kE}, {5, 5, 0, 0, 0, 0})}, 4, 1));
  HeadlessGame game(15, &prefs);
  ASSERT_TRUE(game.EnterGame());
  SaveData& save = *SaveData::instance;
  save.saveDataGame.gridList.resize(1);
  save.SaveCheckPoint();
  EXPECT_FALSE(prefs.HasKey("CheckPoint")) << "the stored row still holds its brick";
  save.saveDataGame.gridList.clear();
  save.SaveCheckPoint();
  EXPECT_EQ(prefs.GetInt("CheckPoint", 0), 4);
}

TEST_F(SavedGameTest, FinalGameOverErasesTheRecord) {
  std::vector<GridsState> rows(8, Row({0, kE, kE, kE, kE, 0}, {500, 0, 0, 0, 0, 500}));
  Store(Record(rows, 30, 1));
  HeadlessGame game(7, &prefs);
  ASSERT_TRUE(game.EnterGame());
  ASSERT_TRUE(game.Shoot({0, 1}));
  ASSERT_TRUE(game.RunUntil([&] { return game.state() == GAMEOVER; }, 60.f));
  if (engine::Object* no = game.scene().Find("BtnNoThanks"); no && no->activeInHierarchy()) game.Click("BtnNoThanks");
  ASSERT_TRUE(game.RunUntil([&] { return !prefs.HasKey("Json"); }, 30.f));
  EXPECT_FALSE(prefs.HasKey("HashJson"));
  EXPECT_TRUE(SaveData::instance->saveDataGame.gridList.empty());
}

TEST_F(SavedGameTest, ClosedBetweenTurnsComesBackAsItWas) {
  SaveGameData before;
  std::size_t balls = 0;
  {
    HeadlessGame game(8, &prefs);
    ASSERT_TRUE(game.EnterGame());
    for (int turn = 0; turn < 3; ++turn) {
      ASSERT_TRUE(game.Shoot({turn - 1.f, 2}));
      ASSERT_TRUE(game.RunUntilWaiting());
    }
    before = *Stored();
    balls = game.balls().size();
    game.Quit();
  }
  HeadlessGame game(9, &prefs);
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(Board().Level, before.level);
  EXPECT_EQ(game.balls().size(), balls);
  EXPECT_EQ(game.launcher().startPos, (engine::Vec2{before.ballPosition.x, 0}));
  EXPECT_EQ(game.state(), WAITING);
  ASSERT_EQ(Board().gridsInstances.size(), before.gridList.size());
  for (std::size_t i = 0; i < before.gridList.size(); ++i) {
    for (int j = 0; j < 6; ++j) {
      const int code = before.gridList[i].typeBrick[j];
      Grids* row = Board().gridsInstances[i];
      if (code == kE) {
        EXPECT_EQ(LiveCells(row, j), 0) << i << "," << j;
      } else if (IsBrickCode(code)) {
        ASSERT_NE(BrickAt(row, j), nullptr);
        EXPECT_EQ(BrickAt(row, j)->life, before.gridList[i].lifeBrick[j]);
        EXPECT_EQ(BrickAt(row, j)->inicialLife, before.gridList[i].totalLifeBrick[j]);
      }
    }
  }
  EXPECT_EQ(*Stored(), before) << "continuing writes nothing new";
}

// The same game three times: played through, closed mid-shot, and continued from that close.
// The continued turn must end exactly as the uninterrupted one did.
TEST_F(SavedGameTest, ClosedMidShotReplaysTheSameShot) {
  const engine::Vec2 aim{0.45f, 1};
  SaveGameData reference;
  {
    engine::InMemoryPreferenceStore other;
    HeadlessGame game(10, &other);
    ASSERT_TRUE(game.EnterGame());
    ASSERT_TRUE(game.Shoot(aim));
    ASSERT_TRUE(game.RunUntilWaiting());
    PlayerSaves::UseStore(&other);
    reference = *ParseSaveGameData(other.GetString("Json", ""));
  }

  SaveGameData beforeShot;
  {
    HeadlessGame game(10, &prefs);
    ASSERT_TRUE(game.EnterGame());
    beforeShot = *Stored();
    ASSERT_TRUE(game.Shoot(aim));
    game.Seconds(0.4f);
    ASSERT_EQ(game.state(), PLAYING);
    const auto inFlight = Stored();
    ASSERT_TRUE(inFlight);
    EXPECT_NE(inFlight->direction, (engine::Vec2{0, 0})) << "the aim is written at the launch";
    SaveGameData expected = beforeShot;
    expected.direction = game.launcher().Aim;
    EXPECT_EQ(*inFlight, expected);
    game.Kill();
  }

  HeadlessGame game(11, &prefs);
  ASSERT_TRUE(game.AimAt("BtnPlay"));
  ASSERT_TRUE(game.RunUntil([&] { return game.gameManager().StateScene == GAMING && game.state() == LEAVING; }, 20.f));
  EXPECT_EQ(game.launcher().Aim, Stored()->direction);
  ASSERT_EQ(Board().gridsInstances.size(), beforeShot.gridList.size());
  for (int j = 0; j < 6; ++j) {
    if (IsBrickCode(beforeShot.gridList[0].typeBrick[j])) {
      EXPECT_EQ(BrickAt(Board().gridsInstances[0], j)->life, beforeShot.gridList[0].lifeBrick[j]);
    }
  }

  game.Seconds(0.4f);
  EXPECT_EQ(game.state(), LEAVING) << "the shot waits half a second";
  game.Seconds(0.2f);
  EXPECT_EQ(game.state(), PLAYING);
  ASSERT_TRUE(game.RunUntilWaiting());
  const auto after = Stored();
  ASSERT_TRUE(after);
  ASSERT_EQ(after->gridList.size(), reference.gridList.size());
  // The newest row is drawn after the turn and depends on the run; the rest is the shot's work.
  for (std::size_t i = 0; i + 1 < reference.gridList.size(); ++i) EXPECT_EQ(after->gridList[i], reference.gridList[i]) << i;
  EXPECT_EQ(after->ballPosition, reference.ballPosition);
  EXPECT_EQ(after->ballsAmount, reference.ballsAmount);
  EXPECT_EQ(after->level, reference.level);
  EXPECT_EQ(after->direction, (engine::Vec2{0, 0}));
}

TEST_F(SavedGameTest, LeavingForTheMenuAndComingBackRebuildsTheBoard) {
  HeadlessGame game(12, &prefs);
  ASSERT_TRUE(game.EnterGame());
  ASSERT_TRUE(game.Shoot({0.2f, 1}));
  ASSERT_TRUE(game.RunUntilWaiting());
  const SaveGameData before = *Stored();
  ASSERT_TRUE(game.BackToMenu());
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(Board().gridsInstances.size(), before.gridList.size()) << "no new row on a continue";
  EXPECT_EQ(Board().Level, before.level);
  EXPECT_EQ(*Stored(), before);
}

// A record a game could have written, changed by `change`, as its JSON text.
std::string Beyond(void (*change)(SaveGameData&)) {
  SaveGameData r = Record({Row({0, kE, kE, 0, kE, kE}, {3, 0, 0, 3, 0, 0})}, 9, 4);
  change(r);
  return ToJsonText(r);
}

// Records that verify but cannot be continued: a new game starts, one error names the key,
// and the new game's first save replaces the record.
TEST_F(SavedGameTest, UnusableRecordStartsANewGame) {
  const std::string good = ToJsonText(Record({Row({0, kE, kE, 0, kE, kE}, {3, 0, 0, 3, 0, 0})}, 9, 4));
  const std::string cases[] = {
      "{not json",
      "[1,2,3]",
      "{\"gridList\":[]}",
      "{\"gridList\":[{\"typeBrick\":[0,0,0],\"totalLifeBrick\":[1,1,1],\"lifeBrick\":[1,1,1]}],"
      "\"ballPosition\":{\"x\":0.0,\"y\":0.0},\"direction\":{\"x\":0.0,\"y\":0.0},\"ballsAmount\":1,\"level\":2,"
      "\"ressurect\":false}",
      good.substr(0, good.find("\"level\"")) + "\"level\":\"9\",\"ressurect\":false}",
      [&] {
        std::string s = good;
        s.replace(s.find("[0,-1,-1,0"), 10, "[9,-1,-1,0");
        return s;
      }(),
      // Well formed and tagged, but beyond any game: each would hang, wrap or allocate without end.
      Beyond([](SaveGameData& r) { r.ballsAmount = 2147483647; }),
      Beyond([](SaveGameData& r) { r.ballsAmount = 0; }),
      Beyond([](SaveGameData& r) { r.level = 2147483647; }),
      Beyond([](SaveGameData& r) { r.level = 0; }),
      Beyond([](SaveGameData& r) {
        r.ballPosition = {1e6f, 0};
      }),
      Beyond([](SaveGameData& r) {
        r.ballPosition = {0, 700};
      }),
      Beyond([](SaveGameData& r) {
        r.direction = {1e-45f, 1e-45f};
      }),
      Beyond([](SaveGameData& r) {
        r.direction = {0.6f, -0.8f};
      }),
      Beyond([](SaveGameData& r) { r.gridList[0].lifeBrick[0] = 0; }),
      Beyond([](SaveGameData& r) { r.gridList[0].totalLifeBrick[3] = -4; }),
      Beyond([](SaveGameData& r) { r.gridList[0].lifeBrick[3] = 2147483647; }),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    engine::Log::Clear();
    prefs.DeleteAll();
    StoreText(text);
    HeadlessGame game(13, &prefs);
    ASSERT_TRUE(game.EnterGame());
    EXPECT_EQ(Board().Level, 1);
    EXPECT_EQ(game.balls().size(), 1u);
    EXPECT_EQ(Board().gridsInstances.size(), 1u);
    int errors = 0, naming = 0;
    for (const auto& line : engine::Log::Lines()) {
      if (line.level != engine::LogLevel::Error) continue;
      ++errors;
      naming += line.text.find("\"Json\"") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(naming, 1);
    const auto r = Stored();
    ASSERT_TRUE(r) << "the new game's save replaced it";
    EXPECT_EQ(r->level, 1);
    EXPECT_EQ(r->gridList.size(), 1u);
  }
}

TEST_F(SavedGameTest, RecordChangedOutsideTheGameStartsANewGame) {
  Store(Record({Row({0, kE, kE, 0, kE, kE}, {3, 0, 0, 3, 0, 0})}, 9, 4));
  std::string text = prefs.GetString("Json", "");
  text.replace(text.find("[0,-1"), 5, "[3,-1");  // inside what the tag reads
  prefs.SetString("Json", text);
  HeadlessGame game(14, &prefs);
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(Board().Level, 1);
  EXPECT_EQ(game.balls().size(), 1u);
  const auto r = Stored();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->level, 1);
}

// The highest level a record may hold: the level stops there, and the record stays one the next
// start continues.
TEST_F(SavedGameTest, LevelStopsAtTheHighestOneARecordMayHold) {
  Store(Record({Row({0, kE, kE, kE, kE, kE}, {2000, 0, 0, 0, 0, 0})}, stored_bounds::kMaxLevel, 1));
  HeadlessGame game(5, &prefs);
  ASSERT_TRUE(game.EnterGame());
  ASSERT_EQ(Board().Level, stored_bounds::kMaxLevel);
  ShootUpAndFinish(game);
  EXPECT_EQ(Board().Level, stored_bounds::kMaxLevel);
  const auto r = Stored();
  ASSERT_TRUE(r);
  std::string why;
  EXPECT_TRUE(WithinStoredBounds(*r, &why)) << why;
  for (const auto& row : r->gridList)
    for (int j = 0; j < 6; ++j)
      if (IsBrickCode(row.typeBrick[j])) {
        EXPECT_LE(row.totalLifeBrick[j], stored_bounds::kMaxBrickLife);
      }
}

// A start level no game reached: one error names the key, and the new game starts at level 1 with
// one ball and bricks that have life.
TEST_F(SavedGameTest, CheckPointBeyondAnyGameStartsAtLevelOne) {
  for (int checkPoint : {0, -7, 1500000000}) {
    SCOPED_TRACE(checkPoint);
    prefs.DeleteAll();
    PlayerSaves::UseStore(&prefs);
    PlayerSaves::SetInt("CheckPoint", checkPoint);
    engine::Log::Clear();
    HeadlessGame game(8, &prefs);
    ASSERT_TRUE(game.EnterGame());
    EXPECT_EQ(Board().Level, 1);
    EXPECT_EQ(game.balls().size(), 1u);
    for (int j = 0; j < 6; ++j)
      if (Brick* b = BrickAt(Board().gridsInstances.at(0), j)) {
        EXPECT_GE(b->life, 1);
      }
    int errors = 0, naming = 0;
    for (const auto& line : engine::Log::Lines()) {
      if (line.level != engine::LogLevel::Error) continue;
      ++errors;
      naming += line.text.find("\"CheckPoint\"") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(naming, 1);
    EXPECT_FALSE(prefs.HasKey("CheckPoint"));
  }
}

}  // namespace
