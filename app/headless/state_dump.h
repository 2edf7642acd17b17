// The state dump of a headless run: one JSON object that tools, bots and bug reports read.
// Members: "formatVersion", "screen", "launcher", "timeScale", "level", "balls"
// [{"x","y","state"}] in the ball parent's space in allBalls order, "rows" (oldest first)
// [{"codes":[6],"lives":[6]}], "coins", "log" (the last 200 log lines), then extras. "level" and
// "coins" are null without a board or coin counter. docs/formats.md has every member.
#pragma once
#include <string>

#include "platform/storage/json.h"

namespace headless {

class GameSession;

/// Goes up when a member changes meaning or goes away (docs/formats.md).
inline constexpr int kDumpFormatVersion = 1;
/// Log lines the dump keeps.
inline constexpr std::size_t kDumpLogLines = 200;

engine::Json DumpState(GameSession& session);
/// Compact text with a final newline.
std::string DumpStateText(GameSession& session);

}  // namespace headless
