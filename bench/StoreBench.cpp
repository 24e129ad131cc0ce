// Cost of one saved-progress write (a committed SQLite transaction on a real file) and one read (cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/Store.h"

namespace {

class BenchStore {
  public:
    BenchStore() {
        engine::Log::SetEcho(false);
        dir_ = std::filesystem::temp_directory_path() / ("herocity-StoreBench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        store_ = engine::Store::Open(dir_ / "progress.db");
        // A store about the size the game keeps: the fixed keys plus per-level flags and hero keys.
        for (int i = 0; i < 40; ++i) store_->SetInt("level" + std::to_string(i), 1);
        store_->SetString("Panel", "carSelection");
        store_->SetInt("Cash", 0);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::Store& Get() { return *store_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Store> store_;
};

void BM_StoreWriteInt(benchmark::State& state) {
    BenchStore store;
    const std::string key = "Cash";
    int value = 0;
    for (auto _ : state) store.Get().SetInt(key, ++value);
}
BENCHMARK(BM_StoreWriteInt);

void BM_StoreReadInt(benchmark::State& state) {
    BenchStore store;
    const std::string key = "level17";
    for (auto _ : state) benchmark::DoNotOptimize(store.Get().GetInt(key));
}
BENCHMARK(BM_StoreReadInt);

}  // namespace
