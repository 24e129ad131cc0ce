#pragma once
// What the ad-network tests share: a world with its networks, and a record of callbacks with the frame
// each arrived in.
#include <string>
#include <vector>

#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/time/Time.h"
#include "support/WorldFixture.h"

namespace testing_support {

struct AdEventLog {
    struct Entry {
        std::string what;
        int frame;
    };
    std::vector<Entry> entries;

    void Add(std::string what) { entries.push_back({std::move(what), engine::Time::frameCount}); }
    // The callbacks so far, in order, and forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.what);
        entries.clear();
        return out;
    }
};

class AdFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ads = &world->EnsureSystem<engine::AdNetworks>();
    }
    void SetPolicy(engine::AdNetwork network, const std::vector<std::string>& words) {
        engine::AdPolicy policy = ads->Simulated(network)->policy();
        std::string error;
        ASSERT_TRUE(engine::AdPolicy::Parse(words, policy, error)) << error;
        ads->Simulated(network)->SetPolicy(policy);
    }

    engine::AdNetworks* ads = nullptr;
    AdEventLog events;
};

}  // namespace testing_support
