/*
 * Opens the store and points Prefs at it, then undoes both in reverse order on destruction.
 */
#include "bench/common/ScratchStore.h"

#include <system_error>

#include <unistd.h>

#include "engine/store/Prefs.h"
#include "engine/store/Store.h"

bool ScratchStore::Open(const std::string& tool, std::string& error) {
    dir_ = std::filesystem::temp_directory_path() / (tool + "_" + std::to_string(::getpid()));
    store_ = engine::Store::Open(dir_ / "progress.db", &error);
    if (!store_) return false;
    engine::Prefs::Use(store_.get());
    return true;
}

ScratchStore::~ScratchStore() {
    // Prefs was given a raw pointer, so it must let go before the store is freed.
    if (store_) engine::Prefs::Use(nullptr);
    store_.reset();
    // Empty if Open was never called; after a failed Open the folder is still removed.
    if (dir_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}
