/*
 * Keeps the stored best level up to date and drives its displays. SetHighScore compares the level
 * with the stored value and writes it when reached; highShowed then holds the crown back until
 * ResetCrown. ShowHighScore works separately, counting a text up from initHighScore to the stored
 * best.
 */
#include "game/board/high_score.h"

#include <climits>
#include <string>

#include "game/board/board_rules.h"
#include "game/online/game_services.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/stored_bounds.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

HighScore* HighScore::instance = nullptr;

namespace {
void Play(engine::Animator* anim, const char* state) {
  if (anim) anim->Play(state);
}
void Show(engine::Text* t, int value) {
  if (t) t->text = std::to_string(value);
}
}  // namespace

void HighScore::Awake() {
  engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest);
  initHighScore = PlayerSaves::GetInt("HighScore");
}

void HighScore::OnDestroy() { engine::UnregisterInstance(instance, this); }

void HighScore::SetHighScore(int currentScore) {
  GameServices* gs = GameServices::Instance;
  if (gs) gs->UpdateAchievements();
  if (!highShowed) {
    // Equalling the best is enough: with 12 stored, level 11 stays idle and level 12 brings the
    // crown.
    if (currentScore < PlayerSaves::GetInt("HighScore")) {
      Play(highScore, "Highscore Idle");
    } else {
      Play(coroa_Anim, "CoroaSpriteSheet");
      Play(highScore, "Highscore Out");
      PlayerSaves::SetInt("HighScore", currentScore);
      highShowed = true;
      if (gs) gs->OnAddScoreToLeaderBoard();
    }
    Show(highScore2_Txt, PlayerSaves::GetInt("HighScore", 1));
    return;
  }
  // Once the crown has shown, only a strictly higher level is stored and posted, so a repeated
  // level is not posted twice.
  if (PlayerSaves::GetInt("HighScore", 0) < currentScore) {
    PlayerSaves::SetInt("HighScore", currentScore);
    if (gs) gs->OnAddScoreToLeaderBoard();
  }
}

void HighScore::ShowHighScore(int currentScore) {
  if (currentScore < initHighScore || !isActiveAndEnabled()) Show(HighScore_Txt, PlayerSaves::GetInt("HighScore"));
  else StartCoroutine(NumberAnimation());
  // The animation must have read its start from initHighScore before this; otherwise the count
  // would begin at the best and end at once.
  initHighScore = PlayerSaves::GetInt("HighScore");
}

engine::Task HighScore::NumberAnimation() {
  int count = initHighScore;
  int step = 1;
  for (;;) {
    const int best = PlayerSaves::GetInt("HighScore");
    if (count >= best) co_return;
    // Stops on the best instead of passing it: a best near the top of 32 bits would wrap.
    count = stored_bounds::SaturatingAdd(count, step, INT_MIN, best);
    // The steps grow by one: from 10 to a best of 18 the text shows 11, 13, 16, 18.
    step += 1;
    Show(HighScore_Txt, count);
    co_await engine::Wait(board_rules::kCountUpStep);
  }
}

void HighScore::DisableCrown() {
  if (crown_final) crown_final->SetActive(false);
}

void HighScore::ResetCrown() {
  Play(coroa_Anim, "IddleCoroa");
  highShowed = false;
}
