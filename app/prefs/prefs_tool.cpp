#include "app/prefs/prefs_tool.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"
#include "app/services/services_scope.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/pref_keys.h"
#include "game/persistence/save_game_data.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/float_text.h"
#include "platform/storage/sqlite_preference_store.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

void Err(const std::string& text) { std::fprintf(stderr, "brickshot prefs: %s\n", text.c_str()); }

// Values may hold any bytes, NUL included.
void Out(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// words[0] is the verb, words[1] the key and words[2] the value, as far as the verb takes them:
// "set Coins 50" gives three words, "list" gives one.
struct Command {
  std::vector<std::string> words;  // verb and its operands
  std::optional<std::string> dataDir;
};

// The keys `set` takes, for its help: what each holds and how it is written.
std::string KeyTable() {
  std::string t = "\nKeys (guarded ones are written with their integrity tag; 'Json' is the saved game, docs/formats.md):\n";
  for (const auto& k : kPrefKeys) {
    char line[120];
    std::snprintf(line, sizeof line, "  %-16s %-7s %-10s default %s\n", std::string(k.key).c_str(),
                  std::string(engine::PrefKindName(k.kind)).c_str(), k.guarded ? "guarded" : "unguarded",
                  k.defaultText.empty() ? "none" : std::string(k.defaultText).c_str());
    t += line;
  }
  return t;
}

// Tags are never shown or touched by hand; neither is the note of an unfinished write.
bool IsHidden(const std::string& key) { return key.starts_with(CriptPrefs::kTagPrefix) || key == PlayerSaves::kPendingWriteKey; }

// What is wrong with `set KEY VALUE` before the store is looked at, if anything.
std::optional<std::string> SetProblem(const std::string& key, const std::string& text) {
  const PrefKeyInfo* info = FindPrefKey(key);
  if (!info) {
    std::string known;
    for (const auto& k : kPrefKeys) known += (known.empty() ? "" : ", ") + std::string(k.key);
    return "unknown key \"" + key + "\" (known keys: " + known + ")";
  }
  switch (info->kind) {
    case engine::PrefKind::Int:
      if (!engine::ParseInteger(text, INT32_MIN, INT32_MAX)) return "\"" + key + "\" takes a 32-bit integer, not \"" + text + "\"";
      break;
    case engine::PrefKind::Float:
      if (!engine::FloatFromText(text)) return "\"" + key + "\" takes a number, not \"" + text + "\"";
      break;
    case engine::PrefKind::String: break;
  }
  return std::nullopt;
}

// nullopt: go on with `c`; otherwise the exit code (help, version, a wrong command line).
std::optional<int> ParseCommandLine(int argc, char** argv, Command* c) {
  CLI::App app{"Reads and changes the values the game keeps in prefs.sqlite3, with their integrity tags."};
  cli::Configure(app, "brickshot prefs");
  cli::AddDataDir(app, &c->dataDir, "The game's data folder (default: as the game finds it)");
  app.require_subcommand(1, 1);
  std::string key, value;
  CLI::App* list = app.add_subcommand("list", "Every value: key, kind, value and whether the game will keep it");
  CLI::App* get = app.add_subcommand("get", "The value under KEY");
  get->add_option("KEY", key, "The preference's key (list shows them)")->required();
  CLI::App* set = app.add_subcommand("set", "Writes VALUE under KEY, with its tag when the game guards it");
  set->add_option("KEY", key, "The preference's key")->required();
  set->add_option("VALUE", value, "Its new value, of the key's kind ('--' first for a value that starts with '--')")->required();
  set->footer(KeyTable());
  CLI::App* del = app.add_subcommand("delete", "Removes KEY and its tag");
  del->add_option("KEY", key, "The preference's key")->required();
  for (CLI::App* sub : {list, get, set, del}) sub->fallthrough();  // --data-dir anywhere
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  const CLI::App* verb = app.get_subcommands().front();
  c->words = {verb->get_name()};
  if (verb != list) c->words.push_back(key);
  if (verb == set) c->words.push_back(value);
  // Operands that can never work are a wrong command line, told before the store is opened.
  if (verb != list && IsHidden(key))
    return cli::Usage(*verb, "\"" + key + "\" is kept by the game itself and cannot be read or changed here");
  if (verb == set)
    if (auto why = SetProblem(key, value)) return cli::Usage(*verb, *why);
  return std::nullopt;
}

// Guarded: a table key that is guarded, or any other key that carries a tag.
bool IsGuarded(engine::PreferenceStore& store, const std::string& key) {
  // The table has the last word: a key listed there as unguarded stays so even if a tag for it is
  // stored.
  if (const PrefKeyInfo* info = FindPrefKey(key)) return info->guarded;
  return store.HasKey(CriptPrefs::TagKey(key));
}

// Gives the value as text whatever its kind, so the integer 7 becomes "7". Status passes this text
// to CriptPrefs::Matches, so a change in the number format here can turn "ok" into "altered".
// KindOf is asked first, so the fallback values in the reads do not stand for a missing key.
std::optional<engine::PrefEntry> Entry(engine::PreferenceStore& store, const std::string& key) {
  const auto kind = store.KindOf(key);
  if (!kind) return std::nullopt;
  switch (*kind) {
    case engine::PrefKind::Int: return engine::PrefEntry{key, *kind, std::to_string(store.GetInt(key, 0))};
    case engine::PrefKind::Float: return engine::PrefEntry{key, *kind, engine::FloatToText(store.GetFloat(key, 0.f))};
    case engine::PrefKind::String: return engine::PrefEntry{key, *kind, store.GetString(key, "")};
  }
  return std::nullopt;
}

// What a support reader needs to know about a value: whether the game will keep it.
const char* Status(engine::PreferenceStore& store, const engine::PrefEntry& e) {
  // "unknown" means the key is neither in the table nor tagged. A key outside the table that has a
  // tag is checked like a guarded one.
  if (!IsGuarded(store, e.key)) return FindPrefKey(e.key) ? "unguarded" : "unknown";
  return CriptPrefs::Matches(e.key, e.value) ? "ok" : "altered";
}

int List(engine::PreferenceStore& store, const std::filesystem::path& file) {
  bool any = false;
  for (const auto& e : store.List()) {
    if (IsHidden(e.key)) continue;
    Out(e.key + "\t" + std::string(engine::PrefKindName(e.kind)) + "\t" + e.value + "\t" + Status(store, e) + "\n");
    any = true;
  }
  if (!any) Err("nothing is stored in " + file.string());
  return kOk;
}

int Get(engine::PreferenceStore& store, const std::string& key) {
  const auto e = Entry(store, key);
  if (!e) {
    Err("no value under \"" + key + "\"");
    return kFailed;
  }
  Out(e->value + "\n");
  // Status returns a const char*, so it is made a std::string to compare text and not pointers. An
  // altered value is still printed and counts as success; only the warning tells of it.
  if (std::string(Status(store, *e)) == "altered")
    Err("warning: the tag of \"" + key + "\" does not match; the game resets this value on its next read");
  return kOk;
}

// The guarded write's own error line speaks of a game going on; the tool says its own.
template <typename Write>
bool Saved(engine::PreferenceStore& store, const std::string& key, Write write) {
  bool ok = false;
  {
    // This inner scope changes only the log echo and names no store, so PlayerSaves keeps writing
    // to the one RunPrefsTool installed. The braces end it before Err speaks.
    app::ServicesSetup quiet;
    quiet.logEcho = false;
    app::ServicesScope scope(std::move(quiet));
    ok = write();
  }
  if (!ok) Err("\"" + key + "\" could not be saved (" + store.LastError() + "); nothing was changed");
  return ok;
}

int Set(engine::PreferenceStore& store, const std::string& key, const std::string& text) {
  const PrefKeyInfo* info = FindPrefKey(key);  // known: SetProblem passed
  switch (info->kind) {
    case engine::PrefKind::Int: {
      const int n = static_cast<int>(*engine::ParseInteger(text, INT32_MIN, INT32_MAX));
      if (!Saved(store, key, [&] { return info->guarded ? PlayerSaves::SetInt(key, n) : store.SetInt(key, n); })) return kFailed;
      break;
    }
    case engine::PrefKind::Float: {
      const float v = *engine::FloatFromText(text);
      if (!Saved(store, key, [&] { return info->guarded ? PlayerSaves::SetFloat(key, v) : store.SetFloat(key, v); }))
        return kFailed;
      break;
    }
    case engine::PrefKind::String:
      if (!Saved(store, key, [&] { return info->guarded ? PlayerSaves::SetString(key, text) : store.SetString(key, text); }))
        return kFailed;
      break;
  }
  std::string why;
  const auto record = key == "Json" && !text.empty() ? ParseSaveGameData(text, &why) : std::nullopt;
  if (key == "Json" && !text.empty() && (!record || !WithinStoredBounds(*record, &why)))
    Err("warning: this is not a saved game (" + why + "); the game will start a new game");
  return kOk;
}

int Delete(engine::PreferenceStore& store, const std::string& key) {
  // A tag left without its value also counts as stored, so it can be removed. Deleting a key that
  // has neither is reported but succeeds, so a repeated delete does not fail.
  if (!store.HasKey(key) && !store.HasKey(CriptPrefs::TagKey(key))) {
    Err("nothing stored under \"" + key + "\"");
    return kOk;
  }
  if (!PlayerSaves::DeleteKey(key)) {
    Err("\"" + key + "\" could not be deleted (" + store.LastError() + ")");
    return kFailed;
  }
  return kOk;
}

}  // namespace

int RunPrefsTool(int argc, char** argv) {
  Command parsed;
  if (auto rc = ParseCommandLine(argc, argv, &parsed)) return *rc;
  const Command* cmd = &parsed;
  const std::string& verb = cmd->words[0];
  const bool reads = verb == "list" || verb == "get";

  const std::filesystem::path dir = engine::ResolveDataDir(cmd->dataDir);
  const std::filesystem::path file = dir / engine::SqlitePreferenceStore::kFileName;
  std::error_code ec;
  if (verb == "delete" && !std::filesystem::exists(dir, ec)) {
    Err("nothing stored under \"" + cmd->words[1] + "\"");
    return kOk;
  }
  if (reads) {
    // Looking needs a folder that is there; only a write makes one.
    if (!std::filesystem::exists(dir, ec)) {
      Err("there is no data folder " + dir.string());
      return kFailed;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
      Err(dir.string() + " is not a folder");
      return kFailed;
    }
  }
  if (reads && !std::filesystem::exists(file, ec)) {
    if (verb == "list") {
      Err("nothing is stored in " + dir.string() + " yet");
      return kOk;
    }
    Err("no value under \"" + cmd->words[1] + "\"");
    return kFailed;
  }
  std::unique_ptr<engine::SqlitePreferenceStore> store;
  if (reads) {
    // Reading changes nothing on disk: a read-only folder or file is fine, a damaged file stays
    // where it is for the game to deal with.
    std::string why;
    store = engine::SqlitePreferenceStore::OpenForReading(file, why);
    if (!store) {
      Err("cannot read " + file.string() + ": " + why);
      return kFailed;
    }
  } else {
    std::filesystem::create_directories(dir, ec);
    // The store's own line on a failed open is the reason; the tool says it once, as its own.
    engine::Log::SetEcho(false);
    store = engine::SqlitePreferenceStore::Open(file);
    engine::Log::SetEcho(true);
    if (!store) {
      const auto lines = engine::Log::Tail(1);
      Err(lines.empty() ? "cannot open " + file.string() : lines.back());
      return kFailed;
    }
    if (store->ReadOnly()) {
      Err(file.string() + " cannot be written (" + store->ReadOnlyReason() + "); nothing was changed");
      return kFailed;
    }
  }

  app::ServicesSetup services;
  services.prefs = store.get();
  services.logEcho = false;  // the tool says what happened in its own words
  app::ServicesScope scope(std::move(services));
  if (verb == "list") return List(*store, file);
  if (verb == "get") return Get(*store, cmd->words[1]);
  if (verb == "set") return Set(*store, cmd->words[1], cmd->words[2]);
  return Delete(*store, cmd->words[1]);
}
