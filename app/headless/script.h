// The headless script: one step a line.
//   wait SECONDS            real seconds, in frames of 1/60 s
//   press X Y | move X Y    pointer, reference layout units (1080 x 1920, origin bottom left)
//   release [X Y]           pointer up (at the last position, or at X Y)
//   key NAME                a key for one frame ("C", "D", "F1", "Escape", "Space", "Enter"...)
//   pad BUTTON              a gamepad button for one frame ("a", "b", "start", "dpad-up"...)
//   stick X Y               the gamepad's left stick held at X, Y (each -1 to 1, y up; 0 0 lets go)
//   click OBJECTNAME        clicks the interface button on that object
//   aim-at NAME             pull-back from the main ball straight away from the object of that
//                           name (or else the first active one with that tag), then release
//   shoot DX DY             pull-back that fires in direction (DX, DY), DY > 0
//   until-waiting [TIMEOUT] frames until the launcher is WAITING (default 120 s)
//   until-screen NAME [TIMEOUT]  frames until the screen is MENU, GAMING or STORE
//   pause | resume          the pause control and the panel's resume control
//   quit                    the app's quit callbacks, then exit
//   kill                    exit at once, no callback, as a crash would
// Blank lines and lines starting with '#' are skipped. Seconds (waits and timeouts) go up to
// kMaxScriptSeconds.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace headless {

class GameSession;

/// The longest wait or timeout a script may ask for: a day of game time, about five million
/// frames. Frame counts past it would not fit the clock's counters, and no run needs them.
inline constexpr float kMaxScriptSeconds = 86400.f;

struct ScriptStep {
  enum class Op {
    Wait,
    Press,
    Move,
    Release,
    Key,
    Pad,
    Stick,
    Click,
    AimAt,
    Shoot,
    UntilWaiting,
    UntilScreen,
    Pause,
    Resume,
    Quit,
    Kill
  };
  Op op = Op::Wait;
  int line = 0;           ///< 1-based line in the script
  float x = 0, y = 0;     ///< coordinates, direction, or seconds in x
  bool hasPoint = false;  ///< release X Y
  std::string name;       ///< key, pad button, object, screen
};

struct ScriptError {
  int line = 0;
  std::string message;
};

/// The whole script, or the first malformed line.
std::variant<std::vector<ScriptStep>, ScriptError> ParseScript(std::string_view text);
/// The step as a script line that reads back as the same step (numbers to the last bit, default
/// timeouts written out), without the line break.
std::string ScriptStepText(const ScriptStep& step);

enum class StepOutcome { Continue, Quit, Kill, Failed };

/// Runs one step. Failed (with `error` set) when the step cannot be carried out: no such object
/// or button, a target not above the ball, a shot that cannot leave, a timeout, a pause or resume
/// with nothing to act on.
StepOutcome RunStep(GameSession& session, const ScriptStep& step, std::string* error);

}  // namespace headless
