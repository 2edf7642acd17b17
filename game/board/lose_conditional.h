// LoseConditional: game over and the one revival of a game. Eight rows or more after a turn lock
// the launcher; the first time, a revival is offered for a rewarded video with a six-step
// countdown; a revival cuts the board to five rows. Otherwise the final game-over screen shows,
// the coins of the game are stored, the board is cleared, the saved game is erased and an
// interstitial is asked for.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/task.h"

namespace engine {
class Animator;
class Object;
class Text;
}  // namespace engine

class LoseConditional : public engine::Component {
 public:
  /// Raised when the offer must resume a paused game first: the game flow's pause resumes it (it
  /// sits above the board).
  static engine::Event<> PauseMustEnd;

  engine::Animator* GameOverParent = nullptr;  ///< the final game-over screen ("Game Over In")
  engine::Animator* AdParent = nullptr;        ///< the revival offer panel ("AD In", "AD Out")
  engine::Text* Coins = nullptr;               ///< the stored coin total on the game-over screen
  engine::Object* Timer = nullptr;             ///< holds the countdown's text widget
  int timerCount = 0;                          ///< countdown of the revival offer
  // These two follow the state below; read them, change them through the operations.
  bool isTrying = false;   ///< a rewarded video was asked for and no result has arrived
  bool resurrect = false;  ///< the revival of this game is used up; false again at game start

  /// The game-over test, once per turn advance: 8 rows or more run the game over.
  bool TestLose();
  /// The offer's "watch" control: asks for the rewarded video.
  void TryResurrect();
  /// The offer's "no thanks" control: the final game over.
  void NoThanks();
  /// Applies the revival: called at the reward and again at the close of the video. A call that
  /// belongs to no revival attempt of the game on screen changes nothing.
  void Resurrecting();
  /// A game starts (new or continued): its revival is available.
  void NewGame();

  /// The rewarded video of an attempt closed without its reward: the attempt ends (the countdown
  /// runs again), though a reward the SDK delivers after the close still revives while the offer
  /// is up.
  void OnRewardedVideoClosed();
  /// The rewarded video of an attempt failed to show: the attempt ends, the countdown runs on.
  void OnRewardedVideoShowFailed();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnDisable() override;

 private:
  enum class State {
    Available,        // playing; the revival of this game is still there
    Offer,            // lost; the offer is up and its countdown runs
    Trying,           // the offer's video was asked for and has not answered
    LateReward,       // that video closed first; its reward may still come while the offer is up
    RevivedCloseDue,  // revived by a video whose close applies the revival once more
    Used,             // playing; the revival is used up
    Final,            // the final game over of this game
  };
  enum class Event {
    Lost,           // eight rows or more after a turn
    Watch,          // the player asked for the video
    NothingToShow,  // no video could be shown for the attempt
    Declined,       // no thanks, or the countdown ran out
    ReviveCall,     // Resurrecting was called (by the reward, the close, or anyone)
    VideoClosed,    // the attempt's video closed without its reward
    LeftScreen,     // the game screen went inactive
    LauncherFreed,  // something else took the launcher out of the game over (the menu)
    GameStarted,    // a new or continued game starts
  };
  /// The one place the state changes; isTrying and resurrect follow it.
  void Transition(Event e);
  bool OfferUp() const { return state_ == State::Offer || state_ == State::Trying || state_ == State::LateReward; }
  static bool RevivalUsed(State s) { return s == State::RevivedCloseDue || s == State::Used || s == State::Final; }

  void OnGameOver();
  engine::Task TimerResurrect();
  void DestroyToContinue();
  engine::Task AntiSave();
  engine::Task InterstitialAdLose();
  void UpdateCoins();
  bool GameOnScreen() const;
  /// The final game over of this game is still what the screen shows (no new game began).
  bool StillFinalGameOver() const;

  State state_ = State::Available;
  // One tick of the offer's countdown (TimerAD): timerCount down by one, shown in Timer's text.
  void CountDown();
  engine::Subscriptions listens_;
};
