// The authored values of the shooting and the menu: launch strength, ball size and weight, where
// balls rest, transition timing. One place, so balancing touches nothing else.
#pragma once
#include "game/shooting/shooting_rules.h"
#include "platform/core/time.h"

namespace tuning {

// ---- the shot ------------------------------------------------------------------------------------
/// Launch strength. A force is applied over one 0.02 s physics step, so a unit aim gives a speed
/// of force x 1.2 x 0.02 / mass = 15 world units per second in the game (the playfield is about
/// 15.4 units tall: about a second to cross it) and 12.5 for the menu shot. Box2D moves a body
/// at most 2 units per step (100 units per second), far above this.
inline constexpr int kForce = 625;
/// Kilograms. With 1, the anti-stuck push (40 over one step) changes the vertical speed by 0.8,
/// exactly the speed below which a ball counts as flat.
inline constexpr float kBallMass = 1.f;
/// Canvas units (0.25 world units).
inline constexpr float kBallRadius = 25.f;
/// The playfield's frame: the walls' rim round the field, the field's corner radius, how far the
/// rim's glow reaches and how strong it starts; the launch plate's margin above the screen's edge.
inline constexpr float kFrameRim = 12;
inline constexpr float kFrameCorner = 26;
inline constexpr float kFrameGlow = 18;
inline constexpr float kFrameGlowOpacity = 0.3f;
inline constexpr float kLaunchMargin = 14;
/// Soft dots a flying ball leaves behind it.
inline constexpr int kTrailDots = 4;
inline constexpr float kMenuBallRadius = 30.f;
/// Approach speed (world units per second) below which a ball contact would not bounce. Kept far
/// under any speed a ball has, so a shallow hit on the ceiling bounces instead of sliding along it.
inline constexpr float kBallRestitutionThreshold = 0.05f;
/// The launcher's startPosY: a landed ball is put on the floor line (ball parent y = 0).
inline constexpr float kStartPosY = 0.f;
/// The menu ball's resting local y (the game flow places it at (0, -1011) on entering the menu).
inline constexpr float kMenuBallRestY = -1011.f;

// ---- lines ----------------------------------------------------------------------------------------
/// World units.
inline constexpr float kDragLineWidth = 0.05f;
inline constexpr float kAimLineStartWidth = 0.10f;
inline constexpr float kAimLineEndWidth = 0.04f;

// ---- screen transitions ------------------------------------------------------------------------------
/// Seconds of real time: the fade covers the screen at the midpoint, where the screens swap and the
/// entry point (StartMenu, StartGaming, StartStore) runs.
inline constexpr float kTransitionLength = 0.6f;
inline constexpr float kTransitionSwap = 0.3f;
/// A screen that is entered again (a new game from the game screen) is switched off at the swap
/// and back on this much later, so everything on it starts afresh.
inline constexpr float kTransitionRestartGap = 0.05f;
/// The fade-in from black at launch.
inline constexpr float kLaunchFade = 0.5f;

}  // namespace tuning
