#pragma once
// ScratchStore: a throwaway saved-progress store for a benchmark run, in a temp folder of its own (named
// after the tool and the process), put in use for Prefs while it lives and removed with the folder after.
// The keys a run writes never reach the player's store.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Store.h"

class ScratchStore {
  public:
    ScratchStore() = default;
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    // Opens the store under the temp folder as "<tool>_<pid>"; false with `error` set when it cannot.
    bool Open(const std::string& tool, std::string& error);
    engine::Store* store() const { return store_.get(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Store> store_;
};
