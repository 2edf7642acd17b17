// The fixed numbers of aiming, the stream, the speed-up and the ball's landing, in one place.
// The authored ones (force, ball size, where the launcher stands) live in game/scene/tuning.h.
#pragma once
#include "game/shared/playfield.h"

namespace shooting_rules {
/// A release must pull back further than this (world units) to fire.
inline constexpr float kMinAimLength = 1.0f;
/// A normalised aim's y is raised to at least this, so no shot is flatter than about 5.7 degrees.
inline constexpr float kMinAimY = playfield::kMinAimY;
/// Game seconds of physics steps between two balls of the stream.
inline constexpr float kStreamDelay = 0.065f;
/// The game's launch force is Aim x force x this (the menu shot has no factor).
inline constexpr float kStreamForceFactor = 1.2f;
/// The speed-up: after this many ticks of this many game seconds with the turn in flight, the
/// time scale is multiplied by kSpeedUpFactor.
inline constexpr int kSpeedUpTicks = 50;
inline constexpr float kSpeedUpTick = 0.1f;
inline constexpr float kSpeedUpFactor = 4.f;
/// A landed ball closer than this (ball parent units) to the landing point settles at once.
inline constexpr float kSlideSnapDistance = 40.f;
/// Slide speed, ball parent units per second of real time (1000 x 3).
inline constexpr float kSlideSpeed = 1000.f * 3.f;
/// From this many wall contacts in a row, a ball moving almost flat gets pushed down.
inline constexpr int kStuckWallContacts = 5;
/// "Almost flat": vertical speed below this, world units per second.
inline constexpr float kStuckVerticalSpeed = 0.8f;
/// The downward push, a force over one physics step: (0, -1) x this.
inline constexpr float kStuckPush = 40.f;
/// Aiming without a pointer (key_aim.h): the arrows or A and D turn the aim this many degrees
/// per real second while held.
inline constexpr float kKeyTurnDegreesPerSecond = 60.f;
/// The stick aims once pushed past this share of its travel (a light touch does not jerk it).
inline constexpr float kStickAimThreshold = 0.5f;
/// The length (world units) of the pull a key shot stands for: any length past kMinAimLength
/// fires the same shot, as the aim is normalised.
inline constexpr float kKeyAimLength = 3.f;
}  // namespace shooting_rules
