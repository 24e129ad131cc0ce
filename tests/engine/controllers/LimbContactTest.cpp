// Limb contacts with real Bullet: the street hero (dynamic body, capsule, the kit, Animator + FigurePose)
// swings a fist whose SphereCollider, tagged "rightHand", sits on the hand joint FigurePose turns. The
// enemy is a capsule on its root, with a kinematic body or none at all. A punch that reaches it gives the
// enemy's components exactly one OnCollisionEnter naming the limb, a punch that misses none, a touch
// that stays one, every further swing one more; also when the hero had fallen asleep standing, and when
// the enemy walks into a fist held out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ThirdPersonKitSupport.h"
#include "engine/anim/FigurePose.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeBuilder.h"

using controllers_test::ThirdPersonFixture;
using engine::GameObject;
using engine::Vector3;

namespace {

// Writes down every collision its object is told of.
class LimbProbe : public engine::Component {
  public:
    struct Seen {
        std::string tag;
        GameObject* object;
        GameObject* colliderObject;
    };
    std::vector<Seen> seen;
    void OnCollisionEnter(const engine::Collision& col) override {
        seen.push_back({col.gameObject ? col.gameObject->tag() : "", col.gameObject,
                        col.collider ? col.collider->gameObject() : nullptr});
    }
    int Count(const std::string& tag) const {
        int n = 0;
        for (const Seen& s : seen) n += s.tag == tag;
        return n;
    }
};

// The hero's frame: the body 1 m up; the right hand hangs 0.5 m below the shoulder and a punch pitches
// it -90 degrees about the shoulder, to 0.5 m in front at shoulder height (its sphere reaches z 0.62).
const Vector3 kShoulder{0.3f, 0.4f, 0.0f};
const Vector3 kHandAt{0.3f, -0.1f, 0.0f};
constexpr float kHandRadius = 0.12f;
const Vector3 kStrike{-90, 0, 0};
// An enemy capsule (radius 0.3) whose front is at z 0.55 is reached; one at 1.0 is not.
constexpr float kReachedZ = 0.85f;
constexpr float kMissedZ = 1.3f;

engine::FigureKey Key(float time, const Vector3& rightHand = {}) {
    engine::FigureKey k;
    k.time = time;
    k.rightHand = rightHand;
    return k;
}

class LimbContactTest : public ThirdPersonFixture {
  protected:
    void SetUp() override {
        ThirdPersonFixture::SetUp();
        engine::TypeRegistry::Register<LimbProbe>("LimbProbe");
        Ground();
    }

    void BuildHero() {
        hero = StreetHero({0, 0, 0}, true);
        auto* capsule = hero->GetComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        GameObject* body = world->CreateGameObject("Body", hero->transform());
        body->transform()->SetLocalPosition({0, 1, 0});
        auto limb = [&](const char* name, const char* tag, const Vector3& at) {
            GameObject* go = world->CreateGameObject(name, body->transform());
            go->SetTag(tag);
            go->transform()->SetLocalPosition(at);
            go->AddComponent<engine::SphereCollider>()->radius = kHandRadius;
            return go->transform();
        };
        auto* pose = hero->AddComponent<engine::FigurePose>();
        pose->body = body->transform();
        pose->leftHand = limb("LeftHand", "leftHand", {-kHandAt.x, kHandAt.y, kHandAt.z});
        pose->rightHand = limb("RightHand", "rightHand", kHandAt);
        pose->leftFoot = limb("LeftFoot", "leftFoot", {-0.15f, -0.85f, 0});
        pose->rightFoot = limb("RightFoot", "rightFoot", {0.15f, -0.85f, 0});
        rightHand = pose->rightHand.get()->gameObject();
        pose->leftShoulder = {-kShoulder.x, kShoulder.y, kShoulder.z};
        pose->rightShoulder = kShoulder;
        pose->leftHip = {-0.15f, -0.1f, 0};
        pose->rightHip = {0.15f, -0.1f, 0};
        // The punch: out by 0.1 of the state and held there to its end (1 s), then back to Idle.
        engine::FigureStatePose punch;
        punch.state = "Punching";
        punch.keys = {Key(0.0f), Key(0.1f, kStrike), Key(1.0f, kStrike)};
        // The victory pose holds the fist out for as long as it loops.
        engine::FigureStatePose victory;
        victory.state = "victory";
        victory.keys = {Key(0.0f, kStrike)};
        pose->poses = {punch, victory};
    }
    void BuildEnemy(float z, bool kinematicBody) {
        enemy = world->CreateGameObject("Enemy");
        enemy->SetTag("enemy");
        enemy->transform()->SetPosition({kShoulder.x, 0, z});
        auto* capsule = enemy->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.3f;
        capsule->height = 2.0f;
        if (kinematicBody) enemy->AddComponent<engine::Rigidbody>()->isKinematic = true;
        probe = enemy->AddComponent<LimbProbe>();
    }
    void Swing() {
        Anim(hero)->Play("Punching");
        Advance(1.5);  // out, held, back to Idle at 1 s and the arm down again
        EXPECT_TRUE(Plays(hero, "Idle"));
    }
    void ExpectOnlyTheRightHand() const {
        for (const LimbProbe::Seen& s : probe->seen) {
            if (s.tag == "Ground" || s.tag == "Untagged") continue;
            EXPECT_EQ(s.tag, "rightHand");
            EXPECT_EQ(s.object, rightHand) << "col.gameObject is the limb";
            EXPECT_EQ(s.colliderObject, rightHand) << "col.collider is the limb's";
        }
    }

    GameObject* hero = nullptr;
    GameObject* rightHand = nullptr;
    GameObject* enemy = nullptr;
    LimbProbe* probe = nullptr;
};

struct ContactCase {
    std::string name;
    bool kinematicEnemy;
    float enemyZ;
    double standFirst;  // seconds the hero stands before the first swing (over 2 s he falls asleep)
    int swings;
    int expected;
};
std::ostream& operator<<(std::ostream& os, const ContactCase& c) {
    return os << c.name;
}

class LimbContact : public LimbContactTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(LimbContact, OnePerTouchNamingTheLimb) {
    const ContactCase& c = GetParam();
    BuildHero();
    BuildEnemy(c.enemyZ, c.kinematicEnemy);
    Advance(c.standFirst);
    ASSERT_EQ(probe->Count("rightHand"), 0) << "the arm at rest reaches nothing";

    for (int i = 0; i < c.swings; ++i) Swing();

    EXPECT_EQ(probe->Count("rightHand"), c.expected);
    EXPECT_EQ(probe->Count("leftHand") + probe->Count("leftFoot") + probe->Count("rightFoot"), 0);
    ExpectOnlyTheRightHand();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimbContact,
    ::testing::Values(ContactCase{"KinematicEnemyReached", true, kReachedZ, 0.5, 1, 1},
                      ContactCase{"ColliderOnlyEnemyReached", false, kReachedZ, 0.5, 1, 1},
                      ContactCase{"KinematicEnemyMissed", true, kMissedZ, 0.5, 1, 0},
                      ContactCase{"ColliderOnlyEnemyMissed", false, kMissedZ, 0.5, 1, 0},
                      ContactCase{"KinematicEnemyTwoSwings", true, kReachedZ, 0.5, 2, 2},
                      ContactCase{"ColliderOnlyEnemyThreeSwings", false, kReachedZ, 0.5, 3, 3},
                      ContactCase{"KinematicEnemyHeroAsleep", true, kReachedZ, 4.0, 1, 1},
                      ContactCase{"ColliderOnlyEnemyHeroAsleep", false, kReachedZ, 4.0, 1, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(LimbContactTest, ATouchThatStaysGivesOne) {
    BuildHero();
    BuildEnemy(kReachedZ, true);
    Advance(0.5);
    Anim(hero)->Play("Punching");
    Advance(0.3);
    EXPECT_EQ(probe->Count("rightHand"), 1) << "the fist arrived";
    Advance(0.6);  // held against the enemy to 0.9 of the punch
    EXPECT_EQ(probe->Count("rightHand"), 1) << "held there: still one";
}

class EnemyWalksIn : public LimbContactTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnemyWalksIn, IntoAFistHeldOutGivesOne) {
    BuildHero();
    BuildEnemy(2.0f, GetParam());
    Anim(hero)->Play("victory");
    Advance(0.5);
    ASSERT_EQ(probe->Count("rightHand"), 0);
    // Moved by its Transform, as a navigation agent moves it: 1 m/s toward the hero, then standing.
    for (int frame = 0; frame < 120; ++frame) {
        Vector3 at = Pos(enemy);
        if (at.z > kReachedZ)
            enemy->transform()->SetPosition({at.x, at.y, std::max(kReachedZ, at.z - 1.0f / 60.0f)});
        Frames(1);
    }
    Advance(1.0);
    EXPECT_EQ(probe->Count("rightHand"), 1);
    ExpectOnlyTheRightHand();
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyWalksIn, ::testing::Bool(), [](const auto& info) {
    return info.param ? "KinematicEnemy" : "ColliderOnlyEnemy";
});

}  // namespace
