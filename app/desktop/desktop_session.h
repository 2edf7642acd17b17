// What the window plays: the real game (through the headless runner's session, so scripts work
// the same in a window) or, in builds without it, the demo board.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace desktop {

class Session {
 public:
  enum class Step { Ran, Done, Quit, Kill, Failed };

  virtual ~Session() = default;
  virtual engine::Engine& engine() = 0;
  /// Loads a headless script; false with the reason in `error` when it cannot be read or parsed,
  /// or this session cannot run scripts.
  virtual bool LoadScript(const std::string& path, std::string* error) = 0;
  /// Runs the next script step (its frames run at the fixed headless step, undrawn). Done when
  /// no step is left.
  virtual Step RunScriptStep(std::string* error) = 0;
  /// The app's quit callbacks.
  virtual void Quit() = 0;
  /// Ends as a crash would: nothing more reaches the preference store.
  virtual void Kill() = 0;
  /// "game" or "demo".
  virtual const char* kind() const = 0;
};

/// The real game when this build has it (and `demo` is false), else the demo board.
std::unique_ptr<Session> MakeSession(bool demo, std::uint64_t seed, engine::PreferenceStore* prefs);

}  // namespace desktop
