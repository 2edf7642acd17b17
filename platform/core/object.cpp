/*
 * Keeps the scene tree consistent while objects move, switch on or off and change pose. Activity
 * flows downwards: SetActive and SetParent both end in RefreshActive, which wakes or silences
 * components and then visits the children. World transforms are not cached; a read walks the
 * parent_ links and combines the local values. A pose still owed by a PoseDebt is paid before a
 * position or rotation is used, so settling comes first and the fields second. Edits take stamps
 * from one shared clock, which lets callers notice changes.
 */
#include "platform/core/object.h"

#include <cmath>

#include "platform/core/check.h"
#include "platform/core/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), id_(scene.nextObjectId_++) {}

Object::~Object() = default;

// Owner and hooks are filled in before the scene hears of the component, since OnComponentAttached
// sorts by hooks_ and may run Awake at once.
void Object::Attach(std::unique_ptr<Component> c, unsigned char hooks) {
  c->object_ = this;
  c->hooks_ = hooks;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->OnComponentAttached(ref);
}

void Object::SetActive(bool active) {
  if (!ENGINE_CHECK(!destroyRequested_ || !active, "SetActive(true) on a destroyed object")) return;
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk, as the children's input is then unchanged too. Under an
  // inactive parent, toggling this object's own flag therefore touches no component.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_ || !c.awoken_) continue;
    if (now && c.enabled_ && !c.running_) {
      // running_ flips before the callback, so a nested refresh from inside OnEnable does not
      // enable the component a second time.
      c.running_ = true;
      scene_->hasUnstarted_ |= !c.started_;
      scene_->NoteRunning(c);
      c.OnEnable();
    } else if (!now && c.running_) {
      c.running_ = false;
      scene_->NoteRunning(c);
      c.OnDisable();
    }
    if (!now) scene_->StopCoroutines(c);
  }
  // Reads the member, not `now`, since a callback above may have switched this object again.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Object::SetParent(Object* parent) {
  if (parent == parent_) return;
  // Climbs from the new parent to the root; meeting this object means it would end up below
  // itself. With A > B > C, moving A under C visits C, B, then A and is refused.
  for (Object* p = parent; p; p = p->parent_)
    if (!ENGINE_CHECK(p != this, "SetParent would make a cycle")) return;
  BeforeChange();  // nothing below is owed now, so the counts above need no moving
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& u) { return u.get() == this; });
  if (!ENGINE_CHECK(it != from.end(), "object missing from its parent")) return;
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);
  if (parent_) parent_->TouchChildren();
  parent_ = parent;
  ++parentChanges_;
  Touch();
  auto& to = parent ? parent->children_ : scene_->roots_;
  to.push_back(std::move(self));
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

Object* Object::GetChild(std::size_t index) const {
  if (!ENGINE_CHECK(index < children_.size(), "child index out of range")) return nullptr;
  return children_[index].get();
}

Object* Object::FindChild(const std::string& childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

// Each turn takes the text up to the next slash and steps one level down: "a/b" finds child a,
// then b inside it. A missing part gives null and ends the loop; a trailing slash is ignored.
Object* Object::FindPath(const std::string& path) const {
  const Object* cur = this;
  std::size_t start = 0;
  while (cur && start < path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    cur = cur->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(cur);
}

std::size_t Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Object::SetAsFirstSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& u) { return u.get() == this; });
  // The rotation moves this object to the front and shifts those before it by one: for C, [A, B,
  // C] becomes [C, A, B].
  if (it != list.end()) std::rotate(list.begin(), it, it + 1);
  if (parent_) parent_->TouchChildren();
}

void Object::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& u) { return u.get() == this; });
  if (it != list.end()) std::rotate(it, it + 1, list.end());
  if (parent_) parent_->TouchChildren();
}

std::vector<Object*> Object::ActiveDescendants() const {
  std::vector<Object*> out;
  std::vector<const Object*> stack;
  auto pushChildren = [&](const Object* o) {
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  };
  pushChildren(this);
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_) continue;
    out.push_back(const_cast<Object*>(o));
    pushChildren(o);
  }
  return out;
}

void Object::OwePose(PoseDebt& debt) {
  ENGINE_CHECK(!owedBy_, "a pose owed twice");
  owedBy_ = &debt;
  // Every ancestor counts the debt, so a change high in the tree can tell from owedBelow_ alone
  // whether it must search below.
  for (Object* o = parent_; o; o = o->parent_) ++o->owedBelow_;
}

void Object::Pay() const {
  PoseDebt* debt = owedBy_;
  // Cleared before PayPose, because a write it makes through the setters calls Settle, which would
  // pay again.
  owedBy_ = nullptr;
  for (Object* o = parent_; o; o = o->parent_) --o->owedBelow_;
  debt->PayPose(const_cast<Object&>(*this));
}

void Object::SettleBelow() const {
  // Each payment lowers owedBelow_ on the way up, so the loop stops after the last debt instead of
  // visiting the remaining children.
  for (std::size_t i = 0; i < children_.size() && owedBelow_ != 0; ++i) {
    const Object& c = *children_[i];
    c.Settle();
    if (c.owedBelow_ != 0) c.SettleBelow();
  }
}

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// One level of TransformPoint and of InverseTransformPoint: each walk is made of these, so a walk
// done in another order of visits still gives the same bits.
inline Vec3 Object::FromLocal(Vec3 p) const {
  // Scale, then rotate, then move; z is only moved. With scale 2, no rotation and position 10,
  // local x 3 becomes 16, and ToLocal gives (16 - 10) / 2 = 3.
  Vec2 xy{p.x * localScale_.x, p.y * localScale_.y};
  if (localRotation_ != 0) xy = Rotate(xy, localRotation_);
  return {xy.x + localPosition_.x, xy.y + localPosition_.y, p.z + localPosition_.z};
}

inline Vec3 Object::ToLocal(Vec3 p) const {
  Vec2 xy{p.x - localPosition_.x, p.y - localPosition_.y};
  if (localRotation_ != 0) xy = Rotate(xy, -localRotation_);
  // A zero scale has no inverse, so 1 stands in to avoid dividing by zero.
  const float sx = localScale_.x != 0 ? localScale_.x : 1, sy = localScale_.y != 0 ? localScale_.y : 1;
  return {xy.x / sx, xy.y / sy, p.z - localPosition_.z};
}

Vec3 Object::TransformPoint(Vec3 local) const {
  SettleUp();
  Vec3 p = local;
  for (const Object* o = this; o; o = o->parent_) p = o->FromLocal(p);
  return p;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  Settle();
  return ToLocal(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Object::WorldToLocal::WorldToLocal(const Object& o) : self_(&o) {
  // Settled nearest first, as InverseTransformPoint settles them.
  for (const Object* a = &o; a; a = a->parent_) {
    a->Settle();
    if (n_ == kMaxChain) {
      // Past the limit nothing more is stored, but the walk goes on so that every ancestor is
      // settled.
      deep_ = true;
      continue;
    }
    chain_[n_++] = a;
  }
}

Vec3 Object::WorldToLocal::operator()(Vec3 world) const {
  if (deep_) return self_->InverseTransformPoint(world);
  Vec3 p = world;
  for (int i = n_ - 1; i >= 0; --i) p = chain_[i]->ToLocal(p);
  return p;
}

Vec3 Object::position() const {
  SettleUp();
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Object::SetPosition(Vec3 world) { Store(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world); }

Vec3 Object::MoveTo(Vec3 world) {
  // The ancestors once, nearest first (settled on the way, in SettleUp's order): down them for the
  // local position, back up for the read.
  Settle();
  const Object* chain[kMaxChain];
  int n = 0;
  for (const Object* o = parent_; o; o = o->parent_) {
    if (n == kMaxChain) {
      for (; o; o = o->parent_) o->Settle();
      SetPosition(world);
      return position();
    }
    o->Settle();
    chain[n++] = o;
  }
  Vec3 p = world;
  for (int i = n - 1; i >= 0; --i) p = chain[i]->ToLocal(p);
  Store(localPosition_, p);
  for (int i = 0; i < n; ++i) p = chain[i]->FromLocal(p);
  return p;
}

float Object::rotation() const {
  SettleUp();
  float r = 0;
  // Degrees are summed without wrapping: 270 under a parent at 180 gives 450.
  for (const Object* o = this; o; o = o->parent_) r += o->localRotation_;
  return r;
}

Object::WorldTransform Object::worldTransform() const {
  // The same operations in the same order as the three separate walks, so the same bits; kept in
  // locals so the walk does not go through the returned value's memory.
  SettleUp();
  Vec3 p = localPosition_;
  float r = 0;
  r += localRotation_;
  Vec2 s{1, 1};
  s = {s.x * localScale_.x, s.y * localScale_.y};
  bool destroyPending = destroyRequested_;
  for (const Object* o = parent_; o; o = o->parent_) {
    Vec2 xy{p.x * o->localScale_.x, p.y * o->localScale_.y};
    if (o->localRotation_ != 0) xy = Rotate(xy, o->localRotation_);
    p = {xy.x + o->localPosition_.x, xy.y + o->localPosition_.y, p.z + o->localPosition_.z};
    r += o->localRotation_;
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
    destroyPending |= o->destroyRequested_;
  }
  WorldTransform w;
  w.position = p;
  w.rotation = r;
  w.scale = s;
  w.destroyPending = destroyPending;
  return w;
}

Vec2 Object::lossyScale() const {
  Vec2 s{1, 1};
  for (const Object* o = this; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
  return s;
}

}  // namespace engine
