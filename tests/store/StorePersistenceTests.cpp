// Purchases live in the settings file: they survive a restart and a kill right after buying.
#include "tests/engine/storage/StorageTestSupport.h"
#include "tests/store/StoreFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using game::StoreItemType;
using game::StoreManager;

namespace {

// Buys Animation 3 and 12 on the file's store; `bought` runs as soon as both purchases have returned.
void BuyThreeAndTwelve(const std::filesystem::path& path, const std::function<void()>& bought = {}) {
    // No store screen is registered here, so the purchases also have to work without one.
    engine::Settings::OpenFile(path);
    engine::Runtime runtime;
    store_test::FakeGold gold;
    game::RaceFlowApi::SetInstance(&gold);
    StoreManager* store = StoreManager::Create(store_test::Catalogue());
    store->PurchaseItem(*store->GetItemWithData(StoreItemType::Animation, 3));
    store->PurchaseItem(*store->GetItemWithData(StoreItemType::Animation, 12));
    // Called while the runtime and the settings file are still open, so nothing that a normal
    // shutdown might write has happened yet.
    if (bought) bought();
    // The gold keeper is a local variable, so it is unregistered before it goes out of scope.
    game::RaceFlowApi::SetInstance(nullptr);
}

void ExpectBothBought(const std::filesystem::path& path) {
    engine::Settings::OpenFile(path);
    {
        // The inner block ends the runtime and its store before the settings are switched away
        // from the file.
        engine::Runtime runtime;
        StoreManager* store = StoreManager::Create(store_test::Catalogue());
        EXPECT_EQ(engine::Settings::GetString("PurchasedStoreItems_Animation"), "_3__12_");
        EXPECT_TRUE(StoreManager::IsItemPurchased(*store->GetItemWithData(StoreItemType::Animation, 3)));
        EXPECT_EQ(store->AnimationInUse(), 12);
    }
    engine::Settings::UseMemory();
}

}  // namespace

TEST(StorePersistence, PurchasesSurviveARestart) {
    engine::testing::TempDir dir;
    const std::filesystem::path path = dir / "settings.db";
    BuyThreeAndTwelve(path);
    // Leaves the file, so the values checked next have to be read from disk again.
    engine::Settings::UseMemory();
    ExpectBothBought(path);
}

TEST(StorePersistence, PurchasesSurviveASigkillRightAfterTheyReturn) {
    engine::testing::TempDir dir;
    const std::filesystem::path path = dir / "settings.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No assertions on this side: buy, say so, wait for the kill.
        close(fds[0]);
        BuyThreeAndTwelve(path, [&] {
            const char done = 1;
            // _exit ends the child at once, without running destructors or returning into the test
            // framework.
            if (write(fds[1], &done, 1) != 1) _exit(2);
            // pause returns after a handled signal, hence the loop. The callback never returns, so
            // the child gets no orderly shutdown.
            for (;;) pause();
        });
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking for ever.
    close(fds[1]);
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so the file is not reopened while another process
    // still holds it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ExpectBothBought(path);
}
