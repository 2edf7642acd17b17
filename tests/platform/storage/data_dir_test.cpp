/*
 * Checks which folder the game's data goes to: an explicit override first, then XDG_DATA_HOME,
 * then a path below HOME. The variables are changed for real in the process, so each change is
 * tied to a scope that puts the old value back.
 */
#include "platform/storage/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for one scope.
class EnvVar {
 public:
  // Keeps the name as a pointer, so it must outlive the object, as the literals here do. A null
  // value unsets the variable.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the old value a second time, and too early.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgThenHome) {
  EnvVar home("HOME", "/home/player");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // Unset, empty and relative values all fall back to HOME; only an absolute path is used.
  for (const Case& c :
       {Case{"/xdg/data", "/xdg/data/brickshot"}, Case{nullptr, "/home/player/.local/share/brickshot"},
        Case{"", "/home/player/.local/share/brickshot"}, Case{"relative/data", "/home/player/.local/share/brickshot"}}) {
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDirTest, OverrideWinsWhenGiven) {
  EnvVar xdg("XDG_DATA_HOME", "/xdg");
  EXPECT_EQ(ResolveDataDir(std::string("/tmp/bot run")), std::filesystem::path("/tmp/bot run"));
  // An empty override counts as none.
  EXPECT_EQ(ResolveDataDir(std::string("")), std::filesystem::path("/xdg/brickshot"));
  EXPECT_EQ(ResolveDataDir(std::nullopt), std::filesystem::path("/xdg/brickshot"));
}

}  // namespace
}  // namespace engine
