// The online services' part of the scene: the game services and Apple sign-in owners, the cloud
// download warning with its two answers, the download result, the leaderboard control on the
// menu and the leaderboard screen. The panels lie over every screen.
#include <memory>

#include "game/art/sprite_names.h"
#include "game/online/api_manager.h"
#include "game/online/apple_initializer.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/online/leaderboard_screen.h"
#include "game/online/online_tuning.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/screens.h"
#include "game/scene/ui_build.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/animator.h"
#include "platform/ui/animator_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"

namespace scene::detail {

namespace {

using engine::AnimationClip;
using engine::Prop;

constexpr engine::Color32 kCard{34, 38, 62, 255};
// The plate and its edge for the player's own leaderboard row. They are drawn as two nested
// rounded rectangles, the edge colour on the larger one.
constexpr engine::Color32 kOwnRow{74, 64, 30, 255};
constexpr engine::Color32 kOwnRowEdge{255, 196, 40, 255};
// Gold, silver and bronze for the top three.
constexpr engine::Color32 kMedal[] = {{255, 196, 40, 255}, {200, 206, 222, 255}, {214, 134, 72, 255}};
constexpr engine::Color32 kSaveCard{44, 49, 80, 255};
constexpr engine::Color32 kDeviceBand{70, 78, 120, 255};
constexpr engine::Color32 kCloudBand{90, 140, 255, 255};
// Two of these stand at x = -222 and x = 222 on a card 960 wide. Each is 410 wide, so they leave a
// gap of 34 between them and 53 to each edge of the card. Widening them means moving both centres.
constexpr engine::Vec2 kSaveCardSize{410, 340};
constexpr float kSaveCardY = 60;
// Length of a result clip. Its fade keys sit at 0.2 and at this value minus 0.4, so it has to stay
// above 0.6 for the keys to remain in time order.
constexpr float kResultSeconds = 2.2f;

// The keys whose values the cloud document mirrors.
const std::vector<std::string> kMirroredKeys = {"HighScore", "Chests", "Coins", "JsonInventory"};

// Makes the full-screen dimmed backdrop and returns its object, so that the caller parents the
// card to it and one object shows or hides both.
engine::Object* DimPanel(engine::Object* host, const std::string& name) {
  engine::Image* dim = MakeImage(host, name, {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, palette::kDim);
  dim->raycastTarget = true;  // nothing under it takes a press while it is up
  return &dim->gameObject();
}

// One side of the warning, as a card: a coloured header band, the level large, and the coins and
// chests each beside its icon, so the two saves compare at a glance.
Feedback::SaveColumn BuildSaveColumn(engine::Object* card, const std::string& name, float x, const std::string& header,
                                     const std::string& icon, engine::Color32 band) {
  engine::Object* column = &MakeImage(card, name, {x, kSaveCardY}, kSaveCardSize, kSaveCard, engine::Image::Shape::RoundedRect, 32)
                                ->gameObject();
  // Positions inside the column are measured down from its top edge, which lies at +170 from its
  // centre. The chests line lands at 170 - 300 = -130, and its box of height 56 ends at -158,
  // still above the bottom edge at -170.
  const float top = kSaveCardSize.y / 2;
  engine::Object* head =
      &MakeImage(column, "Band", {0, top - 40}, {kSaveCardSize.x, 80}, band, engine::Image::Shape::RoundedRect, 32)->gameObject();
  MakeSprite(head, "Icon", {-140, 0}, {54, 54}, icon, palette::kIcon);
  Lifted(MakeText(head, "Header", {30, 0}, {280, 56}, header, 36, palette::kIcon, true))->fit = engine::Text::Fit::Rect;
  Feedback::SaveColumn c;
  c.level = MakeText(column, "Level", {0, top - 140}, {370, 64}, "", 48, palette::kAccent, true);
  c.level->fit = engine::Text::Fit::Rect;
  // Builds one amount line and returns only its text, since the icon stays fixed. The icon's right
  // edge is at -150 + 26 = -124 and the text box starts at 30 - 150 = -120, so left-aligned digits
  // begin just beside the icon whatever their count.
  auto line = [&](const char* textName, float y, const char* picture, engine::Color32 tint) {
    MakeSprite(column, std::string(textName) + "Icon", {-150, y}, {52, 52}, picture, tint);
    engine::Text* t = MakeText(column, textName, {30, y}, {300, 56}, "", 38, palette::kText, false, engine::Text::Align::Left);
    t->fit = engine::Text::Fit::Rect;
    return t;
  };
  c.coins = line("Coins", top - 225, sprites::kCoin, palette::kAccent);
  c.chests = line("Chests", top - 300, sprites::kChest, palette::kIcon);
  return c;
}

// Builds the warning and hands its parts to `feedback`. The host carries the animator and stays
// active, while the clips switch only its child "Panel", so the animator is never on the object
// that gets deactivated.
void BuildDownloadWarning(engine::Object* canvas, Feedback* feedback, APIManager* api) {
  engine::Object* host = MakeObject(canvas, "DownloadWarning", {0, 0});
  engine::Object* panel = DimPanel(host, "Panel");
  panel->AddComponent<engine::FocusScope>();
  // The two saves side by side, then taking the cloud's, the answer the warning leads to, and
  // keeping this device's under it, as on the other panels.
  engine::Object* card =
      &MakeImage(panel, "Card", {0, 0}, {960, 1240}, kCard, engine::Image::Shape::RoundedRect, 48)->gameObject();
  MakeSprite(card, "Icon", {0, 500}, {130, 130}, sprites::kIconCloud, kCloudBand);
  MakeText(card, "Title", {0, 390}, {880, 90}, "CLOUD SAVE", 72, palette::kText, true);
  // The message and both columns' values are created empty. Their pointers are stored in
  // `feedback` because the texts depend on the saves being compared.
  feedback->warningMessage = MakeText(card, "Message", {0, 290}, {880, 90}, "", 34, palette::kTextDim);
  feedback->thisDeviceColumn = BuildSaveColumn(card, "ThisDevice", -222, "THIS DEVICE", sprites::kIconHome, kDeviceBand);
  feedback->cloudColumn = BuildSaveColumn(card, "Cloud", 222, "CLOUD", sprites::kIconCloud, kCloudBand);
  engine::Button* take =
      MakeButton(card, "BtnDownloadCloud", {0, -240}, button_style::Role::Primary, palette::kPlay, sprites::kIconCheck, "TAKE");
  feedback->takeCloudControl = &take->gameObject();
  engine::Button* keep = MakeButton(card, "BtnKeepLocal", {0, -430}, button_style::Role::Secondary, palette::kNeutralButton,
                                    sprites::kIconClose, "KEEP");
  // Both answers hide the warning before they call the api. The listeners hold raw pointers, so
  // `api` and `feedback` must live as long as the buttons can be pressed.
  take->AddListener([api, feedback] {
    feedback->HideDownloadWarning();
    api->OnDownloadData();
  });
  keep->AddListener([api, feedback] {
    feedback->HideDownloadWarning();
    api->OnIgnoreData();
  });

  auto ctrl = std::make_shared<engine::AnimatorController>();
  AnimationClip idle{"Progress Download Idle", 0, false};
  idle.Key("Panel", Prop::Active, {{0, 0}});
  AnimationClip in{"Progress Download In", 0.3f, false};
  // Clip paths are object names relative to the host. "Panel" and "Panel/Card" must match the
  // names given above, so renaming either object means renaming it here too.
  in.Key("Panel", Prop::Active, {{0, 1}});
  in.Key("Panel", Prop::Alpha, {{0, 0}, {0.3f, 1}});
  // The card pops in: it grows from 0.8 to 1.05 in 0.2 s, then settles at 1 by the end of the
  // clip.
  in.Key("Panel/Card", Prop::LocalScale, {{0, 0.8f}, {0.2f, 1.05f}, {0.3f, 1}});
  AnimationClip out{"Progress Download Out", 0.2f, false};
  out.Key("Panel", Prop::Alpha, {{0, 1}, {0.2f, 0}});
  // The panel stays active during the fade and is switched off only at 0.2 s, when its alpha has
  // reached 0. Switching it off earlier would cut the fade short.
  out.Key("Panel", Prop::Active, {{0, 1}, {0.2f, 0}});
  // Only the closing state has an exit, back to idle. The opening state has none, so the panel
  // stays up until another state is entered, and no trigger transitions are set here.
  ctrl->State(std::move(idle)).State(std::move(in)).State(std::move(out)).Exit("Progress Download Out", "Progress Download Idle");
  ctrl->defaultState = "Progress Download Idle";
  host->AddComponent<engine::Animator>()->controller = ctrl;
  panel->SetActive(false);
  feedback->downloadWarning = host;
}

// Builds three pills in the same place, one for each outcome, under a single animator. Each
// `trigger` string serves as the pill's object name, its state's name and the trigger that starts
// it, so the three uses have to stay equal.
void BuildDownloadResult(engine::Object* canvas, Feedback* feedback) {
  engine::Object* host = MakeObject(canvas, "DownloadResult", {0, -700});
  struct Shown {
    const char* trigger;
    const char* text;
    engine::Color32 color;
  };
  const Shown shown[] = {{"Success", "Cloud progress taken", palette::kPlay},
                         {"No", "This device is up to date", palette::kTextDim},
                         {"Fail", "The cloud save could not be read", palette::kLoseLine}};
  auto ctrl = std::make_shared<engine::AnimatorController>();
  AnimationClip idle{"Result Idle", 0, false};
  for (const Shown& s : shown) idle.Key(s.trigger, Prop::Active, {{0, 0}});
  ctrl->State(std::move(idle));
  for (const Shown& s : shown) {
    engine::Image* pill = MakeImage(host, s.trigger, {0, 0}, {900, 110}, kCard, engine::Image::Shape::RoundedRect, 55);
    MakeText(&pill->gameObject(), "Text", {0, 0}, {860, 80}, s.text, 44, s.color, true);
    pill->gameObject().SetActive(false);
    AnimationClip clip{s.trigger, kResultSeconds, false};
    // Each clip keys all three pills, its own on and the others off, so a result that interrupts
    // another also removes the earlier pill. The comparison is of pointers, which works because
    // both sides come from the same table.
    for (const Shown& other : shown) clip.Key(other.trigger, Prop::Active, {{0, other.trigger == s.trigger ? 1.f : 0.f}});
    // With 2.2 s in total, the pill fades in until 0.2 s, holds until 1.8 s and is gone at 2.2 s.
    clip.Key(s.trigger, Prop::Alpha, {{0, 0}, {0.2f, 1}, {kResultSeconds - 0.4f, 1}, {kResultSeconds, 0}});
    ctrl->State(std::move(clip)).Exit(s.trigger, "Result Idle");
  }
  // Twelve transitions, from idle and from each result to each result, including itself. A new
  // outcome therefore need not wait for the pill on show to finish.
  for (const char* from : {"Result Idle", "Success", "No", "Fail"})
    for (const Shown& s : shown) ctrl->Transition(from, s.trigger, s.trigger);
  ctrl->defaultState = "Result Idle";
  host->AddComponent<engine::Animator>()->controller = ctrl;
  feedback->downloadConfig = host;
}

// Creates the rows once, with empty texts, and gives the screen component pointers to fill them
// through. The component sits on the host rather than on the panel it is given.
LeaderboardScreen* BuildLeaderboardScreen(engine::Object* canvas, AppleInitializer* apple) {
  engine::Object* host = MakeObject(canvas, "Leaderboard", {0, 0});
  auto* screen = host->AddComponent<LeaderboardScreen>();
  engine::Object* panel = DimPanel(host, "LeaderboardPanel");
  panel->AddComponent<engine::FocusScope>();
  screen->panel = panel;
  engine::Object* card =
      &MakeImage(panel, "Card", {0, 0}, {960, 1500}, kCard, engine::Image::Shape::RoundedRect, 48)->gameObject();
  // The title keeps clear of the close control in the top right corner, as on the coin shop.
  MakeSprite(card, "Icon", {-370, 640}, {100, 100}, sprites::kIconLeaderboard, palette::kAccent);
  MakeText(card, "Title", {-30, 640}, {560, 100}, "BEST LEVELS", 80, palette::kText, true)->fit = engine::Text::Fit::Rect;
  // Row i is centred at 500 - 100 * i, so the fourth row is at 200. Plates are 88 high, which
  // leaves 12 between neighbours. Raising the row count extends the list down towards the Apple
  // control at -620.
  constexpr float kTop = 500, kStep = 100;
  for (int i = 0; i < online_tuning::kLeaderboardRows; ++i) {
    LeaderboardScreen::Line line;
    line.root = MakeObject(card, "Row" + std::to_string(i + 1), {0, kTop - kStep * static_cast<float>(i)});
    // The own row: a solid plate with a gold edge, so it reads at a glance.
    engine::Image* mark = MakeImage(line.root, "Mark", {0, 0}, {880, 88}, kOwnRowEdge, engine::Image::Shape::RoundedRect, 30);
    // The fill is 8 smaller than the mark in both directions, so 4 units of the edge colour show
    // all round. Being its child, it appears and disappears with the mark.
    MakeImage(&mark->gameObject(), "Fill", {0, 0}, {872, 80}, kOwnRow, engine::Image::Shape::RoundedRect, 26)->raycastTarget =
        false;
    line.mark = &mark->gameObject();
    line.rank = MakeText(line.root, "Rank", {-370, 0}, {100, 70}, "", 48, palette::kAccent, true);
    line.rank->fit = engine::Text::Fit::Rect;
    const int place = i + 1;
    // This limit must not exceed the number of entries in `kMedal`, which is indexed by the row.
    // Rows from the fourth on get no medal, and their `line.medal` keeps its default.
    if (place <= 3) {
      engine::Image* medal =
          MakeImage(line.root, "Medal", {-370, 0}, {70, 70}, kMedal[i], engine::Image::Shape::Circle);
      medal->raycastTarget = false;
      MakeText(&medal->gameObject(), "Place", {0, 0}, {50, 50}, std::to_string(place), 40, palette::kHudBar, true)->fit =
          engine::Text::Fit::Rect;
      line.medal = &medal->gameObject();
      // The medal shares its position with the rank text, so it starts hidden, and a row should
      // show one or the other.
      medal->gameObject().SetActive(false);
    }
    line.name = MakeText(line.root, "Name", {-60, 0}, {480, 70}, "", 48, palette::kText, false, engine::Text::Align::Left);
    line.score = MakeText(line.root, "Score", {330, 0}, {180, 70}, "", 48, palette::kText, true, engine::Text::Align::Right);
    line.score->fit = engine::Text::Fit::Rect;
    // The line is copied, so this comes after its pointers are set. Rows are added from the top
    // down: `lines[0]` is first place.
    screen->lines.push_back(line);
  }
  screen->status = MakeText(card, "Status", {0, 0}, {860, 70}, "", 44, palette::kTextDim);
  engine::Button* close =
      MakeButton(card, "BtnLeaderboardClose", {380, 640}, button_style::Role::Icon, palette::kNeutralButton, sprites::kIconClose);
  close->AddListener([screen] { screen->Close(); });
  // Shown where the platform offers Apple sign-in; on this desktop the press changes nothing.
  engine::Button* appleBtn =
      MakeButton(card, "BtnAppleSignIn", {0, -620}, button_style::Role::Secondary, palette::kHudBar, sprites::kIconLock, "APPLE");
  appleBtn->AddListener([apple] { apple->LoginWithApple(); });
  screen->appleControl = &appleBtn->gameObject();
  return screen;
}

}  // namespace

// Connects the online services to the scene. `g.canvas`, `g.menuScreen` and `g.tierFourUnlock`
// must already be set, because they are read here once.
void BuildOnline(GameScene& g, APIManager* api, Feedback* feedback) {
  api->allKeysDownload = kMirroredKeys;
  api->tierFourUnlock = g.tierFourUnlock;
  engine::Object* services = MakeObject(g.canvas, "GameServices", {0, 0});
  auto* gs = services->AddComponent<GameServices>();
  auto* apple = services->AddComponent<AppleInitializer>();
  engine::Text* debug =
      MakeText(services, "DebugLog", {0, -860}, {1040, 60}, "", 28, palette::kTextDim, false, engine::Text::Align::Left);
  gs->debugLog = debug;

  // Parented to the menu screen, so it shows and hides with the menu, whereas the panels below are
  // children of the canvas.
  engine::Button* board = MakeButton(g.menuScreen, "BtnLeaderboard", {430, 860}, button_style::Role::Icon,
                                     palette::kNeutralButton, sprites::kIconLeaderboard);
  // The listener keeps `gs` itself, so it can be added before `gs->leaderboardScreen` is assigned
  // at the end of this function.
  board->AddListener([gs] { gs->OnShowLeaderBoard(); });

  BuildDownloadResult(g.canvas, feedback);
  BuildDownloadWarning(g.canvas, feedback, api);
  gs->leaderboardScreen = BuildLeaderboardScreen(g.canvas, apple);
}

}  // namespace scene::detail
