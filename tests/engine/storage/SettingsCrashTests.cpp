// A writer killed at an arbitrary point loses nothing it had acknowledged.
#include "engine/core/Debug.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

using namespace engine;
using engine::testing::TempDir;

namespace {

// The round is part of each key, so all rounds share one database without overwriting each other
// and earlier ones can be checked again.
std::string IntKey(int round, int i) {
    return fmt::format("r{}-k{}", round, i);
}
std::string StringKey(int round, int i) {
    return fmt::format("r{}-s{}", round, i);
}
// The value depends on both numbers, so a row stored under the wrong key would be noticed.
std::string StringValue(int round, int i) {
    return fmt::format("value \"{}\"\nof round {}", i, round);
}

// Child side: writes until killed, acknowledging each index once its Sets have returned.
// Only async-signal-safe exits and no test assertions here.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, int round, int ackFd) {
    // Opened after the fork, in the child itself, because an SQLite connection must not be carried
    // across a fork.
    auto store = SqliteSettingsStore::Open(path);
    for (std::int32_t i = 0; i < 1000000; ++i) {
        store->SetInt(IntKey(round, i), i);
        store->SetString(StringKey(round, i), StringValue(round, i));
        // Written after the pair and before the acknowledgement, so at a kill it can be one ahead
        // of the last index the parent has read.
        store->SetInt("LastIndex", i);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
    _exit(0);
}

// Reads one acknowledgement; false at the end of the pipe.
bool ReadAck(int fd, std::int32_t& ack) {
    auto* bytes = reinterpret_cast<char*>(&ack);
    size_t got = 0;
    // A read from a pipe may return fewer bytes than asked for, so the parts are gathered until
    // the index is whole.
    while (got < sizeof ack) {
        const ssize_t n = read(fd, bytes + got, sizeof ack - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SettingsCrash, EveryAcknowledgedWriteSurvivesSigkill) {
    TempDir dir;
    const std::filesystem::path path = dir / "settings.db";
    // The fixed seed gives the same acknowledgement counts on each run, though the exact instant
    // of the kill still varies.
    std::mt19937 random(0x5e771);
    std::vector<int> lastAcked;  // per round, -1 when nothing was acknowledged
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        const int killAfter = std::uniform_int_distribution<int>(1, 120)(random);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        // The parent must drop its own write end. Otherwise the draining loop after the kill would
        // never see the end of the pipe and would block.
        close(fds[1]);

        int last = -1;
        std::int32_t ack = 0;
        int count = 0;
        while (count < killAfter && ReadAck(fds[0], ack)) {
            EXPECT_EQ(ack, last + 1);
            last = ack;
            ++count;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // This tells a kill apart from a child that ended by itself, with 0 after its last index
        // or 2 after a failed write.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        while (ReadAck(fds[0], ack)) last = ack;  // sent before the kill landed: acknowledged too
        close(fds[0]);
        // Indices start at 0, so last + 1 is the number of acknowledgements.
        EXPECT_GE(last + 1, killAfter);
        lastAcked.push_back(last);

        LogCapture capture;
        auto store = SqliteSettingsStore::Open(path);
        EXPECT_TRUE(store->persistent());
        // Recovery after the kill must be quiet: an error here would mean the file was taken for
        // bad.
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        const int lastIndex = store->GetInt("LastIndex", -1);
        // After acknowledgement 41 the stored index is 41, or 42 if the kill fell between that Set
        // and its acknowledgement. It can't be 43, since 42 would have been acknowledged first.
        EXPECT_TRUE(lastIndex == last || lastIndex == last + 1) << lastIndex << " after ack " << last;
        // This round's acknowledged values and every earlier round's are all there.
        int missing = 0;
        for (int r = 0; r <= round; ++r) {
            for (int i = 0; i <= lastAcked[static_cast<size_t>(r)]; ++i) {
                const bool intOk = store->GetInt(IntKey(r, i), -1) == i;
                const bool stringOk = store->GetString(StringKey(r, i)) == StringValue(r, i);
                if (!intOk || !stringOk) {
                    ++missing;
                    ADD_FAILURE() << "lost round " << r << " index " << i;
                }
                // Stops after six losses so that a broken store doesn't flood the output.
                if (missing > 5) return;
            }
        }
    }
}

}  // namespace
