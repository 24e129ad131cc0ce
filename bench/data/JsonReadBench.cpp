// Reading a big JSON data file: a scene of N empty objects ({"objects": [{},{},...]}, 3 bytes each),
// read whole and refused at its first object. The time should grow with N and no faster: the reader's
// check for repeated keys once made it quadratic (400,000 objects took half a minute).
//
//   herocity_bench --benchmark_filter=JsonRead
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataReader.h"
#include "engine/data/ObjectDesc.h"

namespace {

void BM_JsonReadEmptyObjects(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("herocity-json-read-" + std::to_string(getpid()) + ".json");
    {
        std::string text = "{\"objects\": [";
        text.reserve(count * 3 + 16);
        for (std::size_t i = 0; i < count; ++i) text += i ? ",{}" : "{}";
        text += "]}";
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string error;
    for (auto _ : state) {
        engine::SceneDesc scene;
        error.clear();
        benchmark::DoNotOptimize(engine::DataReader::ReadScene(file, scene, error));
    }
    std::filesystem::remove(file);
    if (error.find("/objects/0: missing key 'name'") == std::string::npos) state.SkipWithError(error.c_str());
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_JsonReadEmptyObjects)->Arg(100000)->Arg(400000)->Arg(1600000)->Unit(benchmark::kMillisecond);

}  // namespace
