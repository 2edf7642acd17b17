// The developer aids a build carries, chosen by settings (all off by default). They sit on top of
// every screen, after the transitions' cover, so they show through a fade.
#include "game/flow/crash_test.h"
#include "game/flow/cursor_script.h"
#include "game/flow/developer_settings.h"
#include "game/flow/external_link.h"
#include "game/flow/medidor_de_fps.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/screens.h"
#include "game/scene/ui_build.h"
#include "platform/core/object.h"
#include "platform/core/settings.h"

namespace scene::detail {

namespace {
constexpr float kCursorSize = 36;
constexpr float kFpsFontSize = 34;
constexpr engine::Vec2 kFpsSize{180, 48};
// The bottom left corner, under the floor line of every screen, where no control sits: in the
// top bar it covered the home and pause controls.
constexpr engine::Vec2 kFpsPos{layout::kScreenLeft + 100, layout::kScreenBottom + 36};
}  // namespace

void BuildDeveloperAids(GameScene& g) {
  // The cursor is always authored; its setting decides whether it is in use (inactive, it
  // deactivates itself at start, keys T and Y with it).
  engine::Object* cursorObject = MakeObject(g.canvas, "Cursor", {0, 0});
  g.cursor = cursorObject->AddComponent<CursorScript>();
  g.cursor->isCursorActive = engine::Settings::GetBool(developer_settings::kCursor, false);
  engine::Image* picture =
      MakeImage(cursorObject, "CursorPicture", {0, 0}, {kCursorSize, kCursorSize}, palette::kText, engine::Image::Shape::Circle);
  picture->raycastTarget = false;  // a press goes to what is under the cursor

  if (engine::Settings::GetBool(developer_settings::kFps, false)) {
    engine::Object* meter = MakeObject(g.canvas, "FpsMeter", kFpsPos);
    g.fpsMeter = meter->AddComponent<MedidorDeFPS>();
    g.fpsMeter->txtFps =
        MakeText(meter, "TxtFps", {0, 0}, kFpsSize, "", kFpsFontSize, palette::kText, true, engine::Text::Align::Left);
  }
  if (engine::Settings::GetBool(developer_settings::kCrashTest, false))
    g.crashTest = MakeObject(g.canvas, "CrashTest", {0, 0})->AddComponent<CrashTest>();

  // The links are the interface controls'; the component that opens them is the scene's.
  g.externalLink = g.canvas->AddComponent<ExternalLink>();
}

}  // namespace scene::detail
