// Setting keys of the local game services (engine::Settings).
#pragma once

namespace engine::game_services_settings {
/// "signed-in" (default: the local profile signs in when asked), "signed-out" (the first sign-in
/// at start is refused, later ones succeed) or "fail" (every sign-in is refused).
inline constexpr const char* kSignIn = "game-services";
/// The local profile's name and id (default: the login name, else "Player").
inline constexpr const char* kPlayerName = "player-name";
/// The best-level leaderboard's id.
inline constexpr const char* kLeaderboardId = "leaderboard-id";
inline constexpr const char* kDefaultLeaderboardId = "leaderboard_maior_fase";
}  // namespace engine::game_services_settings
