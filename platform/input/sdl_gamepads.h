// SdlGamepads: every game controller SDL knows, opened as it is plugged in and closed as it is
// pulled out, its buttons and left stick turned into the engine's PadButton and stick terms. The
// window feeds SDL's controller events through it; nothing else of SDL's controller API is used.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

struct PadEvent {
  enum class Kind {
    Connected,     ///< the first pad came (later ones add nothing to say)
    Disconnected,  ///< the last pad went
    ButtonDown,    ///< see `button`
    ButtonUp,
    Stick,  ///< see `stick`: the left stick's new position, through the dead zone
  };
  Kind kind = Kind::Connected;
  PadButton button = PadButton::A;
  Vec2 stick;  ///< -1..1 per axis, y up
};

class SdlGamepads {
 public:
  /// Starts SDL's controller subsystem; false (with SDL's reason) when it cannot, and the game
  /// is played without a pad.
  bool Start(std::string* error);
  /// Closes every pad and the subsystem (the destructor does it too).
  void Stop();
  ~SdlGamepads() { Stop(); }

  /// The events of one SDL event; none for an event that is not a controller's.
  std::vector<PadEvent> Translate(const SDL_Event& e);
  int connected() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::set<PadButton> held;
    float x = 0, y = 0;  ///< raw axes, -1..1, y up
  };
  void Add(int deviceIndex, std::vector<PadEvent>* out);
  void Remove(int instanceId, std::vector<PadEvent>* out);

  bool started_ = false;
  std::map<int, Pad> pads_;  ///< by SDL's instance id
  Vec2 stick_{};             ///< the stick last reported
};

/// A stick axis from SDL's -32768..32767 to -1..1, cut to 0 inside the dead zone and rescaled
/// beyond it so the edge of the zone is 0 and full travel is 1.
float StickAxis(int raw);

}  // namespace engine
