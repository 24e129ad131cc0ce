/*
 * Checks that the static Prefs calls act on whichever Store was last passed to Prefs::Use. Each
 * test opens a store in a scratch directory and puts it in use, then compares what Prefs returns
 * with what the store itself holds. With null in use, reads fall back to defaults and writes are
 * dropped.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

using engine::Prefs;
using engine::Store;

class PrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        store_ = Store::Open(dir_ / "progress.db");
        ASSERT_NE(store_, nullptr);
        Prefs::Use(store_.get());
    }
    // Runs before store_ is destroyed, so Prefs is not left pointing at a freed store.
    void TearDown() override { Prefs::Use(nullptr); }

    // Declared before store_ so that it is destroyed after it.
    storetest::ScratchDir dir_;
    std::unique_ptr<Store> store_;
};

TEST_F(PrefsTest, CallsGoToTheStoreInUse) {
    Prefs::SetInt("Cash", 10);
    Prefs::SetString("Panel", "carSelection");
    EXPECT_EQ(store_->GetInt("Cash"), 10);
    EXPECT_EQ(store_->GetString("Panel"), "carSelection");
    EXPECT_EQ(Prefs::GetInt("Cash"), 10);
    EXPECT_EQ(Prefs::GetString("Panel"), "carSelection");
    // Reading a text value as a number gives 0.
    EXPECT_EQ(Prefs::GetInt("Panel"), 0);
    EXPECT_FALSE(Prefs::HasKey("ratedone"));
    Prefs::SetInt("ratedone", 1);
    EXPECT_TRUE(Prefs::HasKey("ratedone"));

    auto other = Store::Open(dir_ / "other.db");
    ASSERT_NE(other, nullptr);
    Prefs::Use(other.get());
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    Prefs::SetInt("Cash", 3);
    EXPECT_EQ(store_->GetInt("Cash"), 10);

    Prefs::Use(store_.get());
    Prefs::DeleteAll();
    EXPECT_TRUE(store_->Keys().empty());
    EXPECT_EQ(other->GetInt("Cash"), 3);
}

TEST_F(PrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesWarnOncePerProcess) {
    Prefs::SetInt("Cash", 10);
    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_EQ(Prefs::GetString("Panel"), "");
    EXPECT_FALSE(Prefs::HasKey("Cash"));

    Prefs::SetInt("Cash", 99);
    Prefs::SetString("Panel", "carSelection");
    Prefs::DeleteAll();
    Prefs::SetInt("Music", 1);
    // Since(0): the warning counts for the whole process, whichever test dropped a write first.
    int warnings = 0;
    for (const auto& line : storetest::LinesSince(0, engine::LogLevel::Warning)) {
        if (line.text.find("no store is open") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);

    Prefs::Use(store_.get());
    // The 10 written before the store was taken away must survive both the later 99 and the
    // DeleteAll.
    EXPECT_EQ(Prefs::GetInt("Cash"), 10) << "a dropped write or DeleteAll reached the store";
    EXPECT_FALSE(Prefs::HasKey("Panel"));
    EXPECT_FALSE(Prefs::HasKey("Music"));
}

}  // namespace
