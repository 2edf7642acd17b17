// Object: a node of the scene tree with a name, a tag, a layer, an active flag, a local
// transform (position in the parent's units, rotation in degrees about z, scale), ordered
// children and components. Objects are owned by their parent (roots by the scene).
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/bits.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

/// Something that owes an object its pose: the physics keeps a moving body's pose to itself until
/// the object's transform is read, or something at or above it changes.
class PoseDebt {
 public:
  /// Writes the pose; the object has already forgotten the debt.
  virtual void PayPose(Object& obj) = 0;

 protected:
  ~PoseDebt() = default;
};

class Object {
 public:
  Object(Scene& scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;   ///< free text; children are found by it
  std::string tag;    ///< game-defined category ("Player", "StopPlaying", ...)
  int layer = 0;      ///< 0..31, read by ray-cast masks and collision filters
  float alpha = 1.f;  ///< group opacity in [0,1], multiplies down the tree when drawing

  Scene& scene() const { return *scene_; }
  std::uint64_t id() const { return id_; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyRequested_; }

  // Hierarchy.
  Object* parent() const { return parent_; }
  /// Moves the object under `parent` (null: to the scene root), keeping its local transform.
  void SetParent(Object* parent);
  /// Grows with every SetParent of any object: equal counts mean no object changed parent between.
  static std::uint64_t parentChanges() { return parentChanges_; }
  /// Grows with every object marked for destruction: while it and parentChanges() stay the same, no
  /// object's destroyed() or that of its ancestors has changed.
  static std::uint64_t destroyRequests() { return destroyRequests_; }
  /// The clock every object's stamps are taken from: while it stands still, no object anywhere
  /// was made, changed its transform, parent, children or destroy flag.
  static std::uint64_t clock() { return clock_; }
  std::size_t childCount() const { return children_.size(); }
  /// Child by index; null (and a misuse error) out of range.
  Object* GetChild(std::size_t index) const;
  /// First direct child with that name, or null.
  Object* FindChild(const std::string& childName) const;
  /// Object along a '/'-separated path of child names below this one ("" is this object).
  Object* FindPath(const std::string& path) const;
  std::size_t siblingIndex() const;
  void SetAsFirstSibling();
  void SetAsLastSibling();
  /// Active objects below this one (not this one), depth first, parents before children.
  std::vector<Object*> ActiveDescendants() const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

  // Transform.
  Vec3 localPosition() const {
    Settle();
    return localPosition_;
  }
  void SetLocalPosition(Vec3 p) { Store(localPosition_, p); }
  float localRotation() const {
    Settle();
    return localRotation_;
  }
  void SetLocalRotation(float degrees) { Store(localRotation_, degrees); }
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { Store(localScale_, s); }
  Vec3 position() const;         ///< world position
  void SetPosition(Vec3 world);  ///< sets the local position that gives this world position
  /// SetPosition(world), then position(), in one walk up the tree (the same bits as the two).
  Vec3 MoveTo(Vec3 world);
  float rotation() const;   ///< world rotation in degrees
  Vec2 lossyScale() const;  ///< world scale (product of local scales)
  /// position(), rotation() and lossyScale() in one walk up the tree (the same values), and
  /// whether a destroy is pending on this object or one above it.
  struct WorldTransform {
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    bool destroyPending = false;
  };
  WorldTransform worldTransform() const;
  /// Grows whenever worldTransform() may have changed: the newest change stamp of this object and
  /// its ancestors (local transform, parent, destroy). Equal stamps mean an equal world transform,
  /// so a caller can keep one it computed, at the cost of a walk that does no arithmetic.
  /// The stamp of this object's own last change (its ancestors' not included).
  std::uint64_t changeStamp() const {
    Settle();
    return changed_;
  }
  /// The stamp of the newest change among the direct children: one added, removed or reordered,
  /// or one's local transform, parent or destroy flag changed. Equal stamps mean the children are
  /// the same objects, in the same order, with the same local transforms (whatever a pose owed
  /// below still holds back: see owedBelow()).
  std::uint64_t childrenStamp() const { return childrenChanged_; }
  /// Objects strictly below this one that are owed a pose.
  std::uint32_t owedBelow() const { return owedBelow_; }
  std::uint64_t transformStamp() const {
    SettleUp();
    std::uint64_t s = changed_;
    for (const Object* o = parent_; o; o = o->parent_) s = o->changed_ > s ? o->changed_ : s;
    return s;
  }
  Vec3 TransformPoint(Vec3 local) const;  ///< this object's local space to world
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Ancestor chains gathered on the stack (MoveTo, WorldToLocal) hold this many; a deeper tree
  /// takes the slower walk of its own.
  static constexpr int kMaxChain = 32;
  /// InverseTransformPoint for many points, the object and its ancestors settled and gathered
  /// once (the same bits). Valid while nothing at or above the object changes.
  class WorldToLocal {
   public:
    explicit WorldToLocal(const Object& o);
    Vec3 operator()(Vec3 world) const;

   private:
    const Object* self_;
    const Object* chain_[kMaxChain];  ///< self_ and its ancestors, nearest first
    int n_ = 0;
    bool deep_ = false;  ///< a deeper tree than the chain holds: each point walks on its own
  };

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), Component::HooksOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// This object's component, or the first one found below it depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// `debt` owes this object its pose until it is paid: every read of the transform (this object's,
  /// or a descendant's world one) and every change at or above it pays it first, so nobody sees the
  /// difference. The payer keeps no ancestor or descendant of an owed object owed too.
  void OwePose(PoseDebt& debt);
  bool poseOwed() const { return owedBy_ != nullptr; }
  /// Pays the debt on this object now, if there is one.
  void Settle() const {
    if (owedBy_) Pay();
  }

  /// A token that expires when the object is destroyed (for weak references).
  std::weak_ptr<void> life() const { return life_; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c, unsigned char hooks);
  void RefreshActive(bool parentActive);
  Vec3 FromLocal(Vec3 p) const;  ///< a point in this object's local space to its parent's
  Vec3 ToLocal(Vec3 p) const;    ///< a point in the parent's space to this object's local space
  /// Marks a change of what worldTransform() reads. One clock for every object of every scene
  /// (objects live on the main thread only), so a newer change always has a larger stamp.
  void Touch() {
    changed_ = ++clock_;
    if (parent_) parent_->childrenChanged_ = changed_;
  }
  /// Marks a change of the children list itself (one gone or moved among its siblings).
  void TouchChildren() { childrenChanged_ = ++clock_; }
  // Layout code sets the same local transform every frame: only a change of bits is a change
  // (SameBits: so +0 to -0 is one, and a NaN set again is none).
  void Pay() const;
  void SettleUp() const {
    for (const Object* o = this; o; o = o->parent_) o->Settle();
  }
  /// Pays every debt below this object (descendants were posed against its transform as it is).
  void SettleBelow() const;
  /// Before a change of this object's transform, parent or destroy flag.
  void BeforeChange() const {
    Settle();
    if (owedBelow_ != 0) SettleBelow();
  }
  void Store(float& field, float value) {
    Settle();
    if (!SameBits(field, value)) Change();
    field = value;
  }
  void Store(Vec2& field, Vec2 value) {
    Settle();
    if (!SameBits(field.x, value.x) || !SameBits(field.y, value.y)) Change();
    field = value;
  }
  void Store(Vec3& field, Vec3 value) {
    Settle();
    if (!SameBits(field.x, value.x) || !SameBits(field.y, value.y) || !SameBits(field.z, value.z)) Change();
    field = value;
  }
  void Change() {
    if (owedBelow_ != 0) SettleBelow();
    Touch();
  }
  static inline std::uint64_t clock_ = 0;
  static inline std::uint64_t parentChanges_ = 0;
  static inline std::uint64_t destroyRequests_ = 0;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  std::uint64_t id_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  std::uint64_t changed_ = ++clock_;
  std::uint64_t childrenChanged_ = changed_;
  mutable PoseDebt* owedBy_ = nullptr;
  mutable std::uint32_t owedBelow_ = 0;  ///< owed objects strictly below this one
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
