// The game in a web page: the desktop's window, drawing and input through SDL2 on WebGL, the same
// game session as every other front end, and a frame loop the browser drives
// (emscripten_set_main_loop: one call per display frame, the engine's own fixed steps inside).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>

#include "app/cli/command_line.h"
#include "app/headless/game_session.h"
#include "app/headless/state_dump.h"
#include "app/services/services_scope.h"
#include "app/web/web_args.h"
#include "app/web/web_store.h"
#include "game/art/game_pictures.h"
#include "game/persistence/player_saves.h"
#include "game/scene/ball_catalogue.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/create_audio_device.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/sdl_mixer_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/game_window.h"
#include "platform/services/links/sdl_url_opener.h"

namespace {

using Clock = std::chrono::steady_clock;

// The page takes its loading text away (index.html).
EM_JS(void, TellPageFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});
// For the tests: the first music the device played that was not silence, in ms since the start.
EM_JS(void, TellPageMusicHeard, (double ms), {
  if (Module.onMusicHeard) Module.onMusicHeard(ms);
});
// For the tests: whether a reload finds the player's store as it was left.
EM_JS(void, TellPageStoreLasts, (bool lasts), { Module.storeLasts = lasts; });
// A page that keeps Module.frameTimes gets each frame's real step, game update and drawing, in ms.
EM_JS(void, TellPageFrame, (double realMs, double updateMs, double drawMs), {
  if (Module.frameTimes) Module.frameTimes.push([ realMs, updateMs, drawMs ]);
});

double Ms(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli>(to - from).count(); }


// Everything the page keeps between the browser's calls, in the order it is made; it lives as
// long as the page does (the browser ends a page without unwinding it).
struct Page {
  Clock::time_point start = Clock::now();
  web::Args args;
  std::unique_ptr<app::ServicesScope> settingsScope;
  std::unique_ptr<engine::GameWindow> window;
  std::unique_ptr<engine::AudioDevice> audio;
  engine::SdlUrlOpener opener;
  std::unique_ptr<app::ServicesScope> devicesScope;
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<headless::GameSession> session;
  Clock::time_point last{};
  bool paused = false, scriptDone = true, stopped = false, killed = false;
  long long framesDrawn = 0;
  bool musicHeard = false;

  void Frame();
  void NoteMusic();
  void Stop();
};

Page* ThePage() {
  static Page page;
  return &page;
}

void Page::Stop() {
  stopped = true;
  emscripten_cancel_main_loop();
}

// Once, for the tests and the curious: the first music the device played that was not silence
// (browsers hold a page's sound until a tap or a key).
void Page::NoteMusic() {
  if (musicHeard) return;
  const auto* device = dynamic_cast<const engine::SdlMixerAudioDevice*>(audio.get());
  if (!device) return;
  const Clock::time_point heard = device->music().firstSoundAt();
  if (heard == Clock::time_point{}) return;
  musicHeard = true;
  char line[96];
  std::snprintf(line, sizeof line, "Web: music heard %.0f ms after the page started", Ms(start, heard));
  engine::Log::Info(line);
  TellPageMusicHeard(Ms(start, heard));
}

void Page::Frame() {
  engine::Engine& eng = session->engine();
  engine::WindowEvent ev;
  while (window->Poll(&ev)) {
    engine::Input* input = eng.scene().GetSystem<engine::Input>();
    switch (ev.kind) {
      case engine::WindowEvent::Kind::Quit: break;  // a page is closed by its tab, not by the game
      case engine::WindowEvent::Kind::Pause:
        paused = true;
        eng.ApplicationPause(true);
        session->FlushPreferences();  // a hidden tab may be closed without another word
        break;
      case engine::WindowEvent::Kind::Resume:
        if (!paused) break;
        paused = false;
        eng.ApplicationPause(false);
        last = Clock::now();  // the time away is not a frame step
        break;
      case engine::WindowEvent::Kind::Pointer:
      case engine::WindowEvent::Kind::KeyDown:
      case engine::WindowEvent::Kind::KeyUp:
      case engine::WindowEvent::Kind::Pad: engine::FeedInput(input, ev); break;
    }
  }
  engine::SdlRenderer& renderer = window->renderer();
  if (paused) return;
  NoteMusic();

  const Clock::time_point now = Clock::now();
  const float realDt = framesDrawn == 0 ? 0.f : static_cast<float>(Ms(last, now) / 1000.0);
  last = now;
  if (!scriptDone && framesDrawn > 0) {
    std::string error;
    const headless::ScriptStepResult step = session->RunScriptStep(&error);
    if (step == headless::ScriptStepResult::Failed) {
      engine::Log::Error("Web: " + error);
      Stop();
      return;
    }
    scriptDone = step != headless::ScriptStepResult::Ran;
    if (scriptDone && args.dumpState) {
      const std::string dump = headless::DumpStateText(*session);
      std::printf("%s%s", web::kDumpPrefix, dump.c_str());
      std::fflush(stdout);
    }
    if (step == headless::ScriptStepResult::Quit) session->Quit();
    // A scripted kill ends the page as a crash would: nothing more is written.
    killed = step == headless::ScriptStepResult::Kill;
    if (step == headless::ScriptStepResult::Quit || killed) {
      Stop();
      return;
    }
  } else if (!scriptDone) {
    session->Frame();  // a script's first frame is the fixed step `brickshot --headless` starts with
  } else {
    eng.Frame(realDt);
  }
  const Clock::time_point drawStart = Clock::now();
  renderer.Draw(eng.scene());
  renderer.Present();
  if (scriptDone) TellPageFrame(realDt * 1000.0, Ms(now, drawStart), Ms(drawStart, Clock::now()));
  if (++framesDrawn == 1) {
    char line[160];
    std::snprintf(line, sizeof line, "Web: first frame after %.0f ms (pictures %.0f ms)", Ms(start, Clock::now()),
                  renderer.atlasSeconds() * 1000.0);
    engine::Log::Info(line);
    TellPageFirstFrame();
  }
}

void Tick() {
  Page* page = ThePage();
  if (!page->stopped) page->Frame();
}

// The tab going away: what the game holds back is written now, as at a desktop app's pause.
const char* BeforeUnload(int, const void*, void*) {
  Page* page = ThePage();
  if (page->session && !page->killed) page->session->FlushPreferences();
  return nullptr;
}

int Start(int argc, char** argv) {
  Page& p = *ThePage();
  std::string error;
  if (!web::ParseArgs(argc, argv, &p.args, &error)) {
    std::fprintf(stderr, "brickshot: %s\n", error.c_str());
    return 2;
  }
  app::ServicesSetup settings;
  if (p.args.devKeys) settings.settings["dev-keys"] = "1";
  settings.consoleLevelFromSettings = true;
  settings.version = cli::Version();
  p.settingsScope = std::make_unique<app::ServicesScope>(std::move(settings));

  engine::GameWindowOptions wo;
  // SDL sizes a resizable canvas to the page; the game letterboxes itself to portrait in it.
  wo.width = 540;
  wo.height = 960;
  wo.renderer.vsync = true;
  wo.renderer.pictures = game_art::GamePictures(scene::AuthoredCatalogue());
  engine::WindowStatus status = engine::WindowStatus::Failed;
  p.window = engine::GameWindow::Open(wo, &status, &error);
  if (!p.window) {
    engine::Log::Error("Web: cannot start: " + error);
    return 1;
  }
  p.audio = engine::CreateAudioDevice(true);
  app::ServicesSetup devices;
  devices.audio = p.audio.get();
  devices.linkOpener = &p.opener;
  p.devicesScope = std::make_unique<app::ServicesScope>(std::move(devices));

  headless::SessionOptions so;
  // A scripted run seeds like `brickshot --headless`, and unless asked for the player's store
  // starts from nothing as the headless game without a data folder does, so both end alike.
  so.seed = p.args.seed.value_or(p.args.script ? 1 : static_cast<std::uint64_t>(std::time(nullptr)));
  if (!p.args.script || p.args.playerStore) {
    p.prefs = web::OpenPlayerStore();
    so.prefs = p.prefs.get();
    so.writeBehind = false;  // the IndexedDB store already commits off the frame
  }
  TellPageStoreLasts(web::PlayerStoreLasts());
  // The cloud, like the store, is chosen in one place (the page's OpenCloud).
  so.onlineInMemory = false;
  so.onlineInline = true;
  p.session = std::make_unique<headless::GameSession>(so);
  if (p.args.script) {
    auto read = headless::GameSession::ReadScript(*p.args.script);
    if (const auto* err = std::get_if<headless::ScriptFileError>(&read)) {
      engine::Log::Error("Web: script line " + std::to_string(err->line) + ": " + err->message);
      return 2;
    }
    p.session->SetScript(std::move(std::get<headless::Script>(read)));
    p.scriptDone = false;
  }
  if (p.args.savedGame) {
    std::ifstream in(*p.args.savedGame, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !PlayerSaves::SetString("Json", text.str())) {
      engine::Log::Error("Web: cannot store the saved game " + *p.args.savedGame);
      return 1;
    }
  }
  engine::Log::Info("Web: game scene, video " + p.window->videoDriver() + ", renderer " + p.window->renderer().driverName());
  emscripten_set_beforeunload_callback(nullptr, BeforeUnload);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int rc = Start(argc, argv); rc != 0) return rc;
  // The browser calls Tick once a display frame; main returns and the page lives on.
  emscripten_set_main_loop(Tick, 0, false);
  return 0;
}
