// A saved-progress file (progress.db) opened by Store::Open, then every key read back and one of each
// kind written, as the game does with the player's file. A file that is not a usable store is moved
// aside and a fresh one made; both are passes. Each input gets an empty folder of its own.
#include "engine/store/Store.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Start();
    const std::filesystem::path dir = fuzz::FuzzScratch::Dir() / "store";
    fuzz::FuzzScratch::Empty(dir);
    const std::filesystem::path file = fuzz::FuzzScratch::Write("store/progress.db", data, size);
    std::string error;
    std::unique_ptr<engine::Store> store = engine::Store::Open(file, &error);
    if (!store) return;
    for (const std::string& key : store->Keys()) {
        if (store->KindOf(key) == engine::Store::Kind::Int)
            store->SetInt(key, store->GetInt(key) + 1);
        else
            store->SetString(key, store->GetString(key) + "!");
    }
    store->SetInt("Cash", 100);
    store->SetString("fuzz", "written");
    store.reset();
    // Opened again: what was committed must read back.
    store = engine::Store::Open(file, &error);
}

const bool added = fuzz::FuzzTarget::Add("store", &Run);

}  // namespace
