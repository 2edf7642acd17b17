#include "platform/diagnostics/error_log_file.h"

#include <fstream>

namespace engine::diagnostics {

std::optional<std::vector<std::string>> LastReportLines(const std::filesystem::path& file, std::size_t n) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::vector<std::string>{};
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  // A line cut short by a crash while it was written has no newline; it is not a report.
  while (std::getline(in, line)) {
    if (in.eof()) break;
    if (!line.empty()) lines.push_back(std::move(line));
  }
  if (lines.size() > n) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(n));
  return lines;
}

}  // namespace engine::diagnostics
