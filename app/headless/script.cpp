/*
 * Parses the small step language of headless scripts, writes steps back as text and carries them
 * out on a GameSession. ParseScript checks words, argument counts and ranges for the whole text
 * and stops at the first bad line, so a malformed script yields an error instead of a partial
 * list. Each line becomes a ScriptStep whose x, y and name mean different things depending on its
 * op: x is a coordinate for a press but a number of seconds for a wait. RunStep reads them back by
 * the same convention, as does ScriptStepText, so a new op needs a case in all three.
 */
#include "app/headless/script.h"

#include <optional>
#include <sstream>

#include "app/headless/game_session.h"
#include "game/flow/game_manager.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/number_parse.h"
#include "platform/input/input.h"
#include "platform/storage/float_text.h"

namespace headless {

namespace {

// Used by until-waiting and until-screen when the script gives no timeout of its own.
constexpr float kDefaultTimeout = 120.f;

// Splits on any whitespace, so tabs, repeated spaces and the carriage return of a Windows line
// ending never become part of a word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of the line after the command word: object names may hold spaces.
std::string Rest(std::string_view line, const std::string& command) {
  // The command is the first word of the line, so the first match is the command itself even if
  // the name repeats it. For "click  My Door\r" the remainder is "  My Door\r", b is 2 and e is 8,
  // which gives the 7 characters "My Door" with the inner space kept.
  std::string_view s = line;
  const std::size_t at = s.find(command);
  s.remove_prefix(at + command.size());
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  const std::size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// Zero is refused, and the upper limit itself is allowed.
bool Timeout(float seconds) { return seconds > 0 && seconds <= kMaxScriptSeconds; }
// Goes through an integer because to_string on a float would put six decimals in the message, such
// as 120.000000 for 120.
std::string Seconds(float s) { return std::to_string(static_cast<long long>(s)); }

bool ScreenName(const std::string& n) { return n == "MENU" || n == "GAMING" || n == "STORE"; }

}  // namespace

std::variant<std::vector<ScriptStep>, ScriptError> ParseScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  int lineNo = 0;
  std::size_t pos = 0;
  // The last line sets pos to one past the size, which ends the loop. "wait 1\npress 2 3" has 16
  // characters and pos goes 0, 7, 17. An empty text makes one pass over an empty line and yields
  // an empty list, not an error.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    const std::vector<std::string> w = Words(line);
    // Skipped lines have already been counted, so errors name the line as an editor shows it. A #
    // starts a comment only as the first character of the first word: "wait 1 # x" has three
    // arguments and is refused.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& cmd = w[0];
    const std::size_t args = w.size() - 1;
    ScriptStep s;
    s.line = lineNo;
    auto fail = [&](const std::string& why) { return ScriptError{lineNo, why}; };
    // Writes to out only on success, so a default set beforehand survives. It indexes w directly,
    // which is why the callers compare the argument count first and rely on short-circuit
    // evaluation.
    auto num = [&](std::size_t i, float& out) {
      const std::optional<float> v = engine::ParseFloat(w[i]);
      if (v) out = *v;
      return v.has_value();
    };

    if (cmd == "wait") {
      s.op = ScriptStep::Op::Wait;
      if (args != 1 || !num(1, s.x) || s.x < 0 || s.x > kMaxScriptSeconds)
        return fail("wait takes one number of seconds from 0 to " + Seconds(kMaxScriptSeconds));
    } else if (cmd == "press" || cmd == "move") {
      s.op = cmd == "press" ? ScriptStep::Op::Press : ScriptStep::Op::Move;
      if (args != 2 || !num(1, s.x) || !num(2, s.y)) return fail(cmd + " takes two numbers X Y");
    } else if (cmd == "release") {
      s.op = ScriptStep::Op::Release;
      if (args == 2) {
        if (!num(1, s.x) || !num(2, s.y)) return fail("release takes no argument or two numbers X Y");
        // Tells a release at a given point from one without a point; x and y alone could not,
        // since 0 0 is a valid point.
        s.hasPoint = true;
      } else if (args != 0) {
        return fail("release takes no argument or two numbers X Y");
      }
    } else if (cmd == "key") {
      s.op = ScriptStep::Op::Key;
      // The name is checked here but stored as text, and RunStep hands that text to the session.
      if (args != 1 || engine::KeyFromName(w[1]) == engine::Key::Unknown) return fail("key takes one key name");
      s.name = w[1];
    } else if (cmd == "pad") {
      s.op = ScriptStep::Op::Pad;
      if (args != 1 || !engine::PadButtonFromName(w[1]))
        return fail("pad takes one button name (a, b, x, y, back, start, dpad-up, dpad-down, dpad-left, dpad-right, ...)");
      s.name = w[1];
    } else if (cmd == "stick") {
      s.op = ScriptStep::Op::Stick;
      // Written as a negated range so that a value that is not a number fails as well, because
      // comparisons with NaN are false.
      if (args != 2 || !num(1, s.x) || !num(2, s.y) || !(s.x >= -1 && s.x <= 1) || !(s.y >= -1 && s.y <= 1))
        return fail("stick takes two numbers X Y from -1 to 1");
    } else if (cmd == "click" || cmd == "aim-at") {
      s.op = cmd == "click" ? ScriptStep::Op::Click : ScriptStep::Op::AimAt;
      // Takes the raw remainder instead of w[1], since a name such as "My Door" would otherwise
      // lose everything after its first space.
      s.name = Rest(line, cmd);
      if (s.name.empty()) return fail(cmd + " takes an object name");
    } else if (cmd == "shoot") {
      s.op = ScriptStep::Op::Shoot;
      if (args != 2 || !num(1, s.x) || !num(2, s.y)) return fail("shoot takes two numbers DX DY");
      if (!(s.y > 0)) return fail("shoot needs DY > 0: a shot only goes up");
    } else if (cmd == "until-waiting") {
      s.op = ScriptStep::Op::UntilWaiting;
      // Set before the optional argument is read: plain until-waiting keeps 120, while
      // "until-waiting 30" overwrites it with 30.
      s.x = kDefaultTimeout;
      if (args > 1 || (args == 1 && (!num(1, s.x) || !Timeout(s.x))))
        return fail("until-waiting takes an optional timeout in seconds > 0, up to " + Seconds(kMaxScriptSeconds));
    } else if (cmd == "until-screen") {
      s.op = ScriptStep::Op::UntilScreen;
      s.x = kDefaultTimeout;
      // The count is tested before w[1] is read, because with no argument that element does not
      // exist.
      if (args < 1 || args > 2 || !ScreenName(w[1]) || (args == 2 && (!num(2, s.x) || !Timeout(s.x))))
        return fail("until-screen takes MENU, GAMING or STORE and an optional timeout in seconds > 0, up to " +
                    Seconds(kMaxScriptSeconds));
      s.name = w[1];
    } else if (cmd == "pause" || cmd == "resume" || cmd == "quit" || cmd == "kill") {
      s.op = cmd == "pause"    ? ScriptStep::Op::Pause
             : cmd == "resume" ? ScriptStep::Op::Resume
             : cmd == "quit"   ? ScriptStep::Op::Quit
                               : ScriptStep::Op::Kill;
      if (args != 0) return fail(cmd + " takes no argument");
    } else {
      return fail("unknown step \"" + cmd + "\"");
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

// Writes a step in the form ParseScript accepts. A timeout is written out even if the script had
// left it to the default.
std::string ScriptStepText(const ScriptStep& s) {
  using Op = ScriptStep::Op;
  auto num = [](float v) { return engine::FloatToText(v); };
  switch (s.op) {
    case Op::Wait: return "wait " + num(s.x);
    case Op::Press: return "press " + num(s.x) + " " + num(s.y);
    case Op::Move: return "move " + num(s.x) + " " + num(s.y);
    case Op::Release: return s.hasPoint ? "release " + num(s.x) + " " + num(s.y) : "release";
    case Op::Key: return "key " + s.name;
    case Op::Pad: return "pad " + s.name;
    case Op::Stick: return "stick " + num(s.x) + " " + num(s.y);
    case Op::Click: return "click " + s.name;
    case Op::AimAt: return "aim-at " + s.name;
    case Op::Shoot: return "shoot " + num(s.x) + " " + num(s.y);
    case Op::UntilWaiting: return "until-waiting " + num(s.x);
    case Op::UntilScreen: return "until-screen " + s.name + " " + num(s.x);
    case Op::Pause: return "pause";
    case Op::Resume: return "resume";
    case Op::Quit: return "quit";
    case Op::Kill: return "kill";
  }
  return "";
}

// Carries out one step and waits for its result where the op calls for that. A null error is
// allowed and drops the message; on success error is left untouched.
StepOutcome RunStep(GameSession& g, const ScriptStep& s, std::string* error) {
  auto failed = [&](const std::string& why) {
    if (error) *error = why;
    return StepOutcome::Failed;
  };
  using Op = ScriptStep::Op;
  switch (s.op) {
    case Op::Wait: g.Seconds(s.x); break;
    case Op::Press: g.Press({s.x, s.y}); break;
    case Op::Move: g.Move({s.x, s.y}); break;
    case Op::Release:
      if (s.hasPoint) g.Release({s.x, s.y});
      else g.Release();
      break;
    case Op::Key: g.Key(s.name); break;
    case Op::Pad: g.Pad(s.name); break;
    case Op::Stick: g.Stick({s.x, s.y}); break;
    case Op::Click:
      if (!g.Click(s.name)) return failed("no active button on an object named \"" + s.name + "\"");
      break;
    case Op::AimAt:
      if (!g.AimAt(s.name)) return failed("no object or tag \"" + s.name + "\" above the main ball to aim at");
      break;
    case Op::Shoot: {
      // From a waiting launcher a shot must leave; one that fires nothing is no success.
      const bool waiting = g.launcher().StateBall == WAITING;
      if (!g.Shoot({s.x, s.y}) || (waiting && g.launcher().StateBall == WAITING))
        return failed("the shot did not leave the launcher");
      break;
    }
    case Op::UntilWaiting:
      if (!g.RunUntilWaiting(s.x)) return failed("the launcher was not WAITING within the timeout");
      break;
    case Op::UntilScreen:
      if (!g.RunUntil([&] { return s.name == EnumSceneManagerName(g.gameManager().StateScene); }, s.x))
        return failed("the screen was not " + s.name + " within the timeout");
      break;
    case Op::Pause:
      // The pause state is tested first, so a game already paused fails here without a click being
      // sent. Otherwise the step presses the on-screen button by name, as a click step would.
      if (g.launcher().isPause || !g.Click("BtnPause")) return failed("nothing to pause: no pause control on screen");
      break;
    case Op::Resume:
      if (!g.launcher().isPause || !g.Click("BtnResume")) return failed("nothing to resume: the game is not paused");
      break;
    // Quit and Kill do nothing to the session here. They only tell the caller to stop, so that it
    // can act, for example write a dump, before the app closes.
    case Op::Quit: return StepOutcome::Quit;
    case Op::Kill: return StepOutcome::Kill;
  }
  return StepOutcome::Continue;
}

}  // namespace headless
