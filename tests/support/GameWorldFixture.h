#pragma once
// A fresh world with the game's types registered, its saved progress in a scratch store of its own,
// and the random source seeded as the suite asks: the common start of the game-level fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/platform/Random.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/common/GameTypes.h"
#include "tests/engine/store/ScratchDir.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class GameWorldFixture : public WorldFixture {
  protected:
    // Call from the suite's SetUp (then ASSERT on HasFatalFailure if it goes on).
    void StartGameWorld(std::uint64_t seed) {
        WorldFixture::SetUp();
        RegisterGameTypes();
        store = engine::Store::Open(dir.Path() / "progress.db");
        ASSERT_NE(store, nullptr);
        engine::Prefs::Use(store.get());
        engine::Random::Seed(seed);
    }

    storetest::ScratchDir dir;
    std::unique_ptr<engine::Store> store;
};

}  // namespace testing_support
