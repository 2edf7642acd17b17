/*
 * Works out a folder path by falling through ordered sources: an override, then an absolute
 * XDG_DATA_HOME, then the home folder, then a relative name. An empty string counts as unset at
 * every step, so a blank setting never becomes the path.
 */
#include "platform/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {
constexpr const char* kAppFolder = "brickshot";

std::optional<std::filesystem::path> HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no limit to report, hence the fallback size. pw_dir points into
  // this buffer, so the path is built before it goes.
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir && *result->pw_dir) {
    return std::filesystem::path(result->pw_dir);
  }
  return std::nullopt;
}
}  // namespace

std::filesystem::path DefaultDataDir() {
  // XDG asks for relative values to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / kAppFolder;
  }
  if (auto home = HomeDir()) return *home / ".local" / "share" / kAppFolder;
  return std::filesystem::path("brickshot-data");
}

std::filesystem::path ResolveDataDir(const std::optional<std::string>& override) {
  if (override && !override->empty()) return std::filesystem::path(*override);
  return DefaultDataDir();
}

}  // namespace engine
