#include "platform/storage/broken_file.h"

#include <fcntl.h>
#include <stdio.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {
constexpr std::array<const char*, 3> kSideSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxCounter = 1000;

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Rename that fails with EEXIST instead of replacing `to`.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE  // not in the browser build's C library
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // File system without RENAME_NOREPLACE: check first; the window is as small as we can make it.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool NameFree(const std::filesystem::path& target) {
  if (Exists(target)) return false;
  for (const char* s : kSideSuffixes) {
    if (Exists(WithSuffix(target, s))) return false;
  }
  return true;
}
}  // namespace

std::filesystem::path BrokenFileName(const std::filesystem::path& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  return WithSuffix(file, std::string(".broken-") + stamp.data());
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::time_t when, std::string& error) {
  const std::filesystem::path base = BrokenFileName(file, when);
  for (int counter = 0; counter <= kMaxCounter; ++counter) {
    const std::filesystem::path target = counter == 0 ? base : WithSuffix(base, "-" + std::to_string(counter));
    if (!NameFree(target)) continue;
    // Side files first: a stale journal left beside a fresh database would be replayed into it.
    for (const char* s : kSideSuffixes) {
      const auto side = WithSuffix(file, s);
      if (!Exists(side)) continue;
      if (int err = RenameNoReplace(side, WithSuffix(target, s)); err != 0) {
        error = "cannot move " + side.string() + ": " + std::strerror(err);
        return std::nullopt;
      }
    }
    const int err = RenameNoReplace(file, target);
    if (err == 0) return target;
    if (err == EEXIST) continue;  // taken between the check and the rename
    error = "cannot move " + file.string() + ": " + std::strerror(err);
    return std::nullopt;
  }
  error = "no free name beside " + file.string();
  return std::nullopt;
}

}  // namespace engine
