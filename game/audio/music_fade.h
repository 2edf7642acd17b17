// MusicFade: fades the music out and back in when the screen changes.
#pragma once
#include <string>

#include "platform/core/component.h"

class MusicFade : public engine::Component {
 public:
  static bool isFadingOut;
  static bool isFadingIn;
  static float timer;           ///< game seconds since the current fade began
  static std::string newScene;  ///< "Game", "Menu" or "Store"

  /// Starts the fade-out towards the screen `name`.
  static void FadeOut(const std::string& name);
  static void FadeIn();

  /// A new scene starts with no fade running (the class-wide state outlives a scene).
  void Awake() override;
  void Update() override;
};
