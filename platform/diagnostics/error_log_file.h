// Reading errors.jsonl back (the `brickshot errors` command, tests).
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::diagnostics {

/// The last `n` whole lines of the file, oldest first; nullopt when it cannot be read (an
/// absent file is no reports: an empty list).
std::optional<std::vector<std::string>> LastReportLines(const std::filesystem::path& file, std::size_t n);

}  // namespace engine::diagnostics
