/*
 * Puts two kinds of play behind the one Session interface, so the window loop can drive either
 * without knowing which it has. The demo session owns a bare engine with a board built into it;
 * the game session wraps the headless runner's session and keeps its own script steps and cursor.
 * A script is loaded whole, then played one step per call until Done, Quit, Kill or Failed comes
 * back.
 */
#include "app/desktop/desktop_session.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "app/desktop/demo_scene.h"
#include "platform/core/engine.h"

#ifdef BRICKSHOT_DESKTOP_GAME
#include "app/headless/game_session.h"
#include "app/headless/script.h"
#endif

namespace desktop {

namespace {

class DemoSession final : public Session {
 public:
  DemoSession() { BuildDemoScene(engine_.scene()); }
  engine::Engine& engine() override { return engine_; }
  bool LoadScript(const std::string&, std::string* error) override {
    *error = "the demo board runs no scripts";
    return false;
  }
  Step RunScriptStep(std::string*) override { return Step::Done; }
  void Quit() override { engine_.ApplicationQuit(); }
  // Nothing to cut off: this session was given no preference store.
  void Kill() override {}
  const char* kind() const override { return "demo"; }

 private:
  engine::Engine engine_;
};

#ifdef BRICKSHOT_DESKTOP_GAME
class GameSession final : public Session {
 public:
  GameSession(std::uint64_t seed, engine::PreferenceStore* prefs) : session_(Options(seed, prefs)) {}
  engine::Engine& engine() override { return session_.engine(); }

  bool LoadScript(const std::string& path, std::string* error) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      *error = "cannot read the script " + path;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The whole text is parsed before any member changes, so a script that fails to parse leaves
    // the one loaded earlier, and its position, untouched.
    auto parsed = headless::ParseScript(text.str());
    if (auto* e = std::get_if<headless::ScriptError>(&parsed)) {
      *error = path + ":" + std::to_string(e->line) + ": " + e->message;
      return false;
    }
    steps_ = std::move(std::get<std::vector<headless::ScriptStep>>(parsed));
    path_ = path;
    next_ = 0;
    return true;
  }

  Step RunScriptStep(std::string* error) override {
    if (next_ >= steps_.size()) return Step::Done;
    // The cursor moves on before the step runs, so a failed step is not repeated by the next call.
    const headless::ScriptStep& step = steps_[next_++];
    std::string why;
    switch (headless::RunStep(session_, step, &why)) {
      case headless::StepOutcome::Continue: return Step::Ran;
      case headless::StepOutcome::Quit: return Step::Quit;
      case headless::StepOutcome::Kill: return Step::Kill;
      case headless::StepOutcome::Failed:
        *error = path_ + ":" + std::to_string(step.line) + ": " + why;
        return Step::Failed;
    }
    return Step::Failed;
  }

  void Quit() override { session_.Quit(); }
  void Kill() override { session_.Kill(); }
  const char* kind() const override { return "game"; }

 private:
  // Static because it runs in the constructor's initializer list, before session_ exists. A null
  // prefs makes the headless session create an in-memory store.
  static headless::SessionOptions Options(std::uint64_t seed, engine::PreferenceStore* prefs) {
    headless::SessionOptions o;
    o.seed = seed;
    o.prefs = prefs;
    return o;
  }
  headless::GameSession session_;
  std::vector<headless::ScriptStep> steps_;
  std::size_t next_ = 0;
  std::string path_;
};
#endif

}  // namespace

// The demo board ignores both seed and prefs.
std::unique_ptr<Session> MakeSession(bool demo, std::uint64_t seed, engine::PreferenceStore* prefs) {
#ifdef BRICKSHOT_DESKTOP_GAME
  if (!demo) return std::make_unique<GameSession>(seed, prefs);
#else
  (void)demo;
  (void)seed;
  (void)prefs;
#endif
  return std::make_unique<DemoSession>();
}

}  // namespace desktop
