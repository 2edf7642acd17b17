/*
 * Turns recorded window sessions into text and back, and plays them into a headless session.
 * ParseRecording splits a recording into its header values and its event lines, and Malformed
 * checks each event line up front, so mistakes surface with a line number before the game starts.
 * PlayRecording then interprets the same lines again and sends them to the engine and its input in
 * file order. StartRecording works in the other direction: it writes the header and installs the
 * sink that receives the events. Malformed and PlayRecording must know the same words, so a new
 * kind of line has to be added to both.
 */
#include "app/headless/replay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/headless/game_session.h"
#include "game/flow/developer_settings.h"
#include "platform/core/engine.h"
#include "platform/core/number_parse.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace headless {

namespace {

// Cuts at the first space only, so the rest may hold more spaces. "setting dev-keys 1" gives
// "setting" and "dev-keys 1", and a second Split of that rest gives the key and the value. A line
// with no space has an empty rest.
std::pair<std::string, std::string> Split(const std::string& line) {
  const std::size_t sp = line.find(' ');
  if (sp == std::string::npos) return {line, ""};
  return {line.substr(0, sp), line.substr(sp + 1)};
}

// A recorded number: a window never feeds NaN or infinities, so a recording holds none.
bool Finite(const std::string& text, float* out) { return engine::recording::ParseFloat(text, out) && std::isfinite(*out); }

// Needs both numbers to be finite. The x part may already be stored in out when the y part fails,
// so out counts only after a true result.
bool Point(const std::string& rest, engine::Vec2* out) {
  const std::size_t sp = rest.find(' ');
  return sp != std::string::npos && Finite(rest.substr(0, sp), &out->x) && Finite(rest.substr(sp + 1), &out->y);
}

// Checks one recorded line without playing it.
std::optional<std::string> Malformed(const std::string& line) {
  const auto [word, rest] = Split(line);
  float f = 0;
  engine::Vec2 p;
  if (word == "frame")
    return engine::recording::ParseFloat(rest, &f) ? std::nullopt : std::optional<std::string>("a frame wants its step");
  if (word == "down" || word == "move" || word == "up")
    return Point(rest, &p) ? std::nullopt : std::optional<std::string>(word + " wants X Y");
  if (word == "key-down" || word == "key-up")
    return engine::KeyFromName(rest) != engine::Key::Unknown ? std::nullopt : std::optional<std::string>("no key '" + rest + "'");
  if (word == "pad-down" || word == "pad-up")
    return engine::PadButtonFromName(rest) ? std::nullopt : std::optional<std::string>("no pad button '" + rest + "'");
  if (word == "stick") {
    const bool ok = Point(rest, &p) && p.x >= -1 && p.x <= 1 && p.y >= -1 && p.y <= 1;
    return ok ? std::nullopt : std::optional<std::string>("stick wants X Y from -1 to 1");
  }
  if (word == "pad") return rest == "1" || rest == "0" ? std::nullopt : std::optional<std::string>("pad wants 1 or 0");
  if (word == "pause") return rest == "1" || rest == "0" ? std::nullopt : std::optional<std::string>("pause wants 1 or 0");
  if (word == "click") return rest.empty() ? std::optional<std::string>("click wants an object name") : std::nullopt;
  // Compares the whole line, not just its first word, so "quit" with anything after it is reported
  // as unknown.
  if (line == "up-cancel" || line == "quit") return std::nullopt;
  return "unknown line '" + line + "'";
}

}  // namespace

std::vector<std::string> RecordedSettings() {
  return {"dev-keys", developer_settings::kCursor, developer_settings::kFps, developer_settings::kCrashTest};
}

std::variant<Recording, RecordingError> ReadRecording(const std::string& path) {
  // A folder opens as a stream that reads nothing, which would pass for an empty file.
  if (std::error_code ec; std::filesystem::is_directory(path, ec))
    return RecordingError{true, 0, path + " is a folder, not a recording"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return RecordingError{true, 0, "cannot read the recording " + path};
  std::stringstream text;
  // Inserting an empty buffer sets the fail state on text, yet str() still returns an empty
  // string, which ParseRecording reports as an empty file.
  text << in.rdbuf();
  return ParseRecording(text.str());
}

std::variant<Recording, RecordingError> ParseRecording(std::string_view text) {
  Recording r;
  int n = 0;
  bool header = true;
  std::size_t at = 0;
  // Stops once at reaches the end, so a final newline adds no extra line. For "brickshot-recording
  // 1\nseed 7\nframe 0.02\n" at goes 0, 22, 29, 40, and 40 is the size: three lines are seen, seed
  // becomes 7, and lines holds just "frame 0.02".
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    const std::string line(text.substr(at, nl - at));
    at = nl + 1;
    ++n;
    if (n == 1) {
      // The first line must match exactly. A carriage return before the newline is enough to make
      // it differ.
      if (line != kRecordingMagic)
        return RecordingError{false, n, "not a recording (its first line is not '" + std::string(kRecordingMagic) + "')"};
      continue;
    }
    const auto [word, rest] = Split(line);
    if (header && word == "seed") {
      const auto seed = engine::ParseInteger(rest, 0, std::numeric_limits<long long>::max());
      if (!seed) return RecordingError{false, n, "seed wants a whole number"};
      r.seed = static_cast<std::uint64_t>(*seed);
      continue;
    }
    if (header && word == "setting") {
      const auto [key, value] = Split(rest);
      if (key.empty() || value.find_first_of("\r") != std::string::npos)
        return RecordingError{false, n, "setting wants KEY VALUE"};
      // A key given twice keeps its last value. An empty value is accepted, but an empty key is
      // not.
      r.settings[key] = value;
      continue;
    }
    // The first line that is neither seed nor setting closes the header for good. A seed or
    // setting after it goes to Malformed and is refused as an unknown line, as is a blank line.
    header = false;
    if (auto why = Malformed(line)) return RecordingError{false, n, *why};
    r.lines.push_back(line);
  }
  if (n == 0) return RecordingError{false, 1, "an empty file is not a recording"};
  return r;
}

std::string RecordingText(const Recording& r) {
  std::string out = std::string(kRecordingMagic) + "\nseed " + std::to_string(r.seed) + "\n";
  // The settings come from a map, so they are written in key order whatever order they were read
  // in.
  for (const auto& [key, value] : r.settings) out += "setting " + key + " " + value + "\n";
  for (const std::string& l : r.lines) out += l + "\n";
  return out;
}

// The caller owns the returned sink, while SetSink gets only a raw pointer to it. Keep the sink
// alive for as long as it is installed.
std::unique_ptr<engine::recording::FileSink> StartRecording(const std::string& path, std::uint64_t seed) {
  auto sink = std::make_unique<engine::recording::FileSink>(path);
  if (!sink->ok()) return nullptr;
  sink->Line(kRecordingMagic);
  sink->Line("seed " + std::to_string(seed));
  // Settings with no value are left out of the header rather than written empty.
  for (const std::string& key : RecordedSettings())
    if (auto v = engine::Settings::Get(key)) sink->Line("setting " + key + " " + *v);
  // Installed after the header is written, so no event can land in front of the first line, which
  // ParseRecording requires to be the magic.
  engine::recording::SetSink(sink.get());
  return sink;
}

// Returns true both for a recorded quit and for a recording that just stops; end tells the two
// apart. Lines are expected to have passed ParseRecording.
bool PlayRecording(GameSession& g, const Recording& r, ReplayEnd* end, std::string* error) {
  *end = ReplayEnd::Cut;
  for (const std::string& line : r.lines) {
    const auto [word, rest] = Split(line);
    engine::Vec2 p;
    float dt = 0;
    if (word == "frame" && engine::recording::ParseFloat(rest, &dt)) {
      // Time moves on with the recorded step, not with a fixed one. Input lines between two frame
      // lines are delivered in order before the second frame runs, as they were recorded.
      g.engine().Frame(dt);
    } else if (word == "down" && Point(rest, &p)) {
      g.input().PointerDown(p);
    } else if (word == "move" && Point(rest, &p)) {
      g.input().PointerMove(p);
    } else if (word == "up" && Point(rest, &p)) {
      g.input().PointerUp(p);
    } else if (line == "up-cancel") {
      g.input().PointerUp();
    } else if (word == "key-down") {
      g.input().KeyDown(engine::KeyFromName(rest));
    } else if (word == "key-up") {
      g.input().KeyUp(engine::KeyFromName(rest));
    } else if (word == "pad-down") {
      // Dereferences the lookup without a test, which relies on Malformed having already refused
      // names that match no button.
      g.input().PadButtonDown(*engine::PadButtonFromName(rest));
    } else if (word == "pad-up") {
      g.input().PadButtonUp(*engine::PadButtonFromName(rest));
    } else if (word == "stick" && Point(rest, &p)) {
      g.input().PadStick(p);
    } else if (word == "pad") {
      g.input().PadConnected(rest == "1");
    } else if (word == "click") {
      engine::EventSystem::ClickObject(g.scene(), rest);
    } else if (word == "pause") {
      g.engine().ApplicationPause(rest == "1");
    } else if (line == "quit") {
      *end = ReplayEnd::Quit;
      return true;
    } else {
      *error = "cannot play '" + line + "'";
      return false;
    }
  }
  return true;
}

}  // namespace headless
