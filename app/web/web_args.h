// What the page was asked to do: the page's script turns its address's parameters into these
// switches (index.html): --seed N, --script FILE (the script it wrote into the page's files),
// --dump-state (print the game's state dump on the console when the script ends), --saved-game
// FILE, --player-store.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace web {

struct Args {
  std::optional<std::uint64_t> seed;  ///< none: the clock
  std::optional<std::string> script;  ///< headless script steps to play first
  bool dumpState = false;             ///< the dump, one console line, when the script is done
  bool devKeys = false;
  /// A saved game ("Json", docs/formats.md) stored before the start, as `brickshot prefs set
  /// Json` stores it: the menu's play button continues it.
  std::optional<std::string> savedGame;
  /// A script played on the player's store instead of a fresh one in memory (as
  /// `brickshot --headless --data-dir` plays on a folder's).
  bool playerStore = false;
};

/// Reads `argv`; false with the reason in `error` for a switch it does not know or a bad number.
bool ParseArgs(int argc, char** argv, Args* args, std::string* error);

/// The console line the dump is printed on starts with this, then the dump's JSON.
inline constexpr const char* kDumpPrefix = "brickshot-dump ";

}  // namespace web
