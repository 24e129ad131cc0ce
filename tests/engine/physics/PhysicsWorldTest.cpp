// The simulation on real Bullet: bodies landing and resting, forces, kinematic and frozen bodies, bodies
// and colliders coming and going at run time, shape changes, compound bodies, and the enter callbacks
// (once per contact, on both objects, after the step, survivable whatever a callback does).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"

namespace fs = std::filesystem;
using engine::BoxCollider;
using engine::Collider;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using physics_test::ContactLog;

namespace {

// Runs small scenes through the real simulation and checks where bodies end up and which contact
// callbacks their components received. A test builds its objects, attaches a ContactLog or a
// component that misbehaves, lets time pass, then reads Transform and Rigidbody state back. Bodies
// are set up before the first step, so the starting state is the same in each run. A log belongs
// to its object and goes with it, so components on objects that destroy themselves count into an
// int held by the test.
class PhysicsWorldTest : public physics_test::PhysicsFixture {};

// Both objects carry a log, so the test also shows that one landing gives one enter on either
// side, and that lasting contact and sleep add none.
TEST_F(PhysicsWorldTest, FallingSphereComesToRestOnTopOfStaticBox) {
    GameObject* ground = Ground();
    GameObject* ball = Ball("Ball", {0, 5, 0});
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* ballLog = ball->AddComponent<ContactLog>();

    Advance(1.5);  // about 1 s to fall 4.5 m, then settling
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f) << "resting on the top face, not sunk into it nor floating";
    EXPECT_NEAR(Pos(ball).x, 0.0f, 1e-3f);
    EXPECT_LT(Body(ball)->velocity.magnitude(), 0.05f);

    Advance(3.0);  // long enough to fall asleep: still there, and no second enter while it rests
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    EXPECT_TRUE(Body(ball)->IsSleeping());
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(groundLog->collisions, 1);
    EXPECT_EQ(ballLog->triggers + groundLog->triggers, 0);
}

TEST_F(PhysicsWorldTest, CollisionReportsTheOtherSideImpactSpeedAndContacts) {
    GameObject* ground = Ground();
    GameObject* ball = Ball("Ball", {0, 3.0f, 0});
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    Advance(1.5);

    ASSERT_EQ(ballLog->collisions, 1);
    ASSERT_EQ(groundLog->collisions, 1);
    EXPECT_EQ(ballLog->others, std::vector<std::string>{"Ground"});
    EXPECT_EQ(groundLog->others, std::vector<std::string>{"Ball"});
    EXPECT_FALSE(ballLog->lastHadBody) << "the ground is static";
    EXPECT_TRUE(groundLog->lastHadBody);
    // Dropped from 2.5 m above contact: about sqrt(2·9.81·2.5) = 7 m/s, within a step of it.
    float impact = std::sqrt(2.0f * 9.81f * 2.5f);
    // The relative velocity is the other side's minus the receiver's own: 0 - (-7) = +7 for the
    // ball, -7 - 0 for the ground. Gravity adds about 0.2 m/s in a step, which the tolerance of
    // 0.5 has to cover.
    EXPECT_NEAR(ballLog->lastRelativeVelocity.y, impact, 0.5f) << "the ground comes up at the ball";
    EXPECT_NEAR(groundLog->lastRelativeVelocity.y, -impact, 0.5f);
    ASSERT_FALSE(ballLog->lastContacts.empty());
    const engine::ContactPoint& c = ballLog->lastContacts[0];
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(c.point.y, 0.0f, 0.1f);
    ASSERT_FALSE(groundLog->lastContacts.empty());
    // The same contact is turned round for the other receiver, so in both logs the normal points
    // at the object that is being told.
    EXPECT_NEAR(groundLog->lastContacts[0].normal.y, -1.0f, 1e-3f);
}

// A second enter needs a real exit first. The zone spans z = 4 to 6, and the ball, with its radius
// of 0.5, overlaps it while its centre is between 3.5 and 6.5.
TEST_F(PhysicsWorldTest, BodyEnteringTriggerCallsEachSideOnceAndAgainAfterLeaving) {
    GameObject* zone = Box("Zone", {0, 0, 5}, {2, 2, 2}, true);
    GameObject* ball = Ball("Runner", {0, 0, 0});
    Body(ball)->useGravity = false;
    Body(ball)->velocity = {0, 0, 5};
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* ballLog = ball->AddComponent<ContactLog>();

    Advance(2.0);  // through the zone and out beyond z = 6
    EXPECT_EQ(zoneLog->triggers, 1);
    EXPECT_EQ(ballLog->triggers, 1);
    EXPECT_EQ(zoneLog->others, std::vector<std::string>{"Runner"});
    EXPECT_EQ(ballLog->others, std::vector<std::string>{"Zone"});
    EXPECT_EQ(zoneLog->collisions + ballLog->collisions, 0);
    // Two seconds at 5 m/s take an unhindered ball to about z = 10; any push from the zone would
    // show in this and in the speed below.
    EXPECT_GT(Pos(ball).z, 9.0f) << "a trigger never pushes";
    EXPECT_NEAR(Body(ball)->velocity.z, 5.0f, 1e-3f);

    Body(ball)->velocity = {0, 0, -5};  // back through it
    Advance(2.0);
    EXPECT_EQ(zoneLog->triggers, 2);
    EXPECT_EQ(ballLog->triggers, 2);
}

TEST_F(PhysicsWorldTest, KinematicBodyMovedByCodeEntersStaticTrigger) {
    GameObject* pickup = Box("Pickup", {0, 0, 3}, {1, 1, 1}, true);
    GameObject* hero = Ball("Hero", {0, 0, 0});
    Body(hero)->isKinematic = true;
    auto* pickupLog = pickup->AddComponent<ContactLog>();
    auto* heroLog = hero->AddComponent<ContactLog>();
    // Moves 0.1 m before each step, so the hero overlaps the pickup for many steps in a row
    // (centre from z = 2 to 4) and must still be reported once.
    for (int i = 1; i <= 60; ++i) {
        hero->transform()->SetPosition({0, 0, i * 0.1f});
        Step();
    }
    EXPECT_EQ(pickupLog->triggers, 1);
    EXPECT_EQ(heroLog->triggers, 1);
    // The simulation follows a kinematic body's transform and must not write a different position
    // back.
    EXPECT_FLOAT_EQ(Pos(hero).z, 6.0f);
}

TEST_F(PhysicsWorldTest, TwoBodiesMeetingBothSeeTheOthersBody) {
    GameObject* a = Ball("A", {0, 0, 0});
    GameObject* b = Ball("B", {3, 0, 0});
    Body(a)->useGravity = Body(b)->useGravity = false;
    Body(a)->velocity = {2, 0, 0};
    Body(b)->velocity = {-2, 0, 0};
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    // The surfaces are 2 m apart and close at 4 m/s, so they meet after about 0.5 s.
    Advance(1.0);
    ASSERT_EQ(logA->collisions, 1);
    ASSERT_EQ(logB->collisions, 1);
    EXPECT_TRUE(logA->lastHadBody);
    EXPECT_TRUE(logB->lastHadBody);
    // B's velocity minus A's: -2 - 2 = -4 as A sees it, and the opposite sign for B.
    EXPECT_NEAR(logA->lastRelativeVelocity.x, -4.0f, 0.05f);
    EXPECT_NEAR(logB->lastRelativeVelocity.x, 4.0f, 0.05f);
    EXPECT_NEAR(logA->lastContacts.at(0).normal.x, -1.0f, 1e-3f) << "B pushes A back along -x";
    EXPECT_GT(Pos(b).x - Pos(a).x, 0.99f) << "they do not pass through each other";
}

// The two boxes overlap from the start, but neither has a Rigidbody, and a pair without one gives
// no callbacks even when code moves one of them.
TEST_F(PhysicsWorldTest, StaticTriggerAndStaticColliderNeverReport) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    Advance(0.5);
    crate->transform()->SetPosition({0.5f, 0, 0});  // moved by code, still without a body
    Advance(0.5);
    EXPECT_EQ(zoneLog->triggers + crateLog->triggers + zoneLog->collisions + crateLog->collisions, 0);
}

// The same pair of objects changes from collision to trigger and back. Each kind must be counted
// as a fresh enter, with no leftover from the earlier one.
TEST_F(PhysicsWorldTest, SwitchingToTriggerAtRunTimeLetsTheBodyPass) {
    GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Body(ball)->useGravity = false;
    Body(ball)->velocity = {0, 0, 5};
    auto* wallLog = wall->AddComponent<ContactLog>();
    auto* ballLog = ball->AddComponent<ContactLog>();

    Advance(1.5);
    EXPECT_EQ(wallLog->collisions, 1);
    EXPECT_EQ(ballLog->collisions, 1);
    // The near face is at 4.5, so the ball's centre stops around z = 4.
    EXPECT_LT(Pos(ball).z, 4.6f) << "stopped by the solid wall";

    wall->GetComponent<BoxCollider>()->isTrigger = true;
    Body(ball)->velocity = {0, 0, 5};
    Advance(1.5);
    // The far face is at 5.5, so a centre beyond 6 means the whole ball is through.
    EXPECT_GT(Pos(ball).z, 6.0f) << "passed through once it became a trigger";
    EXPECT_EQ(wallLog->triggers, 1);
    EXPECT_EQ(ballLog->triggers, 1);
    EXPECT_EQ(wallLog->collisions, 1);
    EXPECT_EQ(ballLog->collisions, 1);

    // And back to solid: the ball coming back is stopped again, with a new collision.
    wall->GetComponent<BoxCollider>()->isTrigger = false;
    Body(ball)->velocity = {0, 0, -5};
    Advance(1.5);
    // Coming back, the ball is held with its centre near z = 6; with nothing to stop it, 1.5 s at
    // 5 m/s would carry it well past the wall.
    EXPECT_GT(Pos(ball).z, 5.4f);
    EXPECT_EQ(ballLog->collisions, 2);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float push;  // along +x
    float mass;
    // Worked out with the step length of 0.02 s, so the Force and Acceleration rows change if the
    // fixed step does.
    float expectedDelta;  // m/s after one 0.02 s step
    friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
};

class AddForceTest : public physics_test::PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// Starts at 1 m/s so that a force that replaced the velocity, and did not add to it, would fail.
// The first step shows that the speed holds by itself, the second applies the push, and the third
// shows that the push was used up.
TEST_P(AddForceTest, OneStepChangesVelocityByTheModeRule) {
    const ForceCase& c = GetParam();
    GameObject* ball = Ball("Ball", {0, 10, 0});
    Rigidbody* rb = Body(ball);
    rb->mass = c.mass;
    rb->useGravity = false;
    rb->velocity = {1, 0, 0};
    Step();
    ASSERT_NEAR(rb->velocity.x, 1.0f, 1e-5f);
    rb->AddForce({c.push, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity.x - 1.0f, c.expectedDelta, 1e-4f);
    Step();
    EXPECT_NEAR(rb->velocity.x - 1.0f, c.expectedDelta, 1e-4f) << "applied once, not every step";
    EXPECT_NEAR(rb->velocity.y, 0.0f, 1e-6f);
}

// Impulse divides by mass: 10 / 2 = 5, or 10 / 0.5 = 20 for the light ball. VelocityChange takes
// the 10 as it is. Force gives 10 / 2 · 0.02 = 0.1, and Acceleration 10 · 0.02 = 0.2 whatever the
// mass.
INSTANTIATE_TEST_SUITE_P(Modes, AddForceTest,
                         ::testing::Values(ForceCase{"Impulse", ForceMode::Impulse, 10, 2, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10, 2,
                                                     10.0f},
                                           ForceCase{"Force", ForceMode::Force, 10, 2, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10, 2, 0.2f},
                                           ForceCase{"ImpulseLight", ForceMode::Impulse, 10, 0.5f, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The balls are 5 m apart in x so that they cannot touch, and start high enough that nothing is
// near them while they fall.
TEST_F(PhysicsWorldTest, GravityAndDragShapeTheFall) {
    GameObject* free = Ball("Free", {0, 100, 0});
    GameObject* floaty = Ball("Floaty", {5, 100, 0});
    GameObject* draggy = Ball("Draggy", {10, 100, 0});
    Body(floaty)->useGravity = false;
    Body(draggy)->drag = 5.0f;
    Advance(1.0);
    EXPECT_NEAR(Body(free)->velocity.y, -9.81f, 0.05f);
    // The exact fall after 1 s is 4.905 m. Moving in steps of 0.02 s shifts that by roughly 0.1 m,
    // hence the wide tolerance.
    EXPECT_NEAR(Pos(free).y, 100.0f - 0.5f * 9.81f, 0.25f);
    EXPECT_FLOAT_EQ(Pos(floaty).y, 100.0f);
    // Terminal speed under drag k is about g / k.
    EXPECT_NEAR(Body(draggy)->velocity.y, -9.81f / 5.0f, 0.3f);

    // Changed in mid-run on purpose; the setting is static, and TearDown restores it.
    Physics::gravity = {0, 0, 0};
    Vector3 v = Body(free)->velocity;
    Advance(0.5);
    EXPECT_NEAR(Body(free)->velocity.y, v.y, 1e-3f) << "gravity is read every step";
}

TEST_F(PhysicsWorldTest, KinematicBodyIgnoresGravityAndForcesButPushesDynamicOnes) {
    GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = pusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    // Given before the body has been stepped even once, so a force stored for later must not act
    // on a kinematic body either.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    Ground();
    GameObject* crate = Box("Crate", {1.6f, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    Advance(1.0);
    EXPECT_EQ(Pos(pusher), Vector3(0, 0.5f, 0)) << "kinematic: gravity and forces do nothing";

    // Swept by MovePosition over a second, the pusher shoves the crate ahead of it.
    for (int i = 1; i <= 50; ++i) {
        // 0.04 m per step of 0.02 s is 2 m/s. Each target gets a step of its own, so the crate is
        // pushed by a moving face and not by a jump into it.
        rb->MovePosition({i * 0.04f, 0.5f, 0});
        Step();
    }
    EXPECT_NEAR(Pos(pusher).x, 2.0f, 1e-4f);
    // The crate's half width is 0.5, so clear of the pusher its centre is at 3.0 or more; 2.9
    // leaves a little room for overlap.
    EXPECT_GT(Pos(crate).x, 2.9f) << "pushed ahead of the pusher's front face at 2.5";
}

TEST_F(PhysicsWorldTest, FrozenRotationKeepsAFighterUpright) {
    Ground();
    GameObject* fighter = Make("Fighter", {0, 1.0f, 0});
    auto* capsule = fighter->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 2.0f;
    Rigidbody* rb = fighter->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    // Spin set by code on a body with frozen rotation has to be without effect, as the angle check
    // below requires.
    rb->angularVelocity = {3, 0, 5};
    rb->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    Advance(1.0);
    EXPECT_LT(engine::Quaternion::Angle(fighter->transform()->rotation(), engine::Quaternion::identity()),
              0.01f);
    // With a height of 2, caps included, the centre is 1 m above the lower tip.
    EXPECT_NEAR(Pos(fighter).y, 1.0f, 0.03f) << "standing on its end cap";
    EXPECT_GT(Pos(fighter).x, 0.5f);

    // A loose capsule given the same spin falls over.
    GameObject* loose = Make("Loose", {5, 1.0f, 0});
    loose->AddComponent<engine::CapsuleCollider>()->radius = 0.3f;
    loose->AddComponent<Rigidbody>()->angularVelocity = {0, 0, 5};
    // The spin about z tips the capsule sideways in the x-y plane; two seconds leave it time to go
    // well past 45 degrees.
    Advance(2.0);
    EXPECT_GT(engine::Quaternion::Angle(loose->transform()->rotation(), engine::Quaternion::identity()),
              45.0f);
}

// The push is equal on all three axes, so the difference in the result comes from the constraint
// bits. Holding y also has to beat gravity, which is left on here.
TEST_F(PhysicsWorldTest, PositionConstraintsHoldAxes) {
    GameObject* ball = Ball("Ball", {0, 5, 0});
    Body(ball)->constraints = engine::kFreezePositionY | engine::kFreezePositionZ;
    Body(ball)->AddForce({3, 3, 3}, ForceMode::VelocityChange);
    Advance(1.0);
    EXPECT_NEAR(Pos(ball).y, 5.0f, 1e-4f);
    EXPECT_NEAR(Pos(ball).z, 0.0f, 1e-4f);
    EXPECT_NEAR(Pos(ball).x, 3.0f, 0.1f);
}

// The blast is the usual pairing: OverlapSphere picks the colliders, and AddExplosionForce pushes
// the body behind each. Outside has its nearest point at x = 11.5, beyond the 10 m radius, so it
// is never in the list.
TEST_F(PhysicsWorldTest, ExplosionPushesWhatOverlapSphereFindsAwayFromTheBlast) {
    GameObject* nearBall = Ball("Near", {2, 0, 0});
    GameObject* farBall = Ball("Far", {0, 0, -6});
    GameObject* outside = Ball("Outside", {12, 0, 0});
    for (GameObject* go : {nearBall, farBall, outside}) Body(go)->useGravity = false;
    Step();
    // A collider without a body gives null from attachedRigidbody and is skipped, since there is
    // nothing to push.
    for (Collider* c : Physics::OverlapSphere(Vector3::zero(), 10.0f))
        if (Rigidbody* rb = c->attachedRigidbody())
            rb->AddExplosionForce(20.0f, Vector3::zero(), 10.0f, 0.0f, ForceMode::VelocityChange);
    Step();
    // Linear fall-off: 20 · (1 - d / 10).
    EXPECT_NEAR(Body(nearBall)->velocity.x, 16.0f, 1e-3f);
    // At 6 m: 20 · (1 - 0.6) = 8, directed away from the centre and so along -z. The near ball at
    // 2 m gets 20 · 0.8 = 16.
    EXPECT_NEAR(Body(farBall)->velocity.z, -8.0f, 1e-3f);
    EXPECT_EQ(Body(outside)->velocity, Vector3::zero());

    Body(nearBall)->velocity = Vector3::zero();
    Step();
    // Body and blast centre coincide, so there is no direction between them and the distance is 0:
    // the full 10 m/s must come out, with an upward fallback and no division by zero.
    Body(nearBall)->AddExplosionForce(10.0f, Pos(nearBall), 5.0f, 0.0f, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(Body(nearBall)->velocity.y, 10.0f, 1e-3f) << "at the very centre: straight up";
}

TEST_F(PhysicsWorldTest, RigidbodyAddedAtRunTimeThenRemoved) {
    Ground();
    GameObject* rock = Ball("Rock", {0, 5, 0}, 0.5f, false);
    Advance(0.5);
    // Exact comparison is right here, because nothing writes to the transform of a static object.
    EXPECT_EQ(Pos(rock).y, 5.0f) << "a collider without a body is static";

    Rigidbody* rb = rock->AddComponent<Rigidbody>();
    Advance(0.5);
    EXPECT_LT(Pos(rock).y, 4.0f);
    EXPECT_EQ(rock->GetComponent<SphereCollider>()->attachedRigidbody(), rb);

    // Destroy takes effect at the end of the frame, so a step has to pass before the checks; until
    // then the component is still found.
    engine::Destroy(rb);
    Step();  // gone at the end of that frame
    ASSERT_EQ(rock->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(rock->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    float y = Pos(rock).y;
    Advance(0.5);
    EXPECT_EQ(Pos(rock).y, y) << "static again, in the air where it was";
    // Counts bodies made for a Rigidbody; the rock's collider is still in the world as a static
    // shape.
    EXPECT_EQ(Sim()->BodyCount(), 0);

    // And a falling ball lands on it there.
    GameObject* ball = Ball("Ball", {0, y + 3, 0});
    Advance(1.5);
    // Two radii of 0.5 put the centres 1 m apart. The ball stays balanced because it drops exactly
    // above the rock's centre.
    EXPECT_NEAR(Pos(ball).y, y + 1.0f, 0.03f);
}

TEST_F(PhysicsWorldTest, DisabledAndDeactivatedLeaveTheSimulation) {
    GameObject* ground = Ground();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    Advance(1.5);
    ASSERT_NEAR(Pos(ball).y, 0.5f, 0.02f);

    // A sleeping body is not simulated, so taking its support away has to wake it, or it would
    // hang in the air.
    ground->SetActive(false);
    Advance(0.5);
    EXPECT_LT(Pos(ball).y, -0.5f) << "the sleeping ball wakes and falls once the floor goes";

    ground->SetActive(true);
    ball->transform()->SetPosition({0, 3, 0});
    // The ball has been falling; zeroing its speed makes the new drop start from rest.
    Body(ball)->velocity = Vector3::zero();
    Advance(1.5);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);

    Body(ball)->enabled = false;  // frozen in place as a static sphere
    ball->transform()->SetPosition({0, 3, 0});
    Advance(0.5);
    // Without its Rigidbody enabled the sphere counts as static, so not even gravity may alter y.
    EXPECT_EQ(Pos(ball).y, 3.0f);
    Body(ball)->enabled = true;
    Advance(1.5);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);

    ball->GetComponent<SphereCollider>()->enabled = false;  // a body without a shape falls through
    Advance(0.5);
    EXPECT_LT(Pos(ball).y, -0.5f);
}

TEST_F(PhysicsWorldTest, ShapeChangesTakeEffectAtTheNextStep) {
    Ground();
    GameObject* ball = Ball("Ball", {0, 0.5f, 0});
    Body(ball)->freezeRotation = true;  // the offset shape below must not topple
    Advance(0.5);
    ASSERT_NEAR(Pos(ball).y, 0.5f, 0.02f);

    // The larger sphere starts 0.5 m deep in the ground, and the solver has to push it up to its
    // new resting height.
    ball->GetComponent<SphereCollider>()->radius = 1.0f;
    Advance(1.0);
    EXPECT_NEAR(Pos(ball).y, 1.0f, 0.03f) << "a bigger sphere stands higher";

    // The radius of 1.0 is multiplied by the scale of 2, so the centre settles at y = 2.
    ball->transform()->SetLocalScale({2, 2, 2});
    Advance(1.0);
    EXPECT_NEAR(Pos(ball).y, 2.0f, 0.05f) << "sizes follow the object's scale";

    // The sphere's centre stays 2 m above the ground and the offset is 1 · 2 = 2 m, which brings
    // the pivot down to y = 0. The sphere jumps up by the offset first and then falls back, which
    // takes about 0.64 s.
    ball->GetComponent<SphereCollider>()->center = {0, 1, 0};  // scaled by 2 as well
    Advance(1.0);
    EXPECT_NEAR(Pos(ball).y, 0.0f, 0.05f) << "the shape hangs 2 m above the pivot";
}

TEST_F(PhysicsWorldTest, ChildCollidersJoinTheParentBody) {
    Ground();
    GameObject* cart = Make("Cart", {0, 3, 0});
    cart->AddComponent<BoxCollider>()->size = {2, 0.5f, 1};
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    // The wheel gets no Rigidbody of its own, so its collider attaches to the body of its parent
    // and the two shapes move as one.
    GameObject* wheel = world->CreateGameObject("Wheel", cart->transform());
    wheel->transform()->SetLocalPosition({0, -1, 0});
    auto* wheelShape = wheel->AddComponent<SphereCollider>();
    wheelShape->radius = 0.25f;
    auto* cartLog = cart->AddComponent<ContactLog>();

    Advance(2.0);
    EXPECT_EQ(wheelShape->attachedRigidbody(), rb);
    EXPECT_EQ(Sim()->BodyCount(), 1);
    // Resting on the wheel: its bottom at 0, the cart pivot 1.25 m above.
    EXPECT_NEAR(Pos(cart).y, 1.25f, 0.03f);
    EXPECT_NEAR(Pos(wheel).y, 0.25f, 0.03f);
    EXPECT_EQ(cartLog->collisions, 1) << "the body's object hears about its child's contact";

    engine::RaycastHit hit;
    // At y = 0.25 the ray passes below the cart's box, whose underside is at 1.0, so it can hit
    // just the wheel. The hit names the child's collider but the parent's body.
    ASSERT_TRUE(Physics::Raycast({0, 0.25f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wheelShape);
    EXPECT_EQ(hit.rigidbody(), rb);
}

TEST_F(PhysicsWorldTest, SensorChildTriggerFollowsItsBodyAndIgnoresIt) {
    GameObject* crate = Box("Crate", {0, 0, 6}, {1, 1, 1});
    GameObject* hero = Ball("Hero", {0, 0, 0});
    Body(hero)->useGravity = false;
    GameObject* sensor = world->CreateGameObject("Sensor", hero->transform());
    // The sensor reaches from z = 0.4 to 1.6 and so overlaps the hero's own sphere, which ends at
    // 0.5. This makes the check for zero triggers below a real one.
    sensor->transform()->SetLocalPosition({0, 0, 1});
    auto* sensorShape = sensor->AddComponent<SphereCollider>();
    sensorShape->radius = 0.6f;
    sensorShape->isTrigger = true;
    auto* heroLog = hero->AddComponent<ContactLog>();
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    Advance(0.5);
    EXPECT_EQ(sensorShape->attachedRigidbody(), Body(hero));
    EXPECT_EQ(sensorLog->triggers, 0) << "never set off by its own body";

    Body(hero)->velocity = {0, 0, 2};
    // The crate's face is at z = 5.5. The sensor touches it when the hero is at 3.9, after about
    // 1.95 s, and the hero itself at 5.0, after about 2.5 s.
    Advance(3.0);  // the sensor reaches the crate before the hero does
    EXPECT_EQ(sensorLog->triggers, 1);
    EXPECT_EQ(crateLog->triggers, 1);
    EXPECT_EQ(heroLog->triggers, 1) << "the body's object hears about its sensor too";
    ASSERT_FALSE(crateLog->others.empty());
    // The crate is told the name of the object that carries the trigger collider, not that of the
    // body it belongs to.
    EXPECT_EQ(crateLog->others.front(), "Sensor");
    EXPECT_EQ(heroLog->collisions, 1) << "then the hero itself bumps the crate";
    EXPECT_NEAR(Pos(hero).z, 5.0f, 0.02f) << "stopped against the crate face";
}

// Runs the same pile twice in fresh worlds. The result may depend on the order in which objects
// are created, so both runs build them in the same order.
TEST_F(PhysicsWorldTest, SameSceneSameResult) {
    auto run = [this] {
        // Frees the old world before the next one is made; the assignment alone would construct
        // the new world while the old one still existed.
        world.reset();
        world = std::make_unique<engine::World>();
        Ground();
        std::vector<GameObject*> balls;
        // Neighbours differ by 0.3 m or less sideways within a row, less than a ball's diameter,
        // so they knock into each other on landing. The highest starts at 21.9 and needs about 2.1
        // s to come down.
        for (int i = 0; i < 20; ++i)
            balls.push_back(Ball("B" + std::to_string(i), {(i % 4) * 0.3f, 1.0f + i * 1.1f, (i / 4) * 0.2f}));
        Advance(3.0);
        std::vector<Vector3> out;
        // Copies the positions out, because the pointers in balls dangle once the next run resets
        // the world.
        for (GameObject* b : balls) out.push_back(Pos(b));
        return out;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // No tolerance is given: collisions magnify small differences, so any change in solving order
    // is likely to show here.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
}

// ---- callbacks that change the world ----

class SelfDestructor : public engine::Component {
  public:
    // May be left null, in which case the hit is not counted but the object is still destroyed.
    int* hits = nullptr;  // outlives the component
    void OnCollisionEnter(const engine::Collision&) override {
        if (hits) ++*hits;
        // Marks the object; it stays usable until the end of the frame, so the components after
        // this one can still be called.
        engine::Destroy(gameObject());
    }
};

// Counts into an int that outlives it.
class HitCounter : public engine::Component {
  public:
    int* hits = nullptr;
    // Has no null check, so hits must be set before the first contact.
    void OnCollisionEnter(const engine::Collision&) override { ++*hits; }
};

class Thrower : public engine::Component {
  public:
    // The exception must be caught for each call and logged, or it would cut off the components
    // that come after it and end the step.
    void OnCollisionEnter(const engine::Collision&) override {
        throw std::runtime_error("boom in a contact");
    }
};

// Reshapes the world from inside a trigger callback: switches the zone to solid, gives the visitor
// a second body and disables colliders, all mid-delivery.
class Meddler : public engine::Component {
  public:
    int calls = 0;
    void OnTriggerEnter(Collider* other) override {
        ++calls;
        GameObject* visitor = other->gameObject();
        // A body is added just when the visitor has none, and the one found is then marked for
        // destruction, so a body is on its way out while its own contact is being delivered.
        if (!visitor->GetComponent<Rigidbody>()) visitor->AddComponent<Rigidbody>();
        engine::Destroy(visitor->GetComponent<Rigidbody>());
        GetComponent<BoxCollider>()->isTrigger = false;
        other->enabled = false;
        GameObject* extra = world()->CreateGameObject("Extra");
        extra->AddComponent<SphereCollider>();
        extra->AddComponent<Rigidbody>();
        // The result is not used. What counts is that a query, which may sync changed colliders
        // into the simulation, can run in the middle of delivery.
        engine::RaycastHit hit;
        Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit);
    }
    engine::World* world() const { return gameObject()->world(); }
};

// Component order matters: the destroyer comes first, the thrower second and the counter last, so
// counted = 1 shows that neither of the others stopped the delivery.
TEST_F(PhysicsWorldTest, DestroyingAnObjectInsideItsOwnCollisionCallbackIsSafe) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 2, 0});
    int destructs = 0, counted = 0;
    ball->AddComponent<SelfDestructor>()->hits = &destructs;
    ball->AddComponent<Thrower>();
    ball->AddComponent<HitCounter>()->hits = &counted;  // still told, after the throwing one
    // The raw pointer dangles once the ball is gone, whereas the Ref turns false, so it can be
    // tested after the frame.
    engine::Ref<GameObject> ref(ball);

    Advance(1.0);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame it hit the ground";
    EXPECT_EQ(destructs, 1);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(groundLog->collisions, 1);
    EXPECT_EQ(LogLinesWith("boom in a contact"), 1);
    // The ground alone is left; the ball's shape and body must both have gone with it.
    EXPECT_EQ(Sim()->ColliderCount(), 1);
    EXPECT_EQ(Sim()->BodyCount(), 0);

    // The world steps on, and a new ball lands.
    GameObject* next = Ball("Next", {0, 2, 0});
    Advance(1.5);
    EXPECT_NEAR(Pos(next).y, 0.5f, 0.02f);
    EXPECT_EQ(groundLog->collisions, 2);
}

// The mirror case: here the static side destroys itself, and the ball must still receive its own
// callback for the same contact.
TEST_F(PhysicsWorldTest, BothSidesAreToldEvenWhenTheFirstDestroysItself) {
    GameObject* ground = Ground();
    int groundHits = 0;
    ground->AddComponent<SelfDestructor>()->hits = &groundHits;
    GameObject* ball = Ball("Ball", {0, 2, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    // The ball falls 1.5 m in about 0.55 s, so the landing is inside this time and the ground is
    // gone by the end of it.
    Advance(0.7);
    EXPECT_EQ(groundHits, 1);
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(world->FindByPath("Ground"), nullptr);
    Advance(1.0);
    EXPECT_LT(Pos(ball).y, -1.0f) << "the ground went, the ball falls on";
}

TEST_F(PhysicsWorldTest, CallbacksMayReshapeTheWorldMidDelivery) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
    auto* meddler = zone->AddComponent<Meddler>();
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* a = Ball("A", {0, 3, 0});
    GameObject* b = Ball("B", {0.2f, 3.2f, 0.2f});
    a->AddComponent<ContactLog>();
    b->AddComponent<ContactLog>();
    // Each ball reaches the zone's top at y = 1.5 after falling about 1 m. The first visitor turns
    // the zone solid, so the number of trigger calls depends on whether the other arrives in the
    // same step; hence the lower bounds below.
    Advance(2.0);
    EXPECT_GE(meddler->calls, 1);
    EXPECT_GE(zoneLog->triggers, 1);
    EXPECT_FALSE(zone->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_NE(world->FindByPath("Extra"), nullptr);
    // Has no check after it: getting through another second with the altered bodies and colliders
    // is what is tested.
    Advance(1.0);  // and keeps stepping
}

// Feeds NaN in through a size, a position, a velocity and a force. One NaN inside the solver would
// spread to whatever it touches, so the ball's normal landing shows that it was stopped at the
// border.
TEST_F(PhysicsWorldTest, NotANumberFromGameCodeNeverReachesTheSimulation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ground();
    GameObject* wall = Box("Wall", {0, 1, 5}, {1, 1, 1});
    GameObject* ball = Ball("Ball", {0, 3, 0});
    Box("Odd", {5, 1, 0}, {nan, 1, 1});  // a size Bullet cannot use
    Step();
    // Comes after a step, so the simulation has a good place for the wall to fall back on.
    wall->transform()->SetPosition({nan, 0, 0});
    Body(ball)->velocity = {nan, 0, 0};
    Body(ball)->AddForce({0, nan, 0}, ForceMode::Impulse);
    Advance(1.5);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f) << "the bad values were dropped, the fall went on";
    EXPECT_NEAR(Pos(ball).x, 0.0f, 1e-3f);
    engine::RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 25.0f)) << "the wall stays where it last was";
}

TEST_F(PhysicsWorldTest, WorldTornDownWithBodiesInContact) {
    Ground();
    for (int i = 0; i < 5; ++i) Ball("Ball" + std::to_string(i), {i * 0.3f, 1.0f + i, 0});
    Advance(1.0);
    // The balls are still touching things, so contacts between shapes that are going away must not
    // be followed. TearDown runs after this with world already empty.
    world.reset();  // every component leaves, then the physics world goes
    SUCCEED();
}

// ---- a scene declares its bodies and colliders ----

TEST_F(PhysicsWorldTest, SceneDataDeclaresCollidersAndBodies) {
    const fs::path fixtures = HEROCITY_TEST_FIXTURES;
    // Must come before LoadSceneFile, which needs an installed loader.
    engine::SceneLoader::Install(*world, fixtures);
    std::string error;
    ASSERT_TRUE(world->LoadSceneFile(fixtures / "physics" / "drop.json", -1, &error)) << error;

    GameObject* crate = world->FindByPath("Crate");
    GameObject* pickup = world->FindByPath("Pickup");
    GameObject* hero = world->FindByPath("Hero");
    // Stops here if an object is missing, because the lines below use all three pointers.
    ASSERT_TRUE(crate && pickup && hero);
    Rigidbody* rb = Body(crate);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 2.0f);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_EQ(rb->drag, 0.1f);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->size, Vector3(1, 1, 1));
    EXPECT_TRUE(pickup->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(pickup->GetComponent<SphereCollider>()->center, Vector3(0, 0.5f, 0));
    auto* capsule = hero->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->height, 1.8f);
    // Axis index 1 is y, so the capsule stands upright.
    EXPECT_EQ(capsule->direction, 1);
    EXPECT_TRUE(Body(hero)->freezeRotation);

    Advance(2.0);
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f) << "fell onto the declared ground";
    // Half the declared height of 1.8, so the capsule stands on its lower cap with the pivot at
    // its middle.
    EXPECT_NEAR(Pos(hero).y, 0.9f, 0.03f);
}

}  // namespace
