#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Store;

constexpr std::int64_t kReady = -1;  // sent once the child's store is open
constexpr int kRounds = 40;

std::string StringValue(std::int64_t i) {
    return "value-" + std::to_string(i) + std::string(40 + i % 50, '#');
}

// The child: open the store, then write k<i> and s<i> for i = first, first + 1, ... until killed, sending
// 2i after SetInt returned and 2i + 1 after SetString returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, std::int64_t first, int ackFd) {
    engine::Log::SetEcho(false);
    auto send = [ackFd](std::int64_t message) {
        if (write(ackFd, &message, sizeof message) != sizeof message) _exit(4);
    };
    auto store = Store::Open(file);
    if (store == nullptr) _exit(3);
    send(kReady);
    for (std::int64_t i = first;; ++i) {
        store->SetInt("k" + std::to_string(i), static_cast<int>(i));
        send(2 * i);
        store->SetString("s" + std::to_string(i), StringValue(i));
        send(2 * i + 1);
    }
}

// Reads whole 8-byte messages from the child's pipe.
class AckReader {
  public:
    explicit AckReader(int fd) : fd_(fd) {}

    // Reads until `deadline` passes or `stop()` holds; returns false once the pipe is closed.
    bool Read(Clock::time_point deadline, const std::function<bool()>& stop) {
        while (!stop()) {
            int timeoutMs = -1;
            if (deadline != Clock::time_point::max()) {
                auto left =
                    std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
                if (left <= 0) return true;
                timeoutMs = static_cast<int>((left + 999) / 1000);
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) continue;
            char chunk[4096];
            ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got <= 0) return false;
            pending_.append(chunk, static_cast<std::size_t>(got));
            while (pending_.size() >= sizeof(std::int64_t)) {
                std::int64_t message;
                std::memcpy(&message, pending_.data(), sizeof message);
                pending_.erase(0, sizeof message);
                OnMessage(message);
            }
        }
        return true;
    }
    // Everything the child wrote before it died.
    void Drain() {
        while (Read(Clock::time_point::max(), [] { return false; })) {
        }
    }

    bool ready = false;
    std::int64_t lastAck = -1;  // the last acknowledged write, as 2i or 2i + 1
    std::int64_t firstAck = -1;
    bool inOrder = true;

  private:
    void OnMessage(std::int64_t message) {
        if (message == kReady) {
            ready = true;
            return;
        }
        if (firstAck < 0) {
            firstAck = message;
        } else if (message != lastAck + 1) {
            inOrder = false;
        }
        lastAck = message;
    }

    int fd_;
    std::string pending_;
};

// Kills a writing child at random moments (some during its open, most in the middle of writes) and checks
// that every write it reported done is in the file, that nothing in the file is wrong, and that the file
// never needs moving aside. The same file grows over all rounds.
TEST(StoreKillTest, AcknowledgedWritesSurviveSigkill) {
    storetest::ScratchDir dir;
    const std::filesystem::path file = dir / "progress.db";
    std::mt19937 rng(1234567);
    std::int64_t nextIndex = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> ackedRanges;  // [first, last] write numbers
    int roundsWithWrites = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool killDuringOpen = rng() % 5 == 0;
        const auto wait = std::chrono::microseconds(killDuringOpen ? rng() % 3000 : 1000 + rng() % 49000);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const Clock::time_point forked = Clock::now();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, nextIndex, fds[1]);
        }
        close(fds[1]);

        AckReader reader(fds[0]);
        auto never = [] { return false; };
        if (killDuringOpen) {
            reader.Read(forked + wait, never);
        } else {
            // The open grows slower as the file grows; time the writing from the moment it is open.
            reader.Read(forked + std::chrono::seconds(10), [&reader] { return reader.ready; });
            reader.Read(Clock::now() + wait, never);
        }
        kill(child, SIGKILL);
        reader.Drain();
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;
        EXPECT_TRUE(reader.inOrder);

        if (reader.lastAck >= 0) {
            EXPECT_EQ(reader.firstAck, 2 * nextIndex);
            ackedRanges.emplace_back(reader.firstAck, reader.lastAck);
            nextIndex = reader.lastAck / 2 + 1;
            ++roundsWithWrites;
        }

        std::uint64_t before = engine::Log::LastSeq();
        std::string error;
        auto store = Store::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(storetest::ErrorsSince(before).empty()) << storetest::ErrorsSince(before)[0].text;
        ASSERT_FALSE(std::filesystem::exists(dir / "progress.db.corrupt-1"));

        for (const auto& [first, last] : ackedRanges) {
            for (std::int64_t w = first; w <= last; ++w) {
                const std::int64_t i = w / 2;
                if (w % 2 == 0) {
                    ASSERT_EQ(store->GetInt("k" + std::to_string(i)), i) << "acknowledged SetInt lost";
                } else {
                    ASSERT_EQ(store->GetString("s" + std::to_string(i)), StringValue(i))
                        << "acknowledged SetString lost";
                }
            }
        }
        // Writes in flight at the kill may or may not be there, but nothing present may be wrong.
        for (const std::string& key : store->Keys()) {
            const std::int64_t i = std::stoll(key.substr(1));
            if (key[0] == 'k') {
                ASSERT_EQ(store->KindOf(key), Store::Kind::Int) << key;
                ASSERT_EQ(store->GetInt(key), i) << key;
            } else {
                ASSERT_EQ(key[0], 's') << key;
                ASSERT_EQ(store->GetString(key), StringValue(i)) << key;
            }
        }
    }
    EXPECT_GE(roundsWithWrites, kRounds / 2) << "too few rounds got as far as writing";
}

}  // namespace
