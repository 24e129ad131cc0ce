// RectTransform rects for point anchors, stretches and pivots inside canvases of any screen size, and
// OnRectTransformDimensionsChange when a rect really changes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// Counts the calls it gets; a `faulty` one also throws, as a script bug would.
class DimensionsProbe : public engine::Component {
  public:
    int changes = 0;
    bool faulty = false;
    void OnRectTransformDimensionsChange() override {
        ++changes;
        if (faulty) throw std::runtime_error("layout script broke");
    }
};

// A layout script: keeps its child half as wide as itself, and notes the child's width as it reads it.
class HalfWidth : public engine::Component {
  public:
    RectTransform* child = nullptr;
    float seen = 0.0f;
    void OnRectTransformDimensionsChange() override {
        child->sizeDelta.x = GetComponent<RectTransform>()->rect().width / 2.0f;
        seen = child->rect().width;
    }
};

class RectTransformTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvasObject = world->CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    RectTransform* Add(const std::string& name, GameObject* parent) {
        GameObject* go = world->CreateGameObject(name, parent->transform());
        return go->AddComponent<RectTransform>();
    }
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsStretchesAndPivotsPlaceTheRect) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Rect expected;  // in the 1280x720 canvas
    };
    const Case cases[] = {
        {"defaults: 100x100 at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {0.5f, 0.5f},
         {590, 310, 100, 100}},
        {"full stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 1280, 720}},
        {"stretch with 10/20 insets", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}, {10, 20, 1260, 680}},
        {"stretch moved", {0, 0}, {1, 1}, {30, -5}, {-20, -40}, {0.5f, 0.5f}, {40, 15, 1260, 680}},
        {"lower-left corner, pivot there", {0, 0}, {0, 0}, {10, 20}, {200, 50}, {0, 0}, {10, 20, 200, 50}},
        {"upper-right corner, pivot there",
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 40},
         {1, 1},
         {1170, 670, 100, 40}},
        {"top bar", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {0, 640, 1280, 80}},
        {"left column, 30% wide", {0, 0}, {0.3f, 1}, {0, 0}, {0, 0}, {0, 0.5f}, {0, 0, 384, 720}},
        {"pivot on the left edge",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {0, 0.5f},
         {640, 310, 100, 100}},
        {"anchored above the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 100},
         {300, 80},
         {0.5f, 0.5f},
         {490, 420, 300, 80}},
    };
    RectTransform* rt = Add("Panel", canvasObject);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        rt->pivot = c.pivot;
        ExpectRect(rt->rect(), c.expected);
    }
}

TEST_F(RectTransformTest, ChildrenArePlacedInTheirParentsRect) {
    RectTransform* panel = Add("Panel", canvasObject);
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->pivot = {0, 0};
    panel->anchoredPosition = {10, 20};
    panel->sizeDelta = {200, 50};
    // A plain object between them does not count: the nearest RectTransform above is the parent.
    GameObject* group = world->CreateGameObject("Group", panel->transform());
    RectTransform* fill = Add("Fill", group);
    fill->Stretch();
    RectTransform* icon = Add("Icon", panel->gameObject());
    icon->sizeDelta = {20, 20};

    EXPECT_EQ(fill->parentRectTransform(), panel);
    ExpectRect(fill->rect(), {10, 20, 200, 50});
    ExpectRect(icon->rect(), {100, 35, 20, 20});
    EXPECT_EQ(icon->canvas(), canvas);

    panel->sizeDelta = {400, 50};
    ExpectRect(fill->rect(), {10, 20, 400, 50});
    ExpectRect(icon->rect(), {200, 35, 20, 20});
}

TEST_F(RectTransformTest, TheCanvasScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 0.5f, 1.0f},
        {{1920, 1080}, {1280, 720}, 0.5f, 1.5f},
        {{2560, 720}, {1280, 720}, 0.0f, 2.0f},  // by the width
        {{2560, 720}, {1280, 720}, 1.0f, 1.0f},  // by the height
        {{2560, 720}, {1280, 720}, 0.5f, std::sqrt(2.0f)},
        {{800, 600}, {0, 0}, 0.5f, 1.0f},  // no reference: one unit per pixel
    };
    RectTransform* root = canvasObject->AddComponent<RectTransform>();
    root->sizeDelta = {10, 10};  // a root canvas's own rect is the whole canvas whatever it says
    RectTransform* full = Add("Full", canvasObject);
    full->Stretch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Canvas::screenSize = c.screen;
        canvas->referenceResolution = c.reference;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const Rect expected(Vector2(), c.screen / c.scale);
        ExpectRect(root->rect(), expected);
        ExpectRect(full->rect(), expected);
    }

    // Without any canvas a RectTransform is placed in the screen itself.
    GameObject* loose = world->CreateGameObject("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    rt->Stretch();
    ExpectRect(rt->rect(), {0, 0, 800, 600});
}

TEST_F(RectTransformTest, ObjectsHearWhenTheirRectChanges) {
    RectTransform* panel = Add("Panel", canvasObject);
    panel->Stretch();
    RectTransform* centre = Add("Centre", panel->gameObject());
    RectTransform* corner = Add("Corner", panel->gameObject());  // pinned to the lower-left: never moves
    corner->anchorMin = corner->anchorMax = corner->pivot = {0, 0};
    corner->anchoredPosition = {10, 10};
    auto* panelProbe = panel->gameObject()->AddComponent<DimensionsProbe>();
    auto* centreProbe = centre->gameObject()->AddComponent<DimensionsProbe>();
    auto* cornerProbe = corner->gameObject()->AddComponent<DimensionsProbe>();
    // Built in code, each was enabled with the default layout and then moved: they hear of that once.
    Frames(1);
    EXPECT_EQ(panelProbe->changes, 1);
    EXPECT_EQ(centreProbe->changes, 0) << "the default layout, still in the same place";
    panelProbe->changes = cornerProbe->changes = 0;
    Frames(2);
    EXPECT_EQ(panelProbe->changes, 0) << "nothing changed since";

    Canvas::screenSize = {1920, 1200};  // a taller screen: the canvas grows
    Frames(1);
    EXPECT_EQ(panelProbe->changes, 1);
    EXPECT_EQ(centreProbe->changes, 1) << "its parent grew, so the centre moved";
    EXPECT_EQ(cornerProbe->changes, 0) << "same rect";
    Frames(3);
    EXPECT_EQ(panelProbe->changes, 1) << "once per change";

    // A parent resize reaches the children; a broken callback ends only its own call.
    centreProbe->faulty = true;
    auto* second = centre->gameObject()->AddComponent<DimensionsProbe>();
    auto* disabled = centre->gameObject()->AddComponent<DimensionsProbe>();
    disabled->enabled = false;
    panel->anchoredPosition = {30, 0};  // the panel and all in it move right
    Frames(1);
    EXPECT_EQ(panelProbe->changes, 2);
    EXPECT_EQ(centreProbe->changes, 2);
    EXPECT_EQ(second->changes, 1);
    EXPECT_EQ(disabled->changes, 0);
    EXPECT_EQ(cornerProbe->changes, 1) << "pinned to its parent's corner, which moved";
    EXPECT_EQ(LogLinesWith("OnRectTransformDimensionsChange: layout script broke"), 1) << LogText();

    // Inactive objects are not told; once active again they start from their rect as it is then.
    centre->gameObject()->SetActive(false);
    panel->anchoredPosition = {60, 0};
    Frames(1);
    EXPECT_EQ(second->changes, 1);
    centre->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(second->changes, 1);

    // RefreshLayout tells at once, without waiting for the end of the frame.
    panel->anchoredPosition = {0, 0};
    world->GetSystem<engine::UiSystem>()->RefreshLayout();
    EXPECT_EQ(second->changes, 2);
}

TEST_F(RectTransformTest, ALayoutScriptReadsFreshRectsAndWhatItMovesIsToldAtOnce) {
    RectTransform* panel = Add("Panel", canvasObject);
    panel->Stretch();
    RectTransform* child = Add("Child", panel->gameObject());
    auto* script = panel->gameObject()->AddComponent<HalfWidth>();
    script->child = child;
    auto* childProbe = child->gameObject()->AddComponent<DimensionsProbe>();
    Frames(1);
    childProbe->changes = 0;

    canvas->referenceResolution = {0, 0};
    Canvas::screenSize = {1000, 500};
    Frames(1);
    EXPECT_FLOAT_EQ(script->seen, 500.0f) << "the child's rect as just set, not as it was";
    EXPECT_FLOAT_EQ(child->rect().width, 500.0f);
    EXPECT_EQ(childProbe->changes, 1) << "moved by the script, told in the same pass";
}

TEST_F(RectTransformTest, DestroyedRectTransformsLeaveTheService) {
    RectTransform* a = Add("A", canvasObject);
    RectTransform* b = Add("B", canvasObject);
    auto* probe = b->gameObject()->AddComponent<DimensionsProbe>();
    engine::Destroy(a->gameObject());
    Frames(1);
    Canvas::screenSize = {1280, 1024};  // a squarer screen: a canvas of another shape
    Frames(1);
    EXPECT_EQ(probe->changes, 1);
    auto& rects = world->GetSystem<engine::UiSystem>()->rectTransforms();
    EXPECT_EQ(std::count(rects.begin(), rects.end(), b), 1);
    EXPECT_EQ(std::count(rects.begin(), rects.end(), nullptr), 0) << "holes are compacted";
}

}  // namespace
