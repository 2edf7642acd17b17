// Private to the physics library: the Box2D world, the ball path's state, and the records that
// tie bodies and fixtures to objects and components. Nothing outside platform/physics includes
// this header.
#pragma once
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/ball_path.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"

namespace engine::detail {

struct ColliderSlot;

/// What a ball-path body's step reads of its one collider, kept on its record while the path's
/// choice holds (anything that changes them makes the choice again): the fixture and its shape
/// lie elsewhere in memory, and a step over thousands of balls waited on them.
struct BallShape {
  /// null: the body has no shape. Always one of the record's own: a collider that leaves the body
  /// takes it along.
  const ColliderSlot* slot = nullptr;
  b2Vec2 centre{0, 0};                 ///< the circle's, in the body's frame
  float radius = 0;
  float restitution = 0, restitutionThreshold = 0;
  std::int16_t layer = -1;  ///< FilterLayer of the collider's
};

/// An object's world pose as last exchanged with its body (z rides along, physics ignores it).
struct Pose {
  float x = 0, y = 0, z = 0, rotation = 0;  ///< world units, degrees
};

/// lossyScale of the object (same products in the same order) and whether a destroy is pending on
/// it or an ancestor.
struct Lineage {
  Vec2 scale{1, 1};
  bool destroyed = false;
};

class WorldImpl;

/// A moving body's record owes its object the pose while nothing reads it: the write-back of a
/// fixed step is made when the object is read or changed, or at the end of the frame at the latest.
struct BodyRecord final : PoseDebt {
  void PayPose(Object& obj) override;
  WorldImpl* owner = nullptr;
  b2Body* body = nullptr;
  Object* object = nullptr;          ///< the object the body follows and moves
  Rigidbody2D* rigidbody = nullptr;  ///< null: the internal static body of a collider's object
  std::size_t index = 0;             ///< place in WorldImpl::bodies
  std::vector<ColliderSlot*> slots;  ///< colliders attached to this body
  Pose last;                         ///< the object's pose when the body last took or wrote it
  b2Vec2 syncedPosition{0, 0};       ///< body transform before the step, to see if it moved
  float syncedAngle = 0;
  /// The Rigidbody2D is active and enabled (internal static bodies always are). Box2D's own flag
  /// is off besides while the body flies on the ball path.
  bool enabled = true;
  bool onBallPath = false;
  // The ball path's choice as last made for this body (see WorldImpl::ChooseBallPath): the layers
  // of its colliders while it moves, whether Box2D steps it, and whether it waits to be looked at.
  std::uint32_t movingLayers = 0;
  bool movingUnlayered = false;
  bool box2DMover = false;
  bool choiceListed = false;
  BallTouches touches;  ///< ball path: what it touched when its last step ended
  BallShape ball;       ///< ball path: its collider, as the step reads it
  /// The ball path moves its bodies without telling Box2D, whose SetTransform works out the
  /// rotation's sine and cosine every time: while `ahead`, the body's origin is `flown`, and Box2D's
  /// body still stands where it was last put. Its rotation never changes on the path.
  b2Vec2 flown{0, 0};
  bool ahead = false;
  b2Vec2 position() const { return ahead ? flown : body->GetPosition(); }
  b2Transform transform() const {
    b2Transform xf = body->GetTransform();
    if (ahead) xf.p = flown;
    return xf;
  }
  /// Box2D's body to where the ball path flew it: before anything of Box2D's uses its pose (making
  /// proxies, mass, fixtures, a type), with the very call the path would have made after each step.
  void GiveBox2DPose() {
    if (!ahead) return;
    ahead = false;
    body->SetTransform(flown, body->GetAngle());
  }
  Lineage lineage;      ///< its object's, as of the Sync numbered below
  std::uint64_t lineageSync = 0;
  /// Its object's world transform, kept while the object's transform stamp stays `worldStamp`.
  Object::WorldTransform world;
  std::uint64_t worldStamp = 0;
  // The write-back owed to the object: whether the body moved or turned in the steps since.
  bool owed = false, owedMoved = false, owedTurned = false;
  bool listed = false;  ///< in WorldImpl::owed_, at `owedAt`
  std::size_t owedAt = 0;
  /// Whether its write-back may wait, as found while no object changed parent and no body came:
  /// not when a body's object is above or below it, whose pose depends on the order of the writes.
  bool deferrable = false;
  std::uint64_t deferTree = ~std::uint64_t{0}, deferGeneration = 0;
  // Rigidbody2D settings as last given to Box2D.
  BodyType type = BodyType::Static;
  float mass = 0, gravityScale = 0, linearDamping = 0;
  bool fixedRotation = true;
};

/// Everything the fixture is built from; a change rebuilds the shape in place.
struct ShapeKey {
  ShapeDesc desc;
  Vec2 scale{1, 1};       ///< the collider object's lossyScale
  Vec2 relPosition{};     ///< collider object in the body's frame (colliders on children of a body)
  float relRotation = 0;  ///< degrees
  bool operator==(const ShapeKey&) const = default;
};

struct Material {
  bool trigger = false;
  float friction = 0, restitution = 0, restitutionThreshold = 0;
  int layer = 0;
  bool operator==(const Material&) const = default;
};

struct ColliderSlot {
  Collider2D* collider = nullptr;
  std::size_t index = 0;         ///< place in WorldImpl::colliders
  BodyRecord* body = nullptr;    ///< set while the collider is enabled
  b2Fixture* fixture = nullptr;  ///< null while disabled, or when the shape cannot be built
  bool wanted = false;           ///< enabled, active and not being destroyed
  bool reported = false;         ///< a bad shape was logged already
  std::uint32_t serial = 0;      ///< a new one for every fixture made, so a pair is never mistaken
  ShapeKey shape;
  /// The collider object's transform stamp when `shape` was last found right (0: check it in full).
  /// While it holds, the scale and the place in the body's frame are as they were.
  std::uint64_t shapeStamp = 0;
  Material material;
};

struct ContactEvent {
  Ref<Collider2D> a, b;
  b2Vec2 normal{0, 0};  ///< from a to b
  bool sensor = false;
  bool repeat = false;  ///< the pair began earlier in the same fixed step
};

class WorldImpl final : public b2ContactListener, public b2ContactFilter {
 public:
  WorldImpl();
  ~WorldImpl() override;
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // Component hooks.
  void RegisterCollider(Collider2D& c);
  void UnregisterCollider(Collider2D& c);
  void ColliderEnabled(Collider2D& c);
  void ColliderDisabled(Collider2D& c);
  BodyRecord* EnsureBody(Rigidbody2D& rb);
  void RigidbodyEnabled(Rigidbody2D& rb);
  void RigidbodyDisabled(Rigidbody2D& rb);
  /// `reattach`: its colliders move to the next body up the tree (false while tearing down).
  void RemoveRigidbody(Rigidbody2D& rb, bool reattach);
  void ObjectGone(Object& obj);

  // The phases of a step.
  /// Settings, poses and shapes from the components and objects; with `dt` > 0 also the forces.
  void Sync(float dt);
  void WriteBack();
  /// Pays every pose still owed (once a drawn frame: before anything draws it).
  void PayPoses();
  /// The write-back of one body: its object to the body's pose.
  void WritePose(BodyRecord& rec, bool moved, bool turned);
  /// Keeps the first begin-contact of each pair of colliders among those recorded since the last
  /// delivery, in order.
  void DropRepeatedPairs();
  void Deliver();
  /// Puts every body that qualifies on the ball path (out of Box2D) and the rest back in Box2D.
  void ChooseBallPath(bool allowed);
  /// Moves the ball path's bodies over `dt` and records their begin-contacts.
  void StepBalls(float dt);
  /// The nearest hit of the segment p1 -> p2 (as a fraction of it) on a ball-path body's collider
  /// whose object's layer is in `mask`, if nearer than `*fraction`.
  std::size_t ballCount() const { return balls_.size(); }
  /// Whether Box2D has anything to step: with every moving body on the ball path (or switched
  /// off) its step would only walk the static bodies.
  bool Box2DHasMovers() const { return box2DMovers_ > 0; }
  ColliderSlot* RaycastBalls(b2Vec2 p1, b2Vec2 p2, unsigned mask, float* fraction, b2Vec2* normal) const;

  // Box2D callbacks.
  void BeginContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  void SetIgnore(int layerA, int layerB, bool ignore);
  bool Ignored(int layerA, int layerB) const { return (ignore_[layerA] >> layerB) & 1u; }

  static ColliderSlot* SlotOf(b2Fixture* f) { return reinterpret_cast<ColliderSlot*>(f->GetUserData().pointer); }
  static float SafeMass(const Rigidbody2D& rb);

  b2World world{b2Vec2(0, 0)};
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // stable order: deterministic stepping
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  bool delivering = false;
  /// A static shape moved, came, went or changed since the ball path last gathered them.
  bool staticsChanged = true;

 private:
  BodyRecord* EnsureStaticBody(Object& obj);
  BodyRecord* NewRecord(Object& obj, Rigidbody2D* rb, b2BodyType type);
  void DestroyRecord(BodyRecord& rec);
  void Attach(ColliderSlot& slot);
  void Detach(ColliderSlot& slot);
  void CreateFixture(ColliderSlot& slot);
  void DestroyFixture(ColliderSlot& slot);
  void Reconcile(ColliderSlot& slot);
  /// Reconcile(slot) would change nothing (its record's part of this Sync is done). No side effects.
  bool AsGiven(const ColliderSlot& s) const {
    const BodyRecord* own = s.body;
    return s.wanted && own && own->object == &s.collider->gameObject() && own->lineageSync == syncCount_ &&
           !own->lineage.destroyed && MaterialAsGiven(s) && own->worldStamp == s.shapeStamp && s.collider->DescribesAs(s.shape.desc);
  }
  void ApplyMaterial(ColliderSlot& slot, const Material& m);
  void Refilter(ColliderSlot& slot);
  void ApplySettings(BodyRecord& rec, bool destroyPending);
  /// Every body, every step: true when ApplySettings would find nothing to give Box2D (a NaN never
  /// compares equal, so it goes the long way as it always did).
  static bool SettingsAsGiven(const BodyRecord& rec, bool destroyPending) {
    const Rigidbody2D& rb = *rec.rigidbody;
    return (rb.isActiveAndEnabled() && !destroyPending) == rec.enabled && rb.mass == rec.mass && rb.bodyType == rec.type &&
           rb.fixedRotation == rec.fixedRotation && rb.gravityScale == rec.gravityScale && rb.linearDamping == rec.linearDamping;
  }
  void ApplyMass(BodyRecord& rec);
  bool Deferrable(BodyRecord& rec);
  void DropFromOwed(BodyRecord& rec);
  void SetEnabled(BodyRecord& rec, bool enabled);
  /// The ball path gathers only static bodies' shapes: a moving body coming, going or changing
  /// leaves them as they are (a ball made or removed every shot would otherwise regather them).
  void StaticsMayChange(const BodyRecord& rec) {
    if (rec.body->GetType() == b2_staticBody) staticsChanged = true;
  }
  /// Something ChooseBallPath reads has changed (bodies come or gone, the layer matrix), so its
  /// choice must be made again for every body.
  void BallPathMayChange() { ballPathChosen_ = false; }
  /// Something ChooseBallPath reads of this one body has changed (its settings, fixtures or
  /// materials): only it is looked at again, unless that changes what the others are chosen by.
  void BallPathMayChange(BodyRecord& rec) {
    if (!ballPathChosen_ || rec.choiceListed) return;
    rec.choiceListed = true;
    choiceListed_.push_back(&rec);
  }
  /// The choice again for the listed bodies alone, when it is the one the whole walk would make;
  /// false (and nothing of the choice changed) when the walk is needed.
  bool ChooseListed(bool allowed, b2Vec2 gravity);
  /// The layers of the body's colliders while it moves (Box2D's static bodies never meet a ball).
  static void MovingLayersOf(const BodyRecord& rec, std::uint32_t* layers, bool* unlayered);
  void CountMovingLayers(const BodyRecord& rec, int by);
  void SetOnBallPath(BodyRecord& rec, bool on);
  /// Whether a ball with collider `s` meets nothing but static shapes among colliders that move
  /// in the layers `moving` (and, when `unlayered`, in no layer): only such a ball takes the path.
  bool AloneOnPath(const ColliderSlot* s, std::uint32_t moving, bool unlayered) const;
  bool QualifiesForBallPath(const BodyRecord& rec, b2Vec2 gravity) const;
  void GatherStaticShapes();
  /// Whether the ball moved.
  bool StepBall(BodyRecord& rec, float dt);
  void NoteMove(BodyRecord& rec);
  ShapeKey KeyFor(const ColliderSlot& slot, Vec2 scale) const;
  static Material MaterialFor(const Collider2D& c);
  /// Before every step, for every collider: true when MaterialFor would give its material again.
  /// Fields equal to what was given are what MaterialFor would give again: the given values are
  /// never below zero (nor -0), so only the same bits compare equal to them.
  static bool MaterialAsGiven(const ColliderSlot& s) {
    const Collider2D& c = *s.collider;
    const Material& m = s.material;
    return c.isTrigger == m.trigger && c.friction == m.friction && c.restitution == m.restitution &&
           c.restitutionThreshold == m.restitutionThreshold && c.gameObject().layer == m.layer;
  }
  static Object* BodyObjectBesides(const Collider2D& c);

  std::unordered_map<const Object*, BodyRecord*> staticBodies_;  // lookup only, never iterated
  std::vector<ContactEvent> events_;
  struct PairKey {
    const Collider2D* lo;
    const Collider2D* hi;
    std::size_t index;
  };
  std::vector<PairKey> pairScratch_;  // kept between steps so the check allocates nothing
  std::uint32_t ignore_[32] = {};
  std::uint32_t nextSerial_ = 0;
  std::uint64_t syncCount_ = 0;  // Syncs so far (a record's lineage names the one it is from)
  /// Object::clock() as the last pass over the bodies found it and left it (0: it moved meanwhile,
  /// or no pass yet: walk every body).
  std::uint64_t clockSeen_ = 0;
  /// By place in `colliders`: the Sync that found the collider as it was given while at its ball
  /// (its record at hand), so the pass over the colliders need not fetch it again.
  std::vector<std::uint64_t> reconciled_;
  /// By place in `bodies`: the step whose write-back the ball path has already noted.
  std::vector<std::uint64_t> noted_;
  std::uint64_t stepCount_ = 0;
  // The ball path's step, kept between steps so it allocates nothing.
  std::vector<BodyRecord*> balls_;
  /// Records that owed a pose at some point this frame, in order; one that went meanwhile leaves a
  /// null behind (taking it out would cost a search and a shift: quadratic when a scene full of
  /// flying balls goes).
  std::vector<BodyRecord*> owed_;
  /// Grows whenever a body comes, so that Deferrable looks again.
  std::uint64_t bodyGeneration_ = 0;
  std::size_t box2DMovers_ = 0;
  // The last choice holds while nothing it read has changed (and for the same gravity and switch).
  bool ballPathChosen_ = false;
  /// Bodies to look at again while the choice otherwise holds (see BallPathMayChange(rec)); only
  /// read while it holds, so a body gone (which ends it) is never read here.
  std::vector<BodyRecord*> choiceListed_;
  /// Of the moving bodies: how many have a collider in each layer, and how many have one in none.
  int layerMovers_[32] = {};
  int unlayeredMovers_ = 0;
  std::uint32_t movingLayers_ = 0;
  bool movingUnlayered_ = false;
  bool ballPathAllowed_ = false;
  b2Vec2 ballPathGravity_{0, 0};
  StaticShapes statics_;
  std::vector<const StaticShape*> near_;
};

Lineage LineageOf(const Object& obj);
/// LineageOf(obj).destroyed without the scale: the contacts ask it of every side they deliver to.
bool DestroyPending(const Object& obj);
/// The fixture's filter carries its object's layer for ShouldCollide; -1 (outside 0..31) collides
/// with everything.
inline std::int16_t FilterLayer(int layer) { return static_cast<std::int16_t>(layer >= 0 && layer < 32 ? layer : -1); }

/// Builds a shape in the body's frame (world units). False when it is too small or malformed;
/// `why` then says what is wrong with the authored values (null for a merely tiny one).
bool BuildCircle(const ShapeKey& key, b2CircleShape& out, const char** why);
bool BuildPolygon(const ShapeKey& key, b2PolygonShape& out, const char** why);

/// A collider's outline in world units from its object's transform (for disabled colliders).
DebugShape OutlineFromObject(const ShapeDesc& desc, const Object& obj);

/// Does nothing; it lives beside our silent Box2D profile timers, and the world calls it so that
/// every program with a world links them in (see profile_timers.cpp).
void LinkQuietTimers();

}  // namespace engine::detail
