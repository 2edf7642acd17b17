// Every text of the screens laid out with the real fonts, in the 540 x 960 and the 1080 x 1920
// window, lies inside its own box: a label that wraps to a second line ("BEST 110" beside the
// crown), runs past its column (a long name on the leaderboard) or out of its plate shows here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/art/game_pictures.h"
#include "game/board/level_manager.h"
#include "game/collection/select_item.h"
#include "game/online/feedback.h"
#include "game/online/leaderboard_screen.h"
#include "game/persistence/player_saves.h"
#include "game/scene/ball_catalogue.h"
#include "platform/core/object.h"
#include "platform/render/atlas.h"
#include "platform/render/atlas_build.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_tuning.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/text_width.h"
#include "platform/render/ttf_glyph_source.h"
#include "platform/services/game_services/game_services_platform.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measure.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Object;
using engine::Vec2;

// Drives a headless game into one screen state after another and lays each shown text out again to
// compare its vertices with its box. The fixture builds the atlas, glyphs and drawer, then the
// game, which the tests steer by clicks, saved values or direct writes to objects. Find picks a
// subtree by name and ExpectTextsInside checks it through Walk. Walk goes parent first and enters
// inactive objects too, so Find can return a hidden panel; the check itself skips texts that are
// not shown.
void Walk(Object* o, const std::function<void(Object*)>& visit) {
  visit(o);
  for (const auto& c : o->children()) Walk(c.get(), visit);
}

class TextInBox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::string regular = engine::FindFontFile(engine::render_tuning::kDefaultFont, &error);
    const std::string bold = engine::FindFontFile(engine::render_tuning::kDefaultBoldFont, &error);
    ASSERT_FALSE(bold.empty()) << error;
    // No pixels are needed here: the check reads only the positions of the vertices.
    engine::BuildAtlas(atlas, game_art::GamePictures(scene::AuthoredCatalogue()), /*paint=*/false);
    glyphs = engine::TtfGlyphSource::Open(atlas, regular, bold, &error);
    ASSERT_TRUE(glyphs) << error;
    drawer = std::make_unique<engine::SceneDrawer>(atlas, glyphs.get());
    // Groups of an icon and a label are placed by the real font's widths, as in the window.
    engine::InstallTextWidthMeasure(*glyphs);
    PlayerSaves::SetInt("HighScore", 110);
    // The game comes after the width measure, because groups placed by text width while the scene
    // is built would otherwise miss the real font.
    game = std::make_unique<game_test::HeadlessGame>();
  }
  // The measure was made from glyphs, which dies with the fixture, so it is taken out while glyphs
  // is still alive.
  void TearDown() override { engine::SetTextWidthMeasure(nullptr); }

  // Every shown text under `root` lies inside its box at both window sizes, to a pixel.
  void ExpectTextsInside(Object* root) {
    // The pause panel's image stands for the whole screen: its world width is taken as 1080 canvas
    // units and its centre as the origin.
    const engine::Rect screen = game->refs().pausePanel->GetComponent<engine::Image>()->WorldRect();
    const float canvasPerWorld = 1080.f / screen.width();
    int checked = 0;
    Walk(root, [&](Object* o) {
      auto* t = o->GetComponent<engine::Text>();
      if (!t || !o->activeInHierarchy() || t->text.empty() || o->name == "DebugLog") return;
      const engine::Rect w = t->WorldRect();
      const float s = w.width() * canvasPerWorld / t->size.x;  // local units to canvas units
      const Vec2 c = (w.center() - screen.center()) * canvasPerWorld;
      for (const float pixels : {0.5f, 1.f}) {  // window pixels per canvas unit
        const float k = pixels * s;
        // The negative k flips the y axis, since canvas y grows upwards and window y downwards.
        // The translation puts the centre of the box at its place on screen.
        const engine::Affine2 m{k, 0, 0, -k, pixels * c.x, -pixels * c.y};
        engine::DrawList out;
        drawer->AppendText(*t, m, 1.f, out);
        const float halfW = k * t->size.x / 2, halfH = k * t->size.y / 2;
        for (const engine::RenderVertex& v : out.vertices()) {
          // Taking the translation off again leaves the vertex relative to the centre of the box.
          // A box 200 units wide at scale 1 has halfW 50 in the small window, so x may run from
          // -51 to 51.
          const float x = v.x - pixels * c.x, y = v.y + pixels * c.y;
          if (x < -halfW - 1 || x > halfW + 1 || y < -halfH - 1 || y > halfH + 1) {
            ADD_FAILURE() << o->name << " \"" << t->text << "\" leaves its box at " << pixels * 1080 << " px wide";
            // The first vertex outside ends the work on this text, so a text is reported once and
            // not for each vertex or for the second window.
            return;
          }
        }
      }
      ++checked;
    });
    // Without this a hidden or empty subtree would pass with nothing looked at.
    EXPECT_GT(checked, 0) << root->name;
  }

  // Gives the first match in parent-first order, so of several objects with one name the earliest
  // wins. A missing name is recorded as a failure and null is returned.
  Object* Find(const std::string& name) {
    Object* found = nullptr;
    Walk(game->refs().canvas, [&](Object* o) {
      if (!found && o->name == name) found = o;
    });
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Members are destroyed in reverse order: the game goes first, then the drawer, then the glyphs
  // and the atlas it was built from. Keep this order of declaration.
  engine::Atlas atlas;
  std::unique_ptr<engine::TtfGlyphSource> glyphs;
  std::unique_ptr<engine::SceneDrawer> drawer;
  std::unique_ptr<game_test::HeadlessGame> game;
};

TEST_F(TextInBox, MenuGameAndPausePanelWithAThreeDigitBest) {
  game->Frames(2);
  {
    // The braces end each trace with its block, so a failure carries the label of its own screen
    // only.
    SCOPED_TRACE("menu");
    ExpectTextsInside(Find("MenuScreen"));
  }
  // Written before the game is entered, because a new game takes its level from the checkpoint;
  // 109 gives the top bar three digits.
  PlayerSaves::SetInt("CheckPoint", 109);
  ASSERT_TRUE(game->EnterGame());
  game->Seconds(1.f);
  {
    SCOPED_TRACE("top bar");
    ExpectTextsInside(game->refs().hud);
  }
  {
    SCOPED_TRACE("coin count");
    // Ten digits, close to the 2147483647 that a 32-bit int can hold.
    PlayerSaves::SetInt("Coins", 2000000000);
    Object* count = Find("CoinCount");
    count->SetActive(false);  // read again as it shows
    count->SetActive(true);
    game->Frames(2);
    ExpectTextsInside(count);
  }
  ASSERT_TRUE(game->Click("BtnPause"));
  {
    SCOPED_TRACE("pause panel");
    ExpectTextsInside(game->refs().pausePanel);
  }
}

TEST_F(TextInBox, TheGameOverAndTheOfferWithTheWidestNumbers) {
  PlayerSaves::SetInt("CheckPoint", 9999);
  ASSERT_TRUE(game->EnterGame());
  Object* offer = Find("AdPanel");
  offer->SetActive(true);
  // The offer is shown by hand, without playing up to it; the second that follows lets its
  // animation run before the texts are measured.
  offer->GetComponent<engine::Animator>()->Play("AD In");
  game->Seconds(1.f);
  {
    SCOPED_TRACE("revival offer");
    ExpectTextsInside(offer);
  }
  offer->SetActive(false);
  Object* host = Find("GameOverScreen");
  host->GetComponent<engine::Animator>()->Play("Game Over In");
  game->Seconds(1.5f);
  Object* over = host->FindChild("Panel");
  // The numbers are written over the labels once the screen's animation has had its time, so no
  // such result has to be played for.
  for (const char* name : {"LevelReached", "HighScore_Txt"}) Find(name)->GetComponent<engine::Text>()->text = "9999";
  Find("Coins")->FindChild("Text")->GetComponent<engine::Text>()->text = "99999";
  // Inactive texts are skipped by the check, so the new-best mark must be on to be measured.
  over->FindChild("NewBest")->SetActive(true);
  game->Frames(2);
  SCOPED_TRACE("game over with a new best");
  ExpectTextsInside(over);
}

TEST_F(TextInBox, StoreShopChestRevealAndDuplicateCard) {
  ASSERT_TRUE(game->EnterStore());
  {
    SCOPED_TRACE("store");
    ExpectTextsInside(Find("StoreScreen"));
  }
  ASSERT_TRUE(game->Click("BtnShop"));
  game->Seconds(1.f);
  {
    SCOPED_TRACE("coin shop");
    ExpectTextsInside(Find("CoinShop"));
  }
  ASSERT_TRUE(game->Click("BtnShopClose"));
  PlayerSaves::SetInt("Chests", 1);
  ASSERT_TRUE(game->Click("BtnChest"));
  game->Seconds(2.3f);
  // The widest a name, a pay-out and a total get.
  Find("Name")->GetComponent<engine::Text>()->text = "STRAWBERRY SWIRL";
  Object* dup = Find("Duplicate");
  // Shown by hand, so the card is measured whatever the chest has drawn.
  dup->SetActive(true);
  dup->FindChild("Paid")->GetComponent<engine::Text>()->text = "79";
  game->Frames(2);
  SCOPED_TRACE("chest reveal");
  ExpectTextsInside(Find("ChestOpening"));
}

TEST_F(TextInBox, KindCopiesTheEvolvePanelAndTheCloudWarningAtTheirWidest) {
  ASSERT_TRUE(game->EnterStore());
  SelectItem* select = game->refs().selectItem;
  // Every kind owned with the most copies a count shows; the longest name evolving.
  for (int tier = 1; tier <= 3; ++tier)
    for (const TypeBallRef& e : *select->inventory.TierList(tier)) {
      // The entries of the inventory are changed in place, which saves buying and merging copies
      // to reach these counts.
      e->levelChoosed = 1;
      e->amount = select->amountItemNecessary;
    }
  select->inventory.tier = 3;
  select->inventory.skin = 3;
  game->Frames(2);
  {
    SCOPED_TRACE("store with copies");
    ExpectTextsInside(Find("Kinds"));
  }
  select->CraftObject->Play("Evolve Panel In");
  game->Seconds(1.f);
  {
    SCOPED_TRACE("evolve panel");
    ExpectTextsInside(Find("EvolvePanel"));
  }
  // Leaves the evolve animation before the next panel is opened over the same store.
  select->CraftObject->Play("Idle");
  // Both saves at the widest a level, coins and chests get; then a cloud save the game cannot read.
  Feedback::Instance->ActiveDownloadWarning({SaveSummary{9999, 2000000000, 99999}, SaveSummary{9999, 2000000000, 99999}});
  game->Seconds(1.f);
  {
    SCOPED_TRACE("cloud warning");
    ExpectTextsInside(Find("DownloadWarning"));
  }
  // An empty second summary stands for the cloud save that cannot be read, which has texts of its
  // own to fit.
  Feedback::Instance->ActiveDownloadWarning({SaveSummary{9999, 2000000000, 99999}, std::nullopt});
  game->Seconds(1.f);
  SCOPED_TRACE("cloud warning, unreadable");
  ExpectTextsInside(Find("DownloadWarning"));
}

TEST_F(TextInBox, TheLeaderboardCutsALongName) {
  engine::LeaderboardView view;
  view.loaded = true;
  for (int i = 0; i < 10; ++i)
    view.rows.push_back({"p" + std::to_string(i), i == 1 ? "Bartholomew_the_Magnificent_of_Brickshire" : "player", 9999 - i});
  auto* screen = Find("Leaderboard")->GetComponent<LeaderboardScreen>();
  // The view is handed to the screen directly, so no service has to answer; "p5" is the id of one
  // of the ten rows.
  screen->Show(view, "p5");
  game->Frames(1);
  // Both checks are needed: this one shows that the name was shortened, the box check below that
  // it was shortened enough.
  EXPECT_NE(screen->lines[1].name->text, view.rows[1].name) << "the long name is cut";
  SCOPED_TRACE("leaderboard");
  ExpectTextsInside(screen->panel);
}

}  // namespace
