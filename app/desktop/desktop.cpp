#include "app/desktop/desktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/cli/command_line.h"
#include "app/desktop/audio_report.h"
#include "app/desktop/autoplay.h"
#include "app/desktop/desktop_args.h"
#include "app/desktop/desktop_tuning.h"
#include "app/desktop/frame_log.h"
#include "app/headless/game_session.h"
#include "app/headless/replay.h"
#include "app/headless/state_dump.h"
#include "app/services/services_scope.h"
#include "app/settings/setting_table.h"
#include "game/art/game_pictures.h"
#include "game/scene/ball_catalogue.h"
#include "game/shooting/ball_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/create_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/recording.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/diagnostics/error_report.h"
#include "platform/input/input.h"
#include "platform/render/game_window.h"
#include "platform/render/png_writer.h"
#include "platform/services/links/sdl_url_opener.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/open_preference_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli>(to - from).count(); }

// A screenshot is read back before the frame is presented (the back buffer is undefined after)
// and compressed after, so that the frame is not held for the PNG encoder.
struct Shot {
  std::string path;
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
};

std::optional<Shot> GrabWindow(engine::SdlRenderer& r, std::string path) {
  Shot s{std::move(path), {}, 0, 0};
  std::string error;
  if (!r.ReadPixels(&s.rgba, &s.w, &s.h, &error)) {
    engine::Log::Error("Screenshot: " + error);
    return std::nullopt;
  }
  return s;
}

bool WriteShot(const Shot& s) {
  std::string error;
  if (!engine::WritePng(s.path, s.w, s.h, s.rgba.data(), static_cast<std::size_t>(s.w) * 4, &error)) {
    engine::Log::Error("Screenshot: " + error);
    return false;
  }
  engine::Log::Info("Screenshot: " + s.path + " (" + std::to_string(s.w) + "x" + std::to_string(s.h) + ")");
  return true;
}

std::string ScreenshotPath(const std::filesystem::path& dataDir) {
  std::error_code ec;
  const std::filesystem::path dir = dataDir / "screenshots";
  std::filesystem::create_directories(dir, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path p = dir / (std::string("brickshot-") + stamp + ".png");
  // A second picture within the same second gets -2, the next -3, so that earlier ones are not
  // overwritten.
  for (int n = 2; std::filesystem::exists(p, ec); ++n)
    p = dir / (std::string("brickshot-") + stamp + "-" + std::to_string(n) + ".png");
  return p.string();
}


// Hands the sound device, once open, what the silent device has played so far: the menu music
// starts from its beginning a few frames late. A device that failed to open has said so; the game
// stays silent.
void TakeOverSound(std::unique_ptr<engine::AudioDevice> real, std::unique_ptr<engine::AudioDevice>* silent) {
  if (std::string_view(real->name()) == (*silent)->name()) return;
  (*silent)->MoveSourcesTo(*real);
  engine::AudioDevice::SetCurrent(real.get());
  *silent = std::move(real);
}

}  // namespace

int RunDesktop(const desktop::Args& args) {
  const Clock::time_point start = Clock::now();
  const bool shooting = args.screenshot.has_value();

  const std::filesystem::path dataDir = engine::ResolveDataDir(args.dataDir);
  app::ServicesSetup settings;
  if (args.devKeys) settings.settings["dev-keys"] = "1";
  if (args.verbose) settings.settings["log-level"] = "info";
  settings.consoleLevelFromSettings = true;
  settings.settingsFiles = app::SettingsFiles(dataDir.string());
  // A screenshot run with no folder of its own leaves the player's folder alone.
  if (!shooting || args.dataDir) settings.errorReportsDir = dataDir;
  // A game played keeps every line in the log file; a screenshot is a tool's run, not play.
  if (const auto log = app::LogFile(); !shooting && !log.empty()) settings.logFile = log;
  settings.version = cli::Version();
  app::ServicesScope settingsScope(std::move(settings));

  // The window first: without a display nothing else is worth starting. Its fonts and pictures
  // paint on a worker from here. The sound device opens on a worker after the first frame is on
  // screen: opening it, or failing to, takes up to a tenth of a second.
  engine::GameWindowOptions wo;
  wo.width = args.width;
  wo.height = args.height;
  wo.renderer.vsync = !args.noVsync && !shooting;
  wo.renderer.font = args.font.value_or("");
  wo.renderer.boldFont = args.fontBold.value_or("");
  wo.renderer.driver = args.renderDriver.value_or(engine::Settings::GetOr("render-driver", ""));
  wo.renderer.pictures = game_art::GamePictures(scene::AuthoredCatalogue());
  wo.padsAtOpen = false;  // started after the first present, as the sound is
  std::future<engine::SdlRenderer::Prepared> pictures = engine::SdlRenderer::PrepareOnWorker(wo.renderer);
  // Screenshot runs make no sound and leave the player's preferences alone unless given a folder.
  // A player's run starts on a silent device and the real one takes over after the first present.
  // Whichever way this function is left, nothing points at the device or the opener afterwards,
  // and the session goes first, then the store, the sound device and the window.
  std::unique_ptr<engine::GameWindow> window;
  std::unique_ptr<engine::AudioDevice> audio = engine::CreateAudioDevice(false);
  bool soundToOpen = !shooting;
  std::future<std::unique_ptr<engine::AudioDevice>> soundOpening;  // the real device, opening
  engine::SdlUrlOpener opener;
  app::ServicesSetup devices;
  devices.audio = audio.get();
  devices.linkOpener = &opener;
  app::ServicesScope devicesScope(std::move(devices));
  std::unique_ptr<engine::PreferenceStore> prefs;
  headless::SessionOptions so;
  so.seed = args.seed.value_or(static_cast<std::uint64_t>(shooting ? 1 : std::time(nullptr)));
  so.writeBehind = !shooting || args.dataDir;
  // Screenshots, like headless runs, share no cloud store unless cloud-dir names one.
  so.onlineInMemory = shooting;
  so.onlineInline = shooting;
  std::unique_ptr<headless::GameSession> made;
  // The store and the game session need no GL context: once there is a display to play on they
  // are made on a worker while SDL makes the window and its renderer. Until the worker is done
  // the main thread touches none of the game's state.
  std::future<void> making;
  wo.onDisplay = [&] {
    making = std::async(std::launch::async, [&] {
      if (shooting && !args.dataDir) prefs = std::make_unique<engine::InMemoryPreferenceStore>();
      else prefs = engine::OpenPreferenceStore(dataDir);
      so.prefs = prefs.get();
      made = std::make_unique<headless::GameSession>(so);
    });
  };
  engine::WindowStatus status = engine::WindowStatus::Failed;
  std::string error;
  window = engine::GameWindow::Open(wo, &status, &error, std::move(pictures));
  if (making.valid()) making.get();
  if (status == engine::WindowStatus::NoDisplay) {
    if (shooting) {
      std::fprintf(stderr, "brickshot: --screenshot needs a display and there is none here (%s); try xvfb-run -a brickshot ...\n",
                   error.c_str());
      return 1;
    }
    std::fprintf(stderr, "brickshot: no display to open a window on (%s); running the headless demo instead\n", error.c_str());
    return kDesktopNoDisplay;
  }
  if (!window) {
    // The game never showed: it ends as if it had not started, keeping the store as it was.
    if (made) made->Kill();
    std::fprintf(stderr, "brickshot: cannot start: %s\n", error.c_str());
    return 1;
  }
  engine::SdlRenderer& renderer = window->renderer();
  renderer.SetOverlay(args.overlay);
  headless::GameSession& session = *made;
  if (args.script) {
    auto read = headless::GameSession::ReadScript(*args.script);
    if (const auto* err = std::get_if<headless::ScriptFileError>(&read)) {
      if (err->kind == headless::ScriptFileError::Kind::Unreadable) {
        std::fprintf(stderr, "brickshot: cannot read the script %s\n", args.script->c_str());
        return 1;
      }
      std::fprintf(stderr, "brickshot: %s:%d: %s\n", args.script->c_str(), err->line, err->message.c_str());
      return 2;
    }
    session.SetScript(std::move(std::get<headless::Script>(read)));
  }
  engine::Engine& eng = session.engine();
  engine::Scene& scene = eng.scene();
  const std::string sceneLine = "Desktop: game scene, video " + window->videoDriver() + ", renderer " + renderer.driverName();
  if (!soundToOpen) engine::Log::Info(sceneLine + ", sound " + audio->name());
  auto takeOverSound = [&] {
    TakeOverSound(soundOpening.get(), &audio);
    engine::Log::Info(sceneLine + ", sound " + audio->name());
  };

  int rc = 0;
  bool running = true, paused = false, scriptDone = !args.script, wantShot = false, killed = false;
  long long framesDrawn = 0, framesAfterScript = 0;
  float fps = 60.f;
  desktop::AudioReport audioReport;
  Clock::time_point last = Clock::now(), firstFrame{};
  desktop::FrameLog frameLog;
  if (args.frameLog && !frameLog.Open(*args.frameLog)) {
    std::fprintf(stderr, "brickshot: cannot write the frame log %s\n", args.frameLog->c_str());
    return 1;
  }
  desktop::Autoplay autoplay;
  // From here on every frame and input event goes to the recording, and a report names it.
  std::unique_ptr<engine::recording::FileSink> recording;
  if (args.record) {
    recording = headless::StartRecording(*args.record, so.seed);
    if (!recording) {
      std::fprintf(stderr, "brickshot: cannot write the recording %s\n", args.record->c_str());
      return 1;
    }
    engine::diagnostics::SetRecordingName(std::filesystem::absolute(*args.record).string());
  }
  while (running) {
    if (args.runSeconds > 0 && framesDrawn > 0 && Ms(firstFrame, Clock::now()) >= args.runSeconds * 1000.0) break;
    engine::WindowEvent ev;
    while (running && window->Poll(&ev)) {
      engine::Input* input = scene.GetSystem<engine::Input>();
      switch (ev.kind) {
        case engine::WindowEvent::Kind::Quit: running = false; break;
        case engine::WindowEvent::Kind::Pause:
          if (shooting) break;  // a screenshot run goes on whatever the window manager does
          paused = true;
          eng.ApplicationPause(true);
          session.FlushPreferences();  // the app may not come back
          break;
        case engine::WindowEvent::Kind::Resume:
          if (shooting || !paused) break;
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
    if (!running) break;
    if (paused) {
      if (window->Wait(&ev, desktop::tuning::kPausedWaitMs)) {
        if (ev.kind == engine::WindowEvent::Kind::Quit) running = false;
        if (ev.kind == engine::WindowEvent::Kind::Resume) {
          paused = false;
          eng.ApplicationPause(false);
          last = Clock::now();
        }
      }
      // The game stands still, but a window still on screen keeps its picture.
      if (running && paused && !window->minimised()) {
        renderer.Draw(scene);
        renderer.Present();
      }
      continue;
    }

    const Clock::time_point now = Clock::now();
    const float realDt = static_cast<float>(Ms(last, now) / 1000.0);
    last = now;
    if (!scriptDone && framesDrawn > 0) {
      const headless::ScriptStepResult step = session.RunScriptStep(&error);
      if (step == headless::ScriptStepResult::Failed) {
        std::fprintf(stderr, "brickshot: %s\n", error.c_str());
        engine::Log::Error("Desktop: " + error);
        rc = 1;
        break;
      }
      if (step == headless::ScriptStepResult::Kill) {
        killed = true;
        break;
      }
      if (step == headless::ScriptStepResult::Quit) break;
      scriptDone = step == headless::ScriptStepResult::Done;
      audioReport.Discard();
    } else {
      if (args.autoplay) autoplay.Step(session);
      eng.Frame(shooting ? desktop::tuning::kScreenshotStep : realDt);
      if (eng.quitRequested()) break;
      if (scriptDone) ++framesAfterScript;
      audioReport.FrameDone();
    }

    // The front end's own keys, read like the game reads its keys (so scripts can press them).
    if (engine::Input::GetKeyDown(engine::Key::F1)) renderer.SetOverlay(!renderer.overlay());
    if (engine::Input::GetKeyDown(engine::Key::F12)) wantShot = true;

    if (realDt > 0) fps += (1.f / realDt - fps) * desktop::tuning::kFpsSmoothing;
    engine::OverlayFigures f;
    f.frameMs = realDt * 1000.f;
    f.fps = fps;
    f.drawCalls = renderer.stats().drawCalls;
    f.triangles = renderer.stats().frame.triangles;
    renderer.SetOverlayFigures(f);
    const Clock::time_point drawStart = Clock::now();
    renderer.Draw(scene);
    ++framesDrawn;
    if (framesDrawn == 1) {
      char line[160];
      std::snprintf(line, sizeof line, "Desktop: first frame after %.0f ms (pictures %.0f ms)", Ms(start, Clock::now()),
                    renderer.atlasSeconds() * 1000.0);
      engine::Log::Info(line);
    }
    const bool shotDue = shooting && scriptDone && framesAfterScript >= args.frames;
    std::optional<Shot> shot;  // the one asked for on the command line
    if (shotDue) {
      shot = GrabWindow(renderer, *args.screenshot);
      running = false;
    }
    std::optional<Shot> playerShot;  // F12
    if (wantShot) {
      playerShot = GrabWindow(renderer, ScreenshotPath(dataDir));
      wantShot = false;
    }
    const Clock::time_point presentStart = Clock::now();
    renderer.Present();
    if (frameLog.open() && scriptDone)
      frameLog.Line(realDt * 1000.0, Ms(now, drawStart), Ms(drawStart, presentStart), Ms(presentStart, Clock::now()),
                    engine::Time::timeScale(), static_cast<int>(session.launcher().allBalls.size()));
    if (shotDue && !(shot && WriteShot(*shot))) rc = 1;
    if (playerShot) WriteShot(*playerShot);
    if (framesDrawn == 1) {
      firstFrame = Clock::now();
      audioReport.FirstFrameDrawn();
      window->StartPads();
    }
    if (soundToOpen) {  // after the pads: SDL's subsystems are started one at a time
      soundToOpen = false;
      soundOpening = engine::CreateAudioDeviceOnWorker();
    } else if (soundOpening.valid() && soundOpening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      takeOverSound();
    }
  }
  if (soundOpening.valid()) takeOverSound();  // a run that ended before the device was ready still reports on it

  if (args.audioReport && !audioReport.Write(*args.audioReport, *audio, Ms(firstFrame, Clock::now()) / 1000.0)) {
    std::fprintf(stderr, "brickshot: cannot write %s\n", args.audioReport->c_str());
    rc = 1;
  }
  // Closing the window is the app's quit: the game saves on it. A scripted kill ends as a
  // crash would.
  engine::Log::Info("Desktop: closing after " + std::to_string(framesDrawn) + " frames");
  // The dump shows the game as the window left it, before the app closes (as headless runs do).
  if (args.dump) {
    std::ofstream out(*args.dump, std::ios::binary | std::ios::trunc);
    out << headless::DumpStateText(session);
    if (!out) {
      std::fprintf(stderr, "brickshot: cannot write %s\n", args.dump->c_str());
      rc = 1;
    }
  }
  if (killed) session.Kill();
  else session.Quit();
  engine::recording::SetSink(nullptr);
  engine::diagnostics::SetRecordingName("");
  return rc;
}
