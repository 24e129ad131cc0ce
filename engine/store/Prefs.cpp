/*
 * Forwards each call to the one store held in a process-wide pointer, and supplies the default or
 * drops the write when there is none.
 */
#include "engine/store/Prefs.h"

#include <fmt/format.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

Store* currentStore = nullptr;
bool warnedNoStore = false;

// One line per process: a headless run without a data dir would otherwise log every coin pickup.
// `key` is null for DeleteAll.
void DropWrite(const std::string* key) {
    // The flag is never reset, so closing a later store brings no second warning.
    if (warnedNoStore) return;
    warnedNoStore = true;
    std::string what =
        key == nullptr ? std::string("deleting every key") : fmt::format("the write of key '{}'", *key);
    Log::Warning(
        fmt::format("Saved progress: no store is open, so {} and every later write is dropped", what));
}

}  // namespace

void Prefs::Use(Store* store) {
    // Only the pointer changes: the previous store is neither flushed nor closed here.
    currentStore = store;
}

Store* Prefs::Current() {
    return currentStore;
}

int Prefs::GetInt(const std::string& key) {
    // A store also gives 0 for an absent key or one holding a string; HasKey tells a saved 0 from
    // no value.
    return currentStore != nullptr ? currentStore->GetInt(key) : 0;
}

void Prefs::SetInt(const std::string& key, int value) {
    if (currentStore != nullptr) {
        // The returned bool is not passed on. If the file write fails, the store still holds the
        // new value in memory, so GetInt returns it for the rest of the run.
        currentStore->SetInt(key, value);
    } else {
        DropWrite(&key);
    }
}

std::string Prefs::GetString(const std::string& key) {
    return currentStore != nullptr ? currentStore->GetString(key) : std::string();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (currentStore != nullptr) {
        currentStore->SetString(key, value);
    } else {
        DropWrite(&key);
    }
}

bool Prefs::HasKey(const std::string& key) {
    return currentStore != nullptr && currentStore->HasKey(key);
}

void Prefs::DeleteAll() {
    if (currentStore != nullptr) {
        currentStore->DeleteAll();
    } else {
        DropWrite(nullptr);
    }
}

}  // namespace engine
