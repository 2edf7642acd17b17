/*
 * Runs a brick from its first life value to its break. Generation sets the life, the label and the
 * colour steps; each hit by an object tagged "Player" then takes one life and recolours the brick,
 * and at zero Die frees the cell, bursts and destroys the object. Enabled living bricks are listed
 * in the game state's allBricks, and the brick that empties this list by dying triggers the clear
 * feedback. The colour is computed from the life and inicialLife, so both must be set before the
 * steps are.
 */
#include "game/board/brick.h"

#include <algorithm>
#include <string>

#include "game/audio/effects.h"
#include "game/audio/sfx_hit.h"
#include "game/audio/sound_manager.h"
#include "game/board/board_effects.h"
#include "game/board/board_rules.h"
#include "game/board/level_manager.h"
#include "game/online/feedback.h"
#include "game/shared/game_flow_state.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

engine::Color32 ThemeColor() {
  return ThemeConfiguration::Instance ? ThemeConfiguration::Instance->actualColor : engine::Color32{255, 255, 255, 255};
}

// A channel of 255 - step x k in float, truncated toward zero. Steps of restored records can
// push the value outside 0..255; the channel saturates instead of wrapping.
std::uint8_t Channel(float step, int lost) {
  const float v = board_rules::kFullChannel - step * static_cast<float>(lost);
  // The negated test also catches NaN, which must not reach the integer cast.
  if (!(v > 0.f)) return 0;
  if (v >= 255.f) return 255;
  return static_cast<std::uint8_t>(static_cast<int>(v));
}

}  // namespace

engine::Text* Brick::LifeText() const {
  // Every hit shows the life, and a search of the brick's components for its text costs more than
  // the rest of the hit: the one found is kept while it lives, is not being destroyed and stays on this brick.
  if (engine::Text* t = lifeText_.get(); t && !t->destroyed() && Holds(t->gameObject())) return t;
  engine::Text* t = GetComponentInChildren<engine::Text>(true);
  lifeText_.Reset(t);
  return t;
}

// True for the brick's own object or one at any depth below it; the walk goes up the parents and
// ends at the root.
bool Brick::Holds(const engine::Object& obj) const {
  for (const engine::Object* o = &obj; o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

// A brick without an image counts as a triangle, both for its hit sound and for its break effect.
bool Brick::IsSquare() const { return thisImage && thisImage->sprite == board_rules::kSquareSprite; }

void Brick::ShowLife() {
  if (engine::Text* t = LifeText()) t->text = std::to_string(life);
}

void Brick::SetSteps() {
  engine::Color32 c = ThemeColor();
  if (c == engine::Color32{255, 255, 255, 255}) c = board_rules::kWhiteThemeBase;
  if (inicialLife <= 0) {
    // Only a broken record gets here; a zero step keeps the brick white instead of dividing by 0.
    R = G = B = 0;
    return;
  }
  // Each lost life moves a channel one step from 255 towards the theme. With a theme channel of 55
  // and an initial life of 10 the step is 20, so at life 7 the channel is 255 - 60 = 195, and at
  // life 0 it would reach 55.
  const float n = static_cast<float>(inicialLife);
  R = (board_rules::kFullChannel - static_cast<float>(c.r)) / n;
  G = (board_rules::kFullChannel - static_cast<float>(c.g)) / n;
  B = (board_rules::kFullChannel - static_cast<float>(c.b)) / n;
}

engine::Color32 Brick::ChangeColor() const {
  const int lost = inicialLife - life;
  return {Channel(R, lost), Channel(G, lost), Channel(B, lost), 255};
}

void Brick::GenerateLevel() {
  const int level = LevelManager::Instance ? LevelManager::Instance->Level : 1;
  const int d = engine::Random::Range(0, board_rules::kDoubleLifeDraws);
  // At level 7 a draw of 0 gives life 14, and 1 or 2 gives 7.
  life = inicialLife = d == 0 ? 2 * level : level;
  GenerateLevelSaved();
}

// Expects life and inicialLife to be set already. SetSteps has to run before ChangeColor, which
// reads R, G and B.
void Brick::GenerateLevelSaved() {
  if (!thisImage) thisImage = GetComponentInChildren<engine::Image>(true);
  ShowLife();
  SetSteps();
  if (thisImage) thisImage->color = ChangeColor();
}

void Brick::Register() {
  GameFlowState* gm = GameFlowState::Instance;
  if (!gm) return;
  auto& list = gm->allBricks;
  // The search keeps a brick from being listed twice, so enabling it again is harmless.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Brick::Unregister() {
  GameFlowState* gm = GameFlowState::Instance;
  if (!gm) return;
  std::erase(gm->allBricks, this);
}

void Brick::OnEnable() {
  thisImage = GetComponentInChildren<engine::Image>(true);
  // A brick that has died stays off the list even if it is enabled again before it is destroyed,
  // since an entry would keep the board from counting as cleared.
  if (!dead_) Register();
}

void Brick::OnDisable() { Unregister(); }

void Brick::OnDestroy() { Unregister(); }

void Brick::OnCollisionEnter(const engine::Collision& collision) {
  if (dead_ || !collision.other || collision.other->tag != "Player") return;
  // Called before the life drops, because the timbre is chosen from the life the brick had when
  // hit.
  SFX_Hit::Hit(effects::HitTimbreFor(!IsSquare(), life));
  life -= 1;
  // Saved before the recolouring below, so that Die can tint the burst with the colour seen up to
  // this hit.
  if (thisImage) shownColor_ = thisImage->color;
  // Compared after the decrement: a life of 12 over an initial 10 drops to 11 and takes the
  // over-life colour, and the next hit, to 10, shows full channels.
  if (thisImage) thisImage->color = life > inicialLife ? board_rules::kOverLifeColor : ChangeColor();
  static const std::string hitState = board_rules::kBrickHitState;  // not built again on every hit
  if (hitFeedback) hitFeedback->Play(hitState);
  if (life <= 0) Die();
  // Also runs after Die, so it relies on the brick outliving the Destroy call made there.
  ShowLife();
}

void Brick::OnTriggerEnter(engine::Object& other) {
  if (other.tag == "LoseConditional") engine::Log::Info("You Lose");
}

void Brick::Die() {
  // Set first, so a further collision before the object is gone neither takes life nor breaks the
  // brick twice.
  dead_ = true;
  engine::Log::Info("Die");
  SoundManager::PlayEffect(effects::kBreak);
  engine::Object& self = gameObject();
  if (engine::Object* cell = self.parent()) cell->tag = "Empty";

  GameFlowState* gm = GameFlowState::Instance;
  engine::Object* layer = BoardEffectLayer();
  // Every piece of the burst takes the colour the brick showed as it was hit.
  const engine::Color32 color = shownColor_;
  auto tint = [color](engine::Object* fx) {
    for (engine::Image* img : fx->GetComponentsInChildren<engine::Image>(true)) img->color = color;
  };
  engine::Object* effect = nullptr;
  if (IsSquare()) {
    engine::Log::Info("Square");
    if (ENGINE_CHECK(destroyObj != nullptr, "square brick without its break effect")) {
      effect = scene().Instantiate(*destroyObj, layer, self.position(), 0);
      tint(effect);
      if (auto* anim = effect->GetComponent<engine::Animator>()) anim->Play("Square");
    }
  } else {
    engine::Log::Info("Triangle");
    if (ENGINE_CHECK(destroyObjTrign != nullptr, "triangle brick without its break effect")) {
      effect = scene().Instantiate(*destroyObjTrign, layer, self.position(), 0);
      engine::Object* first = effect->childCount() > 0 ? effect->GetChild(0) : nullptr;
      tint(effect);
      // The local rotation is the brick's world rotation less the layer's, so the burst lines up
      // with the triangle even on a turned layer.
      effect->SetLocalRotation(self.rotation() - (layer ? layer->rotation() : 0.f));
      if (first)
        if (auto* anim = first->GetComponent<engine::Animator>()) anim->Play("Triangle");
    }
    engine::Log::Info("Triangle 2");
  }

  // Leaving the list now, rather than in OnDisable or OnDestroy, lets the test below see an empty
  // list when this was the last brick. The later calls find nothing to erase.
  Unregister();
  if (gm && gm->allBricks.empty() && Feedback::Instance && Feedback::Instance->feedBackClear)
    if (auto* anim = Feedback::Instance->feedBackClear->GetComponent<engine::Animator>()) anim->Play("Clear_Feedback");

  // The effect stays null when its template is missing; the brick itself is still destroyed.
  if (effect) scene().Destroy(effect, board_rules::kBreakEffectLife);
  scene().Destroy(&self);
}
