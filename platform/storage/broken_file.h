// Moving an unusable file out of the way without ever destroying it.
#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The name MoveAside tries first: `<file>.broken-YYYYMMDD-HHMMSS`, local time of `when`.
std::filesystem::path BrokenFileName(const std::filesystem::path& file, std::time_t when);

/// Renames `file` to BrokenFileName(file, when), or to that name plus "-1", "-2", ... when it is
/// taken. SQLite side files of `file` ("-wal", "-shm", "-journal") that exist go along under the
/// new name plus the same suffix, so the moved database still opens with its journal. Nothing is
/// ever deleted or overwritten. Returns the new path, or nullopt with `error` set on failure.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::time_t when, std::string& error);

}  // namespace engine
