// Every screen of the real scenes in data/, laid out for the window sizes players have (16:9, 16:10,
// 4:3, a small phone-like 800x480 and a large 2560x1440): each visible widget inside the window with
// the 24-unit safe margin, no two visible siblings on top of each other, no text under 18 units, and a
// panel over another screen hiding (over a menu screen) or dimming (over the game) what is behind it.
//
// Rects are in canvas units: the canvas scales the 1280x720 layout to the window, so 24 units are the
// 24 px margin at 720p, scaled. What may overlap on purpose, and how it is told apart:
//   - a backdrop: a graphic whose rect stretches over its whole parent (a panel's background, a
//     button's own picture under its label is a parent, not a sibling);
//   - a bar's layers: siblings named in kLayered (a fill over its track);
//   - a widget and its own children (only siblings are compared, each by the union of its subtree).
// "Visible" is what draws: an active Image with some alpha, an active Text with some text and alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/OnScreenControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "game/rescue/GUIManager.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/LevelManager.h"
#include "tests/game/frontend/MenuTestSupport.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

constexpr float kMargin = 24.0f;   // canvas units
constexpr float kMinFont = 18.0f;  // canvas units: 18 px at 720p
constexpr float kOpaque = 0.95f;   // a menu screen over another hides it
constexpr float kDimming = 0.5f;   // a panel over the game darkens it at least this much

const std::vector<Vector2> kWindows = {{1280, 720}, {1920, 1080}, {1280, 800},
                                       {1024, 768}, {800, 480},   {2560, 1440}};

// Sibling names drawn one over the other on purpose: a bar's fill on its track.
const std::set<std::pair<std::string, std::string>> kLayered = {{"Back", "Fill"},
                                                                {"HealthBarBack", "HealthBar"}};

std::string Path(const GameObject* go) {
    std::string p = go->name();
    for (const GameObject* up = go->ParentObject(); up; up = up->ParentObject()) p = up->name() + "/" + p;
    return p;
}

std::string Show(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f) %.0fx%.0f", r.x, r.y, r.width, r.height);
    return buf;
}

bool Draws(const GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    if (const auto* image = go->GetComponent<engine::Image>())
        if (image->enabled && image->DrawColor().a > 0.01f) return true;
    if (const auto* text = go->GetComponent<engine::Text>())
        if (text->enabled && !text->text.empty() && text->DrawColor().a > 0.01f) return true;
    return false;
}

bool StretchesOverParent(const GameObject* go) {
    const auto* rt = go->GetComponent<engine::RectTransform>();
    return rt && rt->anchorMin.x == 0 && rt->anchorMin.y == 0 && rt->anchorMax.x == 1 &&
           rt->anchorMax.y == 1 && rt->sizeDelta.x >= 0 && rt->sizeDelta.y >= 0;
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

void ForEachActive(GameObject* go, const std::function<void(GameObject*)>& f) {
    if (!go->activeInHierarchy()) return;
    f(go);
    for (int i = 0; i < go->transform()->childCount(); ++i)
        ForEachActive(go->transform()->GetChild(i)->gameObject(), f);
}

// The union of what a subtree draws, a stretched backdrop left out (it is a background, not a widget).
Rect Drawn(GameObject* go) {
    Rect u;
    ForEachActive(go, [&](GameObject* g) {
        if (Draws(g) && !StretchesOverParent(g))
            u = Union(u, g->GetComponent<engine::RectTransform>()->rect());
    });
    return u;
}

float Alpha(const GameObject* go) {
    const auto* image = go->GetComponent<engine::Image>();
    return image && image->enabled ? image->DrawColor().a : 0.0f;
}

// Everything wrong with one screen (the canvas in its current state) at the current window size.
// `extra` are pictures the canvas does not hold (the minimap, the touch controls), in canvas units,
// checked against the widgets of the HUD and the briefing.
std::vector<std::string> Faults(GameObject* canvasObject,
                                const std::vector<std::pair<std::string, Rect>>& extra) {
    std::vector<std::string> out;
    const Rect canvas = canvasObject->GetComponent<engine::Canvas>()->rect();
    const Rect safe(canvas.x + kMargin, canvas.y + kMargin, canvas.width - 2 * kMargin,
                    canvas.height - 2 * kMargin);
    ForEachActive(canvasObject, [&](GameObject* g) {
        if (!Draws(g)) return;
        if (const auto* text = g->GetComponent<engine::Text>(); text && text->fontSize < kMinFont)
            out.push_back(Path(g) + ": text of " + std::to_string(text->fontSize) + " units");
        if (StretchesOverParent(g)) return;
        const Rect r = g->GetComponent<engine::RectTransform>()->rect();
        if (r.x < safe.x - 0.5f || r.y < safe.y - 0.5f || r.x + r.width > safe.x + safe.width + 0.5f ||
            r.y + r.height > safe.y + safe.height + 0.5f)
            out.push_back(Path(g) + " " + Show(r) + " outside the safe area " + Show(safe));
    });
    for (const auto& [name, r] : extra)
        if (r.x < canvas.x || r.x + r.width > canvas.x + canvas.width)
            out.push_back(name + " off the window");

    ForEachActive(canvasObject, [&](GameObject* parent) {
        std::vector<GameObject*> kids;
        for (int i = 0; i < parent->transform()->childCount(); ++i) {
            GameObject* c = parent->transform()->GetChild(i)->gameObject();
            if (c->activeInHierarchy() && c->GetComponent<engine::RectTransform>()) kids.push_back(c);
        }
        // Full-screen panels over one another: the later hides (menu) or dims (game) the earlier.
        for (std::size_t i = 0; i < kids.size(); ++i)
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                if (!StretchesOverParent(kids[i]) || !StretchesOverParent(kids[j])) continue;
                const Rect under = Drawn(kids[i]), over = Drawn(kids[j]);
                if (under.width <= 0 || over.width <= 0) continue;
                const float needed = Alpha(kids[i]) >= kOpaque ? kOpaque : kDimming;
                if (Alpha(kids[j]) < needed)
                    out.push_back(Path(kids[j]) + " shows " + Path(kids[i]) + " through its backdrop");
            }
    });

    // Siblings, a full-screen panel standing for its children (so a counter on the canvas is compared
    // with the buttons of the panel under it); what a hiding or dimming panel covers is left out.
    auto compare = [&](GameObject* parent) {
        std::vector<std::pair<std::string, Rect>> drawn;
        std::function<void(GameObject*)> collect = [&](GameObject* p) {
            for (int i = 0; i < p->transform()->childCount(); ++i) {
                GameObject* c = p->transform()->GetChild(i)->gameObject();
                if (!c->activeInHierarchy() || !c->GetComponent<engine::RectTransform>()) continue;
                if (StretchesOverParent(c)) {
                    if (Alpha(c) >= kDimming) drawn.clear();
                    collect(c);
                    continue;
                }
                const Rect r = Drawn(c);
                if (r.width > 0 && r.height > 0) drawn.emplace_back(Path(c), r);
            }
        };
        collect(parent);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const std::string a = drawn[i].first.substr(drawn[i].first.rfind('/') + 1);
                const std::string b = drawn[j].first.substr(drawn[j].first.rfind('/') + 1);
                if (kLayered.count({a, b}) || kLayered.count({b, a})) continue;
                if (Overlap(drawn[i].second, drawn[j].second))
                    out.push_back(drawn[i].first + " " + Show(drawn[i].second) + " overlaps " +
                                  drawn[j].first + " " + Show(drawn[j].second));
            }
    };
    compare(canvasObject);
    ForEachActive(canvasObject, [&](GameObject* g) {
        if (g != canvasObject && !StretchesOverParent(g) && g->transform()->childCount() > 1) compare(g);
    });

    // The minimap is level with the HUD and the briefing, the touch controls with the HUD (the
    // briefing dims them, and other panels dim both).
    for (const std::string panel : {"GamePlayPanel", "IntroductionPanel"}) {
        engine::Transform* t = canvasObject->transform()->Find(panel);
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* c = t->GetChild(i)->gameObject();
            const Rect r = Drawn(c);
            for (const auto& [name, e] : extra) {
                if (panel != "GamePlayPanel" && name != "minimap") continue;
                if (r.width > 0 && Overlap(r, e))
                    out.push_back(Path(c) + " " + Show(r) + " under the " + name);
            }
        }
    }
    return out;
}

struct Screen {
    const char* name;
    std::function<void()> show;  // from a fresh start of the scene
};

class ScreenLayoutTest : public menutest::MenuFixture {
  protected:
    void TearDown() override {
        engine::Canvas::screenSize = {1280.0f, 720.0f};
        MenuFixture::TearDown();
    }

    // What is painted over the canvas, in canvas units: the rescue minimap (the GUI pass paints it in
    // the upper-left corner, a fraction of the window) and the touch controls (the renderer paints them
    // scaled with the window's height, not as the canvas is): the stick, each button and its key name.
    std::vector<std::pair<std::string, Rect>> Painted(bool minimap) {
        std::vector<std::pair<std::string, Rect>> out;
        const Vector2 screen = engine::Canvas::screenSize;
        const float s = world->FindByPath("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
        // Screen pixels (top-left origin) to canvas units (bottom-left origin).
        auto canvas = [&](const Rect& px) {
            return Rect(px.x / s, (screen.y - px.y - px.height) / s, px.width / s, px.height / s);
        };
        if (minimap) out.emplace_back("minimap", canvas(GUIManager::MapRect(screen.x, screen.y)));
        const engine::OnScreenControls controls;
        auto around = [](const engine::OnScreenControls::Circle& c) {
            return Rect(c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius);
        };
        out.emplace_back("stick", canvas(around(controls.joystick())));
        for (const auto& b : controls.buttons()) {
            Rect r = around(b.area);
            r.y -= 0.25f * r.height;  // the key name sits over the button's top
            r.height *= 1.25f;
            out.emplace_back(std::string(b.label) + " button", canvas(r));
        }
        return out;
    }

    // A fresh start of scene 1 at `level`, its first frame run (wakes and starts).
    std::function<void()> StartAt(int level) {
        return [this, level] {
            engine::Prefs::SetInt("Level", level);
            std::string error;
            ASSERT_TRUE(world->LoadScene(1, &error)) << error;
            Frames(1);
        };
    }

    // Every screen at every window size; the faults of each (screen, window) reported together.
    void CheckAll(const std::vector<Screen>& screens, const std::function<void()>& restart,
                  const std::function<std::vector<std::pair<std::string, Rect>>()>& extra) {
        for (const Screen& s : screens) {
            restart();
            s.show();
            for (const Vector2& w : kWindows) {
                engine::Canvas::screenSize = w;
                Frames(1, 0.0f);  // the scroll view follows the new size
                const auto faults = Faults(world->FindByPath("Canvas"), extra());
                std::string all;
                for (const std::string& f : faults) all += "\n  " + f;
                EXPECT_TRUE(faults.empty()) << s.name << " at " << w.x << "x" << w.y << ":" << all;
            }
            engine::Canvas::screenSize = {1280.0f, 720.0f};
        }
    }
};

TEST_F(ScreenLayoutTest, MenuScreensFitEveryWindowWithoutOverlaps) {
    auto menu = [this](int code) { return [this, code] { ui->Main_Menu(code); }; };
    auto swap = [this](const char* panel) {
        return [this, panel] {
            SetActive("Canvas/MainMenu", false);
            SetActive(panel, true);
        };
    };
    const std::vector<Screen> screens = {
        {"main menu", [] {}},
        {"showroom, owned hero", menu(0)},
        {"showroom, locked hero",
         [this] {
             ui->Main_Menu(0);
             ui->Main_Menu(13);
         }},
        {"level list from the showroom",
         [this] {
             ui->Main_Menu(0);
             ui->Main_Menu(6);
         }},
        {"level list over the main menu", menu(16)},
        {"level list, street fights chosen",
         [this] {
             ui->Main_Menu(16);
             ui->ModeSwitch(2);
         }},
        {"level list scrolled to the end",
         [this] {
             ui->Main_Menu(16);
             Widget<engine::Scrollbar>("Canvas/LevelSelection/ScrollBar").SetValue(1.0f);
         }},
        {"settings", menu(2)},
        {"share", swap("Canvas/Share")},
        {"more apps", swap("Canvas/MoreApps")},
        {"quit dialog", menu(4)},
        {"loading", swap("Canvas/Loading")},
    };
    CheckAll(
        screens, [this] { StartMenu(); }, [] { return std::vector<std::pair<std::string, Rect>>{}; });
}

TEST_F(ScreenLayoutTest, MissionScreensFitEveryWindowWithoutOverlaps) {
    auto only = [this](std::vector<const char*> shown) {
        return [this, shown] {
            for (const char* p : {"Canvas/IntroductionPanel", "Canvas/GamePlayPanel"}) SetActive(p, false);
            for (const char* p : shown) SetActive(p, true);
        };
    };
    auto over = [only](const char* panel) { return only({"Canvas/GamePlayPanel", panel}); };
    const std::vector<Screen> screens = {
        {"introduction",
         [this] {
             SetActive("Canvas/IntroductionPanel", true);
             Widget<engine::Text>("Canvas/IntroductionPanel/IntroText").text =
                 LevelManager::instance->mainString;
         }},
        {"mission HUD, stick hint", only({"Canvas/GamePlayPanel", "Canvas/GamePlayPanel/HandImgJoyStick"})},
        {"mission HUD, look hint", only({"Canvas/GamePlayPanel", "Canvas/GamePlayPanel/HandImgTrackPade"})},
        {"mission HUD, fly hint", only({"Canvas/GamePlayPanel", "Canvas/GamePlayPanel/HandImgFlyBtn"})},
        {"mission HUD, time is up", only({"Canvas/GamePlayPanel", "Canvas/GamePlayPanel/TimeFinished"})},
        {"pause", over("Canvas/PausePanel")},
        {"success",
         [this, over] {
             over("Canvas/LevelCompletePanel")();
             for (const char* p : {"LevelScore", "TimeTaken", "Coins"})
                 Widget<engine::Text>(std::string("Canvas/LevelCompletePanel/") + p).text = "100";
         }},
        {"failure", over("Canvas/LevelFailedPanel")},
        {"rate us", over("Canvas/RateUsPanel")},
        {"continue offer", over("Canvas/RewardAdPanel")},
        {"loading", over("Canvas/LoadingPanel")},
    };
    auto painted = [this] { return Painted(true); };
    CheckAll(screens, StartAt(3), painted);
}

// The touch controls are painted under the canvas, and a press goes to them only where no UI graphic
// takes it: in play, the HUD must leave the stick and every action button free for the finger.
TEST_F(ScreenLayoutTest, InPlayTheHudLeavesTheTouchControlsFreeForPresses) {
    for (const Vector2& w : kWindows) {
        engine::Canvas::screenSize = w;
        engine::Prefs::SetInt("Level", 3);
        std::string error;
        ASSERT_TRUE(world->LoadScene(1, &error)) << error;
        Frames(1);
        world->FindByPath("Canvas/IntroductionPanel")->SetActive(false);
        world->FindByPath("Canvas/GamePlayPanel")->SetActive(true);
        Frames(1, 0.0f);
        const engine::OnScreenControls controls;
        auto taker = [](Vector2 at) {
            const engine::Graphic* g = engine::UiPointer::Raycast(at);
            return g ? g->gameObject()->name() : std::string();
        };
        EXPECT_EQ(taker(controls.joystick().centre), "") << "the stick at " << w.x << "x" << w.y;
        for (const auto& b : controls.buttons())
            EXPECT_EQ(taker(b.area.centre), "") << b.label << " button at " << w.x << "x" << w.y;
    }
}

TEST_F(ScreenLayoutTest, StreetScreensFitEveryWindowWithoutOverlaps) {
    std::vector<std::filesystem::path> scenes;
    std::string error;
    ASSERT_TRUE(engine::SceneLoader::ReadBuildList(menutest::kData, "street", scenes, error)) << error;
    world->SetBuildList(scenes);
    const std::string intro = "Canvas/IntroductionPanel", card = intro + "/Card";
    auto only = [this, intro](std::vector<std::string> shown) {
        return [this, intro, shown] {
            for (const std::string& p : {intro, std::string("Canvas/gamePlayPanel")}) SetActive(p, false);
            for (const std::string& p : shown) SetActive(p, true);
        };
    };
    auto over = [only](const char* panel) { return only({"Canvas/gamePlayPanel", panel}); };
    // The briefing in full (the typewriter shows it a character at a time); level 1 has the longest.
    auto briefing = [this, card] {
        const engine::Component* gm = world->FindByPath("GMScript")->GetComponentByTypeName("GMScript");
        Widget<engine::Text>(card + "/mainTxt").text =
            gm->type()->FindField("mainString")->get(gm).asString();
    };
    const std::vector<Screen> screens = {
        {"briefing", briefing},
        {"the hero's reply",
         [this, card] {
             SetActive(card + "/mainTxt", false);
             SetActive(card + "/zarekTxt_Gameobject", true);
         }},
        {"the boss's answer",
         [this, intro, card] {
             SetActive(card + "/mainTxt", false);
             SetActive(card + "/zarekTxt_Gameobject", true);
             SetActive(card + "/vorranTxt_Gameobject", true);
             SetActive(intro + "/nextBtn", false);
         }},
        {"street HUD",
         [this, only] {
             only({"Canvas/gamePlayPanel"})();
             Widget<engine::Text>("Canvas/gamePlayPanel/txtCoin").text = "1234567";
             Widget<engine::Text>("Canvas/gamePlayPanel/txtTime").text = "02:30";
             Widget<engine::Text>("Canvas/gamePlayPanel/HeroHealth/healthTxt").text = "300";
         }},
        {"street pause", over("Canvas/PauseMenuPanel")},
        {"street game over", over("Canvas/gameOverPanel")},
        {"street level complete",
         [this, over] {
             over("Canvas/levelCompletePanel")();
             for (const char* p : {"levelScoreTxt", "timeBounesTxt", "totalScoreTxt"})
                 Widget<engine::Text>(std::string("Canvas/levelCompletePanel/") + p).text = "1000";
         }},
        {"street rate us", over("Canvas/RateUsPanel")},
        {"street loading", over("Canvas/loadingPanel")},
    };
    CheckAll(screens, StartAt(1), [this] { return Painted(false); });
}

}  // namespace
