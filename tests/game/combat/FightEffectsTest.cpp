// The short-lived marks a fight leaves, on the combat fixture: the hit flash on the struck figure and its
// exact return to the figure's own colours, the laser's beam thinning and fading out, a trail that follows
// its shot and fades once the shot stops, and the fight camera held in front of a wall behind it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/controllers/OrbitCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BeamFlash.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionTrail.h"
#include "game/combat/FightCamera.h"
#include "game/combat/HitFlash.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;
using engine::Color;
using engine::Vector3;

class FightEffectsTest : public CombatFixture {
  protected:
    engine::MeshRenderer* Part(engine::GameObject* parent, const char* name, Color color) {
        auto* r = world->CreateGameObject(name, parent->transform())->AddComponent<engine::MeshRenderer>();
        r->color = color;
        return r;
    }
    std::vector<engine::BeamFlash*> Beams() {
        std::vector<engine::BeamFlash*> out;
        world->ForEachObject([&](engine::GameObject* go) {
            if (auto* b = go->GetComponent<engine::BeamFlash>()) out.push_back(b);
        });
        return out;
    }
    static engine::MeshRenderer* Line(engine::BeamFlash* beam) {
        return beam->GetComponentInChildren<engine::MeshRenderer>();
    }
};

void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

Color Brightened(const Color& c) {
    const float k = HitFlash::kToWhite;
    return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a};
}

// Each case: what happens to the struck figure while it is lit, and the colours it must end with.
TEST_F(FightEffectsTest, HitFlashBrightensTheStruckFigureThenGivesBackItsColoursExactly) {
    KeepOnly({"Thug", "Brute"});
    const Color jacket{0.12f, 0.1f, 0.14f, 1.0f}, accent{0.85f, 0.05f, 0.05f, 1.0f};
    enum class During { Nothing, StruckAgain, FadeSetsAlpha, PartDestroyed, FlashRemoved };
    struct Case {
        const char* what;
        During during;
    };
    const Case cases[] = {
        {"one blow", During::Nothing},
        {"a second blow while lit: the flash restarts, its bright colours are never kept",
         During::StruckAgain},
        {"a death fade lowers alpha meanwhile: the colour comes back, the fade's alpha stays",
         During::FadeSetsAlpha},
        {"a lit part goes away meanwhile", During::PartDestroyed},
        {"the flash itself goes while lit", During::FlashRemoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* thug = Enemy("Thug");
        engine::MeshRenderer* body = Part(thug, "Body", jacket);
        engine::MeshRenderer* band = Part(thug, "Band", accent);
        engine::MeshRenderer* other = Part(Enemy("Brute"), "Body", jacket);

        HitFlash* flash = HitFlash::Flash(thug);
        ASSERT_NE(flash, nullptr);
        ExpectColor(body->color, Brightened(jacket), "the body, lit at once");
        ExpectColor(band->color, Brightened(accent), "the accent, lit at once");
        ExpectColor(other->color, jacket, "a fighter not struck");
        Frames(3);  // 0.05 s
        EXPECT_TRUE(flash->lit()) << "still lit halfway";
        ExpectColor(body->color, Brightened(jacket), "halfway");

        float alpha = 1.0f;
        switch (c.during) {
            case During::Nothing:
                break;
            case During::StruckAgain:
                EXPECT_EQ(HitFlash::Flash(thug), flash) << "the same flash, restarted";
                Frames(4);  // 0.117 s after the first blow, 0.067 s after the second
                EXPECT_TRUE(flash->lit()) << "the second blow's 0.1 s counts from the second blow";
                ExpectColor(body->color, Brightened(jacket), "lit once, not twice");
                break;
            case During::FadeSetsAlpha:
                alpha = 0.4f;
                body->color.a = alpha;
                break;
            case During::PartDestroyed:
                engine::Destroy(band->gameObject());
                band = nullptr;
                break;
            case During::FlashRemoved:
                engine::Destroy(flash);
                flash = nullptr;
                break;
        }
        Frames(4);  // past 0.1 s since the last blow
        if (flash) {
            EXPECT_FALSE(flash->lit());
        }
        ExpectColor(body->color, {jacket.r, jacket.g, jacket.b, alpha}, "the body afterwards");
        if (band) ExpectColor(band->color, accent, "the accent afterwards");
        ExpectColor(other->color, jacket, "the other fighter afterwards");
        Frames(30);
        ExpectColor(body->color, {jacket.r, jacket.g, jacket.b, alpha}, "and it stays so");

        for (engine::MeshRenderer* r : {body, band, other})
            if (r) engine::Destroy(r->gameObject());
        if (flash) engine::Destroy(flash);
        Frames(1);
    }
}

// Lines in several directions (straight up included: the box must still turn along it), each from a
// fresh beam: drawn along its line at full strength, thinner and fainter as it ages, gone after its life.
TEST_F(FightEffectsTest, BeamLiesAlongItsLineThenThinsFadesAndGoes) {
    struct Case {
        const char* what;
        Vector3 from, to;
    };
    const Case cases[] = {
        {"level, ahead", {0, 1.6f, 0}, {0, 1.6f, 6}},
        {"slanting down to the side", {1, 2, 1}, {-3, 0.5f, 4}},
        {"straight up", {0, 0.5f, 0}, {0, 8.5f, 0}},
    };
    const Color red{1.0f, 0.2f, 0.15f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Ref<engine::BeamFlash> beam = engine::BeamFlash::Spawn(c.from, c.to, red, 0.08f, 0.2f);
        Frames(1);
        engine::MeshRenderer* line = Line(beam.get());
        ASSERT_NE(line, nullptr);
        const float length = Vector3::Distance(c.from, c.to);
        const Vector3 along = (c.to - c.from).normalized();
        engine::Transform* t = line->transform();
        EXPECT_LT(Vector3::Distance(t->position(), (c.from + c.to) * 0.5f), 1e-3f) << "centred on the line";
        EXPECT_NEAR(t->localScale().z, length, 1e-3f) << "as long as the line";
        EXPECT_GT(Vector3::Dot(t->forward(), along), 0.999f) << "turned along it";
        float lastAlpha = line->color.a, lastWidth = t->localScale().x;
        EXPECT_GT(lastAlpha, 0.85f) << "bright at the start";
        EXPECT_GT(line->color.r, 0.99f) << "its colour at full brightness";
        // Light, not a lit rod: both parts unshaded, the core inside the glow, thinner and near white.
        engine::Transform* coreAt = beam->transform()->Find("Core");
        ASSERT_NE(coreAt, nullptr);
        const auto* core = coreAt->gameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(line->emissive);
        EXPECT_TRUE(core->emissive);
        EXPECT_LT(coreAt->localScale().x, 0.6f * t->localScale().x);
        EXPECT_NEAR(coreAt->localScale().z, length, 1e-3f);
        EXPECT_GT(std::min(core->color.g, core->color.b), 0.75f) << "a white-hot core";
        EXPECT_FLOAT_EQ(core->color.a, line->color.a);
        bool shrank = false;
        for (int i = 0; i < 10 && beam; ++i) {
            Frames(1);
            if (!beam) break;
            EXPECT_LE(line->color.a, lastAlpha);
            EXPECT_LE(t->localScale().x, lastWidth);
            shrank = shrank || line->color.a < lastAlpha;
            lastAlpha = line->color.a;
            lastWidth = t->localScale().x;
        }
        EXPECT_TRUE(shrank);
        EXPECT_LT(lastAlpha, 0.25f) << "nearly gone just before its end";
        Frames(2);
        EXPECT_FALSE(beam) << "removed after 0.2 s";
    }
    EXPECT_TRUE(Beams().empty());
}

// The laser fired at the Thug draws its beam from the eye along the aim, stopping at the Thug's body.
TEST_F(FightEffectsTest, LaserShotDrawsItsBeamFromTheEyeToWhatItMeets) {
    KeepOnly({"Thug"});
    PinHero();
    AI("Thug")->distance = 5.0f;
    fight->Rotate(true);
    ASSERT_TRUE(fight->enemy);
    fight->InstantiateObject(1);
    const std::vector<engine::BeamFlash*> beams = Beams();
    ASSERT_EQ(beams.size(), 1u);
    const engine::BeamFlash* beam = beams.front();
    const Vector3 eye = world->FindByPath("Hero/Head/LaserPoint")->transform()->position();
    EXPECT_LT(Vector3::Distance(beam->from, eye), 1e-3f);
    // The Thug's capsule (radius 0.35) stands 5 m ahead: the beam ends on its near side, not past him.
    EXPECT_GT(beam->to.z, 5.0f - 0.36f);
    EXPECT_LT(beam->to.z, 5.0f);
    EXPECT_NEAR(beam->to.y, eye.y, 1e-3f);
    EXPECT_NEAR(beam->to.x, eye.x, 1e-3f);
}

// A moving object leaves pieces end to end along its path, the newest at where it is; once it stops it
// leaves none, and those it left fade out within their life, whether the object stays or goes.
TEST_F(FightEffectsTest, TrailFollowsItsObjectAndFadesOnceItStops) {
    for (bool removeObject : {false, true}) {
        SCOPED_TRACE(removeObject ? "the shot is removed where it stops" : "the shot stays where it stops");
        engine::GameObject* shot = world->CreateGameObject("Shot");
        shot->transform()->SetPosition({0, 1, 0});
        auto* trail = shot->AddComponent<engine::MotionTrail>();
        trail->life = 0.25f;
        trail->spacing = 0.15f;
        Frames(1);
        const float speed = 12.0f;  // m/s: 0.2 m a frame, more than the spacing
        for (int i = 1; i <= 20; ++i) {
            shot->transform()->SetPosition({speed * i / 60.0f, 1, 0});
            Frames(1);
            std::vector<engine::BeamFlash*> pieces = Beams();
            ASSERT_FALSE(pieces.empty());
            std::sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) { return a->from.x < b->from.x; });
            // Along the path from the start: each piece starts where the one before ended.
            for (std::size_t k = 1; k < pieces.size(); ++k)
                EXPECT_LT(Vector3::Distance(pieces[k - 1]->to, pieces[k]->from), 1e-4f) << "a gap at " << k;
            EXPECT_LT(Vector3::Distance(pieces.back()->to, shot->transform()->position()), 1e-4f)
                << "the newest piece reaches the shot";
            EXPECT_LE(pieces.size(), 17u) << "old pieces go after their life";
        }
        const Vector3 stoppedAt = shot->transform()->position();
        if (removeObject) engine::Destroy(shot);
        Frames(1);
        const std::size_t left = Beams().size();
        EXPECT_GT(left, 0u) << "the trail outlives the stop";
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            std::vector<engine::BeamFlash*> pieces = Beams();
            EXPECT_LE(pieces.size(), left) << "nothing new once it stops";
            for (engine::BeamFlash* p : pieces)
                EXPECT_LE(p->to.x, stoppedAt.x + 1e-4f) << "no piece past where it stopped";
        }
        Frames(8);  // 0.32 s after the stop
        EXPECT_TRUE(Beams().empty()) << "faded out";
        if (!removeObject) engine::Destroy(shot);
        Frames(1);
    }
}

// The fight camera behind hero and Thug, then a wall put between it and the pair. Each case: where the
// wall stands along the line from the point looked at to the free camera spot, what it is, and whether
// the camera must come in front of it.
TEST_F(FightEffectsTest, FightCameraStaysOutOfAWallBetweenItAndThePair) {
    KeepOnly({"Thug"});
    PinHero();
    engine::GameObject* cam = world->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* orbit = cam->AddComponent<engine::OrbitCamera>();
    orbit->target = hero->transform();
    auto* framing = cam->AddComponent<FightCamera>();
    framing->hero = fight;
    hero->transform()->SetPosition({0, 0, 0});
    Enemy("Thug")->transform()->SetPosition({1.5f, 0, 1.5f});
    Frames(60);
    ASSERT_FLOAT_EQ(framing->weight(), 1.0f);
    const Vector3 free = cam->transform()->position();
    const Vector3 focus = (hero->transform()->position() + Enemy("Thug")->transform()->position()) * 0.5f +
                          Vector3{0, framing->lookHeight, 0};
    const float reach = Vector3::Distance(focus, free);
    const Vector3 back = (free - focus).normalized();

    struct Case {
        const char* what;
        float at;  // fraction of the way from the point looked at to the free spot
        const char* tag;
        bool blocks;
    };
    const Case cases[] = {
        {"a wall halfway", 0.5f, "Untagged", true},
        {"a wall close behind the pair", 0.25f, "Untagged", true},
        {"a wall just beyond the free spot", 1.2f, "Untagged", false},
        {"another gang fighter's body halfway", 0.5f, "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* wall = world->CreateGameObject("Wall");
        wall->SetTag(c.tag);
        const Vector3 at = focus + back * (reach * c.at);
        wall->transform()->SetPosition(at);
        wall->transform()->SetRotation(engine::Quaternion::LookRotation(back));
        wall->AddComponent<engine::BoxCollider>()->size = {12.0f, 12.0f, 0.4f};
        Frames(30);
        const Vector3 now = cam->transform()->position();
        // Signed distance from the wall's face that looks at the pair: positive is the pair's side.
        const float inFront = Vector3::Dot(at - now, back) - 0.2f;
        if (c.blocks) {
            EXPECT_GE(inFront, framing->wallMargin - 0.05f) << "kept in front of the wall";
            EXPECT_LT(Vector3::Distance(now, focus), reach * c.at) << "pulled in toward the pair";
        } else {
            EXPECT_LT(Vector3::Distance(now, free), 0.05f) << "where it was with no wall";
        }
        EXPECT_GT(Vector3::Dot(focus - now, back * -1.0f), 0.0f) << "still looking at the pair";
        engine::Destroy(wall);
        Frames(30);
        EXPECT_LT(Vector3::Distance(cam->transform()->position(), free), 0.05f)
            << "back out with the wall gone";
    }
}

// Hero and Thug at several gaps, from arm's length to across the street: in the fight frame neither
// body (a 0.35 m capsule) covers any of the other across the view, and both are in the picture.
TEST_F(FightEffectsTest, FightFrameShowsBothFightersClearOfEachOtherAtEveryGap) {
    KeepOnly({"Thug"});
    PinHero();
    engine::GameObject* cam = world->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::OrbitCamera>()->target = hero->transform();
    auto* framing = cam->AddComponent<FightCamera>();
    framing->hero = fight;
    const float aspect = 16.0f / 9.0f, halfTan = std::tan(camera->fieldOfView * 3.14159265f / 360.0f);
    const float radius = 0.35f;
    for (float gap : {1.0f, 1.3f, 1.8f, 3.0f, 6.0f}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        hero->transform()->SetPosition({0, 0, 0});
        // Off at an angle to the orbit view, as a fight seldom lines up with it.
        Enemy("Thug")->transform()->SetPosition(Vector3{0.6f, 0, 0.8f} * gap);
        Frames(90);
        ASSERT_FLOAT_EQ(framing->weight(), 1.0f);
        const engine::Transform& eye = *cam->transform();
        struct Seen {
            float left, right, z;
        };
        auto seen = [&](engine::GameObject* who) {
            const Vector3 d = who->transform()->position() + Vector3{0, 1.1f, 0} - eye.position();
            const float z = Vector3::Dot(d, eye.forward()), x = Vector3::Dot(d, eye.right());
            return Seen{(x - radius) / z, (x + radius) / z, z};
        };
        const Seen h = seen(hero), t = seen(Enemy("Thug"));
        EXPECT_TRUE(h.right < t.left || t.right < h.left)
            << "hero " << h.left << ".." << h.right << ", Thug " << t.left << ".." << t.right;
        for (const Seen& s : {h, t}) {
            EXPECT_GT(s.z, 1.0f);
            EXPECT_GT(s.left, -halfTan * aspect);
            EXPECT_LT(s.right, halfTan * aspect);
        }
    }
}

// The opponent beaten: the frame stays on him while he falls (so the fall is seen, not swung away
// from), then glides back to the orbit camera; the hero's "forward" no longer heads for the body.
TEST_F(FightEffectsTest, FightFrameWatchesTheBeatenOpponentFallThenLetsGo) {
    KeepOnly({"Thug"});
    PinHero();
    engine::GameObject* cam = world->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::OrbitCamera>()->target = hero->transform();
    auto* framing = cam->AddComponent<FightCamera>();
    framing->hero = fight;
    hero->transform()->SetPosition({0, 0, 0});
    Enemy("Thug")->transform()->SetPosition({1.2f, 0, 1.0f});
    Frames(60);
    ASSERT_EQ(framing->target(), Enemy("Thug")->transform());
    HP("Thug")->health = 5;
    HP("Thug")->ApplyDemage(5);
    Frames(30);  // 0.5 s: falling
    EXPECT_EQ(framing->target(), Enemy("Thug")->transform()) << "still watched while he falls";
    EXPECT_FLOAT_EQ(framing->weight(), 1.0f);
    Frames(48);  // 1.3 s
    EXPECT_EQ(framing->target(), nullptr) << "let go after the hold";
    EXPECT_LT(framing->weight(), 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(framing->weight(), 0.0f);
}

}  // namespace
