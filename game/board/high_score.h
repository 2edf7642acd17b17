// HighScore: the best level ever reached ("HighScore"), its display during a game, the crown the
// moment the level reaches it, the posting to the leaderboard and the count-up of the best level.
#pragma once
#include "platform/core/component.h"
#include "platform/core/task.h"

namespace engine {
class Animator;
class Object;
class Text;
}  // namespace engine

class HighScore : public engine::Component {
 public:
  /// The latest HighScore created (every new one registers over the old one).
  static HighScore* instance;

  engine::Animator* coroa_Anim = nullptr;  ///< the crown: "CoroaSpriteSheet", "IddleCoroa"
  engine::Animator* highScore = nullptr;   ///< the display: "Highscore Idle", "Highscore Out"
  engine::Text* highScore2_Txt = nullptr;  ///< best level shown during a game
  engine::Text* HighScore_Txt = nullptr;   ///< best level shown by the count-up
  engine::Object* crown_final = nullptr;   ///< crown element hidden by DisableCrown
  int initHighScore = 0;                   ///< best level at the last count-up: the next one's start
  bool highShowed = false;                 ///< the best was reached in this game

  /// Every turn advance and game start, with the level.
  void SetHighScore(int currentScore);
  /// From an animation event, with the current level: the count-up of the best level.
  void ShowHighScore(int currentScore);
  void DisableCrown();
  /// A game starts: the crown is back in its idle state and a new best may show again.
  void ResetCrown();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task NumberAnimation();
};
