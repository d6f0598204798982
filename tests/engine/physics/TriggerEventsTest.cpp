/*
 * Drives trigger Enter and Exit events through whole frames and checks who hears them, in what
 * order and when. The usual round is to place objects, run Frame(), then compare Take(), which
 * hands over the journal and empties it, with the expected entries. An entry such as
 * "zone.Enter(Bullet)" gives the probe that was called, the event and the name of the other
 * collider's object. Taking the journal before the next frame separates events delivered inside a
 * call from those that a later frame brings. Tests that loop over cases destroy their objects and
 * run a frame at the end of each round, so that no contact or entry carries over.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using enginetest::AddProbe;
using enginetest::FixedMover;
using enginetest::TriggerProbe;

namespace {

using Journal = std::vector<std::string>;

// ZoneAndBullet() supplies a trigger sphere of radius 1 at the origin and a bullet of radius 0.25,
// so the two are in contact while their centres are at most 1.25 apart.
class Triggers : public enginetest::PhysicsFixture {};

TEST_F(Triggers, EnterOnceWhileInsideThenExitOnEveryComponentOfBothObjects) {
  ZoneAndBullet(glm::vec3(3.0f, 0.0f, 0.0f));
  TriggerProbe* zone2 = AddProbe(zone, &journal, "zone2");
  TriggerProbe* quiet = AddProbe(bullet, &journal, "bulletOff");
  quiet->SetEnabled(false);  // disabled behaviours are told too
  // Moves half a unit in each fixed step before the overlaps are tested: after frame 3 the bullet
  // is at 3 - 4 * 0.5 = 1.0 and after frame 8 at 3 - 9 * 0.5 = -1.5.
  bullet->AddComponent<FixedMover>()->step = glm::vec3(-0.5f, 0.0f, 0.0f);

  // The bullet is at 2.5, 2.0, 1.5 (apart), 1.0 .. -1.0 (touching: 1 + 0.25), -1.5 (apart).
  std::vector<Journal> perFrame;
  for (int i = 0; i < 10; ++i) {
    Frame();
    perFrame.push_back(Take());
    if (i == 3) {
      EXPECT_EQ(zone2->lastOther, bulletCollider);
      EXPECT_EQ(quiet->lastOther, zoneCollider);
    }
  }
  for (int i : {0, 1, 2, 4, 5, 6, 7, 9}) EXPECT_TRUE(perFrame[i].empty()) << "frame " << i;
  // The zone registered first, so its probes hear first; within an object, the probes hear in the
  // order they were added.
  EXPECT_EQ(perFrame[3], (Journal{"zone.Enter(Bullet)", "zone2.Enter(Bullet)", "bullet.Enter(Zone)",
                                  "bulletOff.Enter(Zone)"}));
  EXPECT_EQ(perFrame[8], (Journal{"zone.Exit(Bullet)", "zone2.Exit(Bullet)", "bullet.Exit(Zone)",
                                  "bulletOff.Exit(Zone)"}));
  EXPECT_EQ(physics.ContactCount(), 0u);
}

// One row of the event rule: which side is a trigger, which side has a rigidbody, and whether an
// Enter must come.
struct PairRule {
  const char* name;
  bool zoneTrigger;
  bool otherTrigger;
  bool zoneBody;
  bool otherBody;
  bool expectEvents;
};

TEST_F(Triggers, EventsNeedATriggerAndARigidbodyOnEitherSide) {
  const PairRule rules[] = {
      {"trigger and plain, no body", true, false, false, false, false},
      {"trigger and plain with body", true, false, false, true, true},
      {"trigger with body and plain", true, false, true, false, true},
      {"two triggers, one body", true, true, false, true, true},
      {"two plain colliders with bodies", false, false, true, true, false},
  };
  for (const PairRule& r : rules) {
    // A and B stand 1.5 apart with radii of 1 each, so they overlap in every row and only the
    // flags decide the outcome.
    GameObject* a = Object("A", glm::vec3(0.0f));
    Sphere(a, 1.0f, r.zoneTrigger);
    if (r.zoneBody) Kinematic(a);
    AddProbe(a, &journal, "a");
    GameObject* b = Object("B", glm::vec3(1.5f, 0.0f, 0.0f));
    Sphere(b, 1.0f, r.otherTrigger);
    if (r.otherBody) Kinematic(b);
    Frame();
    Journal expected;
    // Only A carries a probe, so a reported contact leaves a single entry.
    if (r.expectEvents) expected = {"a.Enter(B)"};
    EXPECT_EQ(Take(), expected) << r.name;
    Destroy(a);
    Destroy(b);
    // The destroyed pair has to be gone before the next row reuses the same spot; the Take() after
    // it drops anything the removal wrote.
    Frame();
    Take();
  }
}

TEST_F(Triggers, ColliderOnAChildOfABodyTellsTheChildAndTheBodyObjectButNeverPairsWithItsOwnBody) {
  GameObject* zoneObj = Object("Zone", glm::vec3(0.0f));
  Sphere(zoneObj, 1.0f, true);
  AddProbe(zoneObj, &journal, "zone");
  GameObject* player = Object("Player", glm::vec3(5.0f, 0.0f, 0.0f));
  Kinematic(player);
  Sphere(player, 0.5f, true);  // the body's own trigger overlaps its child below
  AddProbe(player, &journal, "player");
  GameObject* feet = Object("Feet", glm::vec3(5.0f, 0.0f, 0.0f), player->transform());
  feet->AddComponent<CapsuleCollider>()->radius = 1.0f;
  AddProbe(feet, &journal, "feet");
  Frame();
  // The player's trigger and the feet overlap here and a rigidbody is present, so only their
  // shared body keeps this quiet.
  EXPECT_TRUE(Take().empty());

  player->transform()->SetPosition(glm::vec3(1.8f, 0.0f, 0.0f));  // feet reach 0.8, the player's sphere 1.3
  Frame();
  // The event names the object that holds the collider, Feet, while the callback goes to both that
  // object and the object with the body.
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Feet)", "feet.Enter(Zone)", "player.Enter(Zone)"}));
  player->transform()->SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));  // now the player sphere too
  Frame();
  // The contact with the feet stays open and is not announced again; the player's own sphere opens
  // a second one.
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Player)", "player.Enter(Zone)"}));
  player->transform()->SetPosition(glm::vec3(9.0f, 0.0f, 0.0f));
  Frame();
  // The player hears two Exits, one for each contact. They come in the order the contacts opened,
  // feet first, although the player's sphere registered before the feet's capsule.
  EXPECT_EQ(Take(), (Journal{"zone.Exit(Feet)", "feet.Exit(Zone)", "player.Exit(Zone)", "zone.Exit(Player)",
                             "player.Exit(Zone)"}));
}

// What a collider's disappearance while inside a trigger delivers, and when.
struct Disappearance {
  const char* name;
  std::function<void(GameObject* zone, GameObject* bullet)> act;
  Journal atOnce;                                                  // delivered inside the call
  Journal afterFrame;                                              // delivered by the next frame
  std::function<void(GameObject* zone, GameObject* bullet)> undo;  // brings the contact back
  Journal reEnter;  // by the frame after undo; a collider that registers again hears after the other
};

TEST_F(Triggers, DisablingDeactivatingOrDestroyingInsideATriggerEndsTheContactForTheLiveParties) {
  // Whether a party hears the Exit depends on its object, not on its collider. Disabling or
  // destroying just the collider leaves the object alive, so both sides hear it; a deactivated or
  // destroyed object hears nothing, and only the other side is told. Disabling and deactivating
  // deliver inside the call, while Destroy delivers with the next frame. After the undo, a zone
  // that registered again stands behind the bullet, which is why the bullet hears Enter first in
  // those rows.
  const Disappearance cases[] = {
      {"bullet collider disabled",
       [](GameObject*, GameObject* b) { b->GetComponent<Collider>()->SetEnabled(false); },
       {"zone.Exit(Bullet)", "bullet.Exit(Zone)"},
       {},
       [](GameObject*, GameObject* b) { b->GetComponent<Collider>()->SetEnabled(true); },
       {"zone.Enter(Bullet)", "bullet.Enter(Zone)"}},
      {"bullet deactivated",
       [](GameObject*, GameObject* b) { b->SetActive(false); },
       {"zone.Exit(Bullet)"},
       {},
       [](GameObject*, GameObject* b) { b->SetActive(true); },
       {"zone.Enter(Bullet)", "bullet.Enter(Zone)"}},
      {"zone collider disabled",
       [](GameObject* z, GameObject*) { z->GetComponent<Collider>()->SetEnabled(false); },
       {"zone.Exit(Bullet)", "bullet.Exit(Zone)"},
       {},
       [](GameObject* z, GameObject*) { z->GetComponent<Collider>()->SetEnabled(true); },
       {"bullet.Enter(Zone)", "zone.Enter(Bullet)"}},
      {"zone deactivated",
       [](GameObject* z, GameObject*) { z->SetActive(false); },
       {"bullet.Exit(Zone)"},
       {},
       [](GameObject* z, GameObject*) { z->SetActive(true); },
       {"bullet.Enter(Zone)", "zone.Enter(Bullet)"}},
      {"bullet destroyed",
       [](GameObject*, GameObject* b) { Destroy(b); },
       {},
       {"zone.Exit(Bullet)"},
       nullptr,
       {}},
      {"zone destroyed",
       [](GameObject* z, GameObject*) { Destroy(z); },
       {},
       {"bullet.Exit(Zone)"},
       nullptr,
       {}},
      {"bullet collider destroyed",
       [](GameObject*, GameObject* b) { Destroy(b->GetComponent<Collider>()); },
       {},
       {"zone.Exit(Bullet)", "bullet.Exit(Zone)"},
       nullptr,
       {}},
  };
  for (const Disappearance& c : cases) {
    ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
    // A case may destroy either object, so the cleanup goes through these refs rather than through
    // raw pointers that could dangle by then.
    Ref<GameObject> zoneRef = zone, bulletRef = bullet;
    Frame();
    // Both Enters must have arrived first; without an open contact, the rows that expect nothing
    // at once would prove nothing.
    ASSERT_EQ(Take().size(), 2u) << c.name;
    c.act(zone, bullet);
    EXPECT_EQ(Take(), c.atOnce) << c.name;
    Frame();
    EXPECT_EQ(Take(), c.afterFrame) << c.name;
    // A further frame shows that an Exit already delivered is not sent a second time.
    Frame();
    EXPECT_TRUE(Take().empty()) << c.name;
    EXPECT_EQ(physics.ContactCount(), 0u) << c.name;
    // The rows that destroy something leave `undo` null, since there is nothing to bring back.
    if (c.undo) {
      c.undo(zone, bullet);
      EXPECT_TRUE(Take().empty()) << c.name;  // the next step finds the overlap again
      Frame();
      EXPECT_EQ(Take(), c.reEnter) << c.name;
    }
    Destroy(zoneRef.Get());
    Destroy(bulletRef.Get());
    Frame();
    Take();
  }
}

// Destroys its target in LateUpdate: after the frame's fixed steps, so the contact ends when
// the destroyed collider's OnDisable runs at the end of the frame.
class LateDestroyer : public Behaviour {
 public:
  Ref<GameObject> target;
  void LateUpdate() override {
    Destroy(target.Get());
    target = nullptr;
  }
};

TEST_F(Triggers, DestroyAfterTheFixedStepsStillEndsTheContactThatFrameWithAReadableOther) {
  ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
  TriggerProbe* zoneProbe = zone->GetComponent<TriggerProbe>();
  bool otherWasReadable = false;
  // The check has to run inside the callback, where the collider is already marked destroyed but
  // its object's name can still be read.
  zoneProbe->onExit = [&](Collider* other) {
    otherWasReadable = other->IsDestroyed() && other->gameObject()->name() == "Bullet";
  };
  Frame();
  Take();
  // Added after the first frame, so the contact is already open when LateUpdate destroys the
  // bullet.
  zone->AddComponent<LateDestroyer>()->target = bullet;
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Exit(Bullet)"}));
  EXPECT_TRUE(otherWasReadable);
  // Only the zone's collider is left: the bullet's was removed within the same frame.
  EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(Triggers, TeleportingOutAndInIsSeenByTheNextStepOnly) {
  ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
  Frame();
  Take();
  bullet->transform()->SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
  // Setting a position delivers nothing by itself; the events wait for the step that compares
  // overlaps.
  EXPECT_TRUE(Take().empty());
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Exit(Bullet)", "bullet.Exit(Zone)"}));
  bullet->transform()->SetPosition(glm::vec3(-0.5f, 0.0f, 0.0f));
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Bullet)", "bullet.Enter(Zone)"}));
  // Out and back between two steps: no step saw it outside.
  bullet->transform()->SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
  bullet->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers, MovePositionAndVelocityApplyBeforeTheStepTestsOverlaps) {
  ZoneAndBullet(glm::vec3(10.0f, 0.0f, 0.0f));
  auto* body = bullet->GetComponent<Rigidbody>();
  // Only requests the move: the transform still reads 10 until the step applies it, and that same
  // step then finds the overlap.
  body->MovePosition(glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(bullet->transform()->position().x, 10.0f);  // moves in the step
  Frame();
  EXPECT_EQ(bullet->transform()->position().x, 0.5f);
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Bullet)", "bullet.Enter(Zone)"}));

  // With isKinematic off, velocity moves the body: from 0.5 to 1.5 and then 2.5 over two frames.
  // The first of these already passes the contact limit of 1.25.
  body->isKinematic = false;
  body->velocity = glm::vec3(60.0f, 0.0f, 0.0f);  // one unit per 1/60 s step
  Frame(2);
  EXPECT_NEAR(bullet->transform()->position().x, 2.5f, 1e-4f);
  EXPECT_EQ(Take(), (Journal{"zone.Exit(Bullet)", "bullet.Exit(Zone)"}));
}

TEST_F(Triggers, BoxSizeAndCenterChangesAtRunTimeAndRotationAboutYAreHonoured) {
  GameObject* building = Object("Building", glm::vec3(0.0f));
  // Here the size is the full side length, so the box reaches x = 1, while the player's sphere
  // begins at 3 - 0.5 = 2.5.
  BoxCollider* box = Box(building, glm::vec3(2.0f), true);
  AddProbe(building, &journal, "building");
  GameObject* player = Object("Player", glm::vec3(3.0f, 0.0f, 0.0f));
  Sphere(player, 0.5f, false);
  Kinematic(player);
  Frame();
  EXPECT_TRUE(Take().empty());

  box->size = glm::vec3(5.2f, 2.0f, 2.0f);  // reaches 2.6, into the player's sphere
  Frame();
  EXPECT_EQ(Take(), (Journal{"building.Enter(Player)"}));
  // Shifts the box to x from -6.6 to -1.4, well clear of the player, without moving its object.
  box->center = glm::vec3(-4.0f, 0.0f, 0.0f);
  Frame();
  EXPECT_EQ(Take(), (Journal{"building.Exit(Player)"}));

  // A long thin box turned a quarter about Y lies along Z.
  box->center = glm::vec3(0.0f);
  // Reaches 5 along X but only 0.5 along Z, so the player at z = 4 with radius 0.5 is outside
  // until the box is turned.
  box->size = glm::vec3(10.0f, 1.0f, 1.0f);
  player->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 4.0f));
  Frame();
  EXPECT_TRUE(Take().empty());
  building->transform()->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
  Frame();
  EXPECT_EQ(Take(), (Journal{"building.Enter(Player)"}));
  // The distance to the box's long axis is 4 * sin(45) = 2.83, more than the half width of 0.5
  // plus the radius of 0.5.
  building->transform()->SetEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));  // the player is 2.8 off its axis
  Frame();
  EXPECT_EQ(Take(), (Journal{"building.Exit(Player)"}));
}

TEST_F(Triggers, IgnoredLayerPairsMakeNoContactsAndEndOpenOnes) {
  ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
  zone->SetLayer(9);
  bullet->SetLayer(8);
  physics.IgnoreLayerCollision(8, 9);
  // The rule holds for the pair in either order: it is set as (8, 9) and read as (9, 8).
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
  Frame();
  EXPECT_TRUE(Take().empty());
  physics.IgnoreLayerCollision(9, 8, false);
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Bullet)", "bullet.Enter(Zone)"}));
  // Ignoring the pair does not end the open contact inside the call; the next step closes it with
  // an ordinary Exit on both sides.
  physics.IgnoreLayerCollision(9, 8);
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Exit(Bullet)", "bullet.Exit(Zone)"}));
  bullet->SetLayer(9);  // the same layer with itself is not ignored
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Bullet)", "bullet.Enter(Zone)"}));

  LogCapture log;
  physics.IgnoreLayerCollision(8, 32);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Layer out of range"));
}

TEST_F(Triggers, EventsOfOneStepComeExitsFirstThenEntersInRegistrationOrder) {
  // Three zones in a row and one bullet sweeping from the first to the last.
  GameObject* zones[3];
  for (int i = 0; i < 3; ++i) {
    // Neighbouring zones are 2 apart with radii of 1 and so just touch, but none of them has a
    // rigidbody, so they raise no events among themselves.
    zones[i] = Object("Z" + std::to_string(i), glm::vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
    Sphere(zones[i], 1.0f, true);
    AddProbe(zones[i], &journal, "z" + std::to_string(i));
  }
  // The outer zones are 2 away, within the radius sum of 1 + 1.1 = 2.1.
  GameObject* b = Object("B", glm::vec3(2.0f, 0.0f, 0.0f));  // touches all three
  Sphere(b, 1.1f, false);
  Kinematic(b);
  Frame();
  EXPECT_EQ(Take(), (Journal{"z0.Enter(B)", "z1.Enter(B)", "z2.Enter(B)"}));
  // One step with two exits and an enter: the exits (in contact order) come first.
  GameObject* c = Object("C", glm::vec3(0.0f, 0.0f, 0.0f));
  Sphere(c, 0.1f, false);
  Kinematic(c);
  // Z2 is now 0.5 away and its contact stays open without an event; Z1 is 2.5 away, past 2.1.
  b->transform()->SetPosition(glm::vec3(4.5f, 0.0f, 0.0f));  // leaves Z0 and Z1
  Frame();
  EXPECT_EQ(Take(), (Journal{"z0.Exit(B)", "z1.Exit(B)", "z0.Enter(C)"}));
}

TEST_F(Triggers, CallbacksMayDestroyDeactivateTeleportOrDisableTheOtherSafely) {
  struct Reaction {
    const char* name;
    // Run by the first zone's probe on Enter, in the middle of delivery, while other callbacks of
    // the same step are still to come.
    std::function<void(Collider* other)> onEnter;
    Journal firstFrame;
    Journal secondFrame;
  };
  // Destroying or deactivating the bullet silences its own probe at once, so even its Enter for
  // the first zone is skipped, and the Exit reaches the zone within the same frame. Moving it away
  // changes nothing in the running step, because the events to deliver were settled by the
  // overlaps found before.
  const Reaction reactions[] = {
      // The second zone's pending Enter is dropped: the bullet was gone before it came.
      {"destroy",
       [](Collider* o) { Destroy(o->gameObject()); },
       {"zone.Enter(Bullet)", "zone.Exit(Bullet)"},
       {}},
      {"deactivate",
       [](Collider* o) { o->gameObject()->SetActive(false); },
       {"zone.Enter(Bullet)", "zone.Exit(Bullet)"},
       {}},
      // The bullet's object is still active: it gets the rest of the Enter, then the Exit.
      {"disable collider",
       [](Collider* o) { o->SetEnabled(false); },
       {"zone.Enter(Bullet)", "bullet.Enter(Zone)", "zone.Exit(Bullet)", "bullet.Exit(Zone)"},
       {}},
      // Still delivered this step (the bullet registered before Zone2, so it hears first); the
      // next step sees it gone.
      {"teleport",
       [](Collider* o) { o->transform()->SetPosition(glm::vec3(50.0f)); },
       {"zone.Enter(Bullet)", "bullet.Enter(Zone)", "bullet.Enter(Zone2)", "zone2.Enter(Bullet)"},
       {"zone.Exit(Bullet)", "bullet.Exit(Zone)", "bullet.Exit(Zone2)", "zone2.Exit(Bullet)"}},
  };
  for (const Reaction& r : reactions) {
    ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
    zone->GetComponent<TriggerProbe>()->onEnter = r.onEnter;
    // At x = 1.0 with radius 1 it also contains the bullet at 0.5, which gives the step a second
    // contact to deliver after the reaction.
    GameObject* zone2 = Object("Zone2", glm::vec3(1.0f, 0.0f, 0.0f));
    Sphere(zone2, 1.0f, true);
    AddProbe(zone2, &journal, "zone2");
    Ref<GameObject> bulletRef = bullet;
    Frame();
    EXPECT_EQ(Take(), r.firstFrame) << r.name;
    Frame();
    EXPECT_EQ(Take(), r.secondFrame) << r.name;
    Frame(2);
    EXPECT_TRUE(Take().empty()) << r.name;
    EXPECT_EQ(physics.ContactCount(), 0u) << r.name;
    Destroy(zone);
    Destroy(zone2);
    // The "destroy" case has already removed the bullet, so it is reached through the ref; both
    // zones are still alive.
    Destroy(bulletRef.Get());
    Frame();
    Take();
  }
}

TEST_F(Triggers, ACallbackThatDestroysItsOwnObjectGetsNoFurtherCallbacks) {
  ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
  // A second probe on the same object, added after the first; it must hear nothing once the first
  // has destroyed their object.
  AddProbe(bullet, &journal, "bullet2");
  bullet->GetComponent<TriggerProbe>()->onEnter = [&](Collider*) { Destroy(bullet); };
  Frame(2);
  // The Exit goes to the zone alone, because the bullet was destroyed during its own Enter.
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Bullet)", "bullet.Enter(Zone)", "zone.Exit(Bullet)"}));
}

class Thrower : public Behaviour {
 public:
  void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
};

TEST_F(Triggers, AnExceptionInACallbackIsLoggedAndTheOthersStillRun) {
  ZoneAndBullet(glm::vec3(0.5f, 0.0f, 0.0f));
  // Added behind the zone's probe, so the throw falls between the zone's entry and the bullet's;
  // the bullet's entry proves that delivery went on.
  zone->AddComponent<Thrower>();
  LogCapture log;
  Frame();
  EXPECT_EQ(Take(), (Journal{"zone.Enter(Bullet)", "bullet.Enter(Zone)"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in OnTriggerEnter of 'Zone': boom"));
}

}  // namespace
