// The deep child search: breadth first, the parent itself first, inactive objects included.
#include <gtest/gtest.h>

#include "game/common/mathodClass.h"
#include "support/WorldFixture.h"

namespace {

// Builds a small tree of named objects and checks by pointer which one FindDeepChild returns, so
// that three objects can share the name Target and still be told apart. SetUp makes the tree anew
// for each test. Creation order matters: arm comes before body, so a depth-first search would
// reach the depth 3 Target first and fail the first test.
class FindDeepChildTest : public testing_support::WorldFixture {
protected:
    // root
    //   arm            (inactive)
    //     hand
    //       Target     <- depth 3
    //   body
    //     Target       <- depth 2, the shallowest
    //   leg
    //     Target       <- depth 2, later sibling
    void SetUp() override {
        WorldFixture::SetUp();
        root = Make("root", nullptr);
        engine::Transform* arm = Make("arm", root);
        arm->gameObject()->SetActive(false);
        deep = Make("Target", Make("hand", arm));
        shallow = Make("Target", Make("body", root));
        Make("Target", Make("leg", root));
        // The name is unique in the tree and sits under the inactive arm, so finding it proves the
        // search went into that branch.
        hidden = Make("Hidden", Make("wrist", arm));
    }
    engine::Transform* Make(const char* name, engine::Transform* parent) {
        return world->CreateGameObject(name, parent)->transform();
    }
    engine::Transform* root = nullptr;
    engine::Transform* deep = nullptr;
    engine::Transform* shallow = nullptr;
    engine::Transform* hidden = nullptr;
};

TEST_F(FindDeepChildTest, ShallowestMatchWinsThenSiblingOrder) {
    EXPECT_EQ(mathodClass::FindDeepChild(root, "Target"), shallow);
}

TEST_F(FindDeepChildTest, SearchesInactiveObjects) {
    EXPECT_EQ(mathodClass::FindDeepChild(root, "Hidden"), hidden);
    // Two parents up from deep is arm, so this search starts on an inactive object and has no
    // shallower Target in reach.
    EXPECT_EQ(mathodClass::FindDeepChild(deep->parent()->parent(), "Target"), deep);
}

TEST_F(FindDeepChildTest, TestsTheParentItselfFirst) {
    EXPECT_EQ(mathodClass::FindDeepChild(root, "root"), root);
    EXPECT_EQ(mathodClass::FindDeepChild(shallow, "Target"), shallow);
}

TEST_F(FindDeepChildTest, NamesMatchExactlyOrNothingIsFound) {
    EXPECT_EQ(mathodClass::FindDeepChild(root, "target"), nullptr);
    // A prefix must not match, just as a different case must not.
    EXPECT_EQ(mathodClass::FindDeepChild(root, "Targe"), nullptr);
    EXPECT_EQ(mathodClass::FindDeepChild(nullptr, "Target"), nullptr);
}

}  // namespace
