/*
 * Builds a small level of coin paths and checks that coins are laid at the right spots, reused
 * between races, paid for once and spun together. The Coins fixture supplies the manager, its
 * templates and effects; a test adds paths under Level/Gold and then calls CreateLevelCoins, so
 * paths must exist before that call. Coins then move between the manager's activeCoins and
 * coinPool, and the tests read these two lists along with the gold count. CoinRun adds a moving
 * runner, so that collection also runs through the physics triggers and the collision manager.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/SceneLoader.h"
#include "engine/services/HeadlessServices.h"
#include "engine/services/Services.h"
#include "engine/spline/Spline.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/CoinManager.h"
#include "game/obstacles/CoinPath.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/runner/CollisionManager.h"
#include "tests/support/PresentationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Coin;
using game::CoinManager;
using game::CoinPath;
using game::CoinType;

// A scene's coin manager with a template per coin type (the coin prefab, its type overridden),
// three collection effects and a game manager that keeps the gold.
class Coins : public ::testing::Test {
protected:
    // The order counts: the game's types are registered before the coin prefab is instantiated,
    // and the manager gets its templates and effects before any test lays coins.
    void SetUp() override {
        game::RegisterGameTypes();
        game = presentation_test::MakeGameManager({});
        // Starts from a known amount, so the tests can compare gold with exact numbers.
        game->SetGoldCount(0);
        auto* holder = GameObject::Create("CoinManager");
        auto* templates = GameObject::Create("Templates", holder->transform());
        for (CoinType type : {CoinType::type1, CoinType::type2}) {
            auto coin = engine::InstantiateFromDocument("prefabs/Coin", templates->transform());
            // Both templates come from the same prefab, so the type has to be set on each copy.
            // CoinType::type3 gets none, which the test of bad paths relies on.
            ASSERT_TRUE(coin.ok()) << coin.error().message;
            (*coin)->GetComponent<Coin>()->type = type;
            templateCoins.push_back((*coin)->GetComponent<Coin>());
        }
        // Switching off the parent takes both templates out of the scene at once; they stay
        // reachable through templateCoins.
        templates->SetActive(false);
        manager = holder->AddComponent<CoinManager>();
        for (Coin* coin : templateCoins) manager->coinTemplates.emplace_back(coin);
        // Three effects against the four coins of the usual path, so the fourth collection has to
        // come round to the first effect.
        for (int i = 0; i < 3; ++i) {
            auto* effect = GameObject::Create("Collected" + std::to_string(i), holder->transform())
                               ->AddComponent<engine::ParticleSystem>();
            effect->loop = false;
            effect->duration = 0.5f;
            // With no start of their own, an effect found playing must have been started by a
            // collected coin.
            effect->playOnAwake = false;
            effects.push_back(effect);
            manager->coinCollectedParticles.emplace_back(effect);
        }
        // These two names are part of what is tested: a refused path is reported by its place in
        // the hierarchy, as in 'Level/Gold/Bad'.
        level = GameObject::Create("Level");
        gold = GameObject::Create("Gold", level->transform());
    }

    // A straight path along +x from `start`, `length` long.
    CoinPath* MakePath(const std::string& name, const Vector3& start, float length, float spacing,
                       CoinType type = CoinType::type1) {
        return MakeCurve(name, {start, start + Vector3(length, 0.0f, 0.0f)}, spacing, type);
    }

    // Only builds the path; its coins appear when the manager is asked to place them. Points are
    // in world space, so a test can compare coin positions with them directly.
    CoinPath* MakeCurve(const std::string& name, std::vector<Vector3> points, float spacing,
                        CoinType type = CoinType::type1, bool closed = false) {
        auto* object = GameObject::Create(name, gold->transform());
        auto* spline = object->AddComponent<engine::Spline>();
        spline->type = engine::SplineType::Linear;
        spline->space = engine::SplineSpace::World;
        spline->closed = closed;
        spline->points = std::move(points);
        auto* path = object->AddComponent<CoinPath>();
        path->coinDisance = spacing;
        path->coinType = type;
        return path;
    }

    // Keeps the order of activeCoins, so a comparison checks the order of placement as well as the
    // positions.
    std::vector<float> PlacedX() const {
        std::vector<float> xs;
        for (const auto& coin : manager->activeCoins) xs.push_back(coin->transform()->position().x);
        return xs;
    }

    // Declared first, so it is built before the other members and destroyed after them. The
    // pointers below own nothing; the fixture deletes none of them.
    engine::Runtime runtime;
    game::GameManager* game = nullptr;
    CoinManager* manager = nullptr;
    std::vector<Coin*> templateCoins;
    std::vector<engine::ParticleSystem*> effects;
    GameObject* level = nullptr;
    GameObject* gold = nullptr;
};

void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    // The sizes must agree before the loop indexes both lists. ASSERT leaves only this helper, so
    // the calling test carries on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " #" << i;
}

// A coin is laid at each multiple of the spacing that is less than the length. For 10 by 2.5 that
// is 0, 2.5, 5 and 7.5, while 10 is the end and stays empty; for 4 by 6 only 0 is left.
TEST_F(Coins, CoinsAreLaidFromThePathStartAtTheirSpacingWithNoneOnTheEnd) {
    struct Case {
        const char* what;
        float length, spacing;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"10 by 3", 10.0f, 3.0f, {0.0f, 3.0f, 6.0f, 9.0f}},
        {"10 by 2.5: the end point gets none", 10.0f, 2.5f, {0.0f, 2.5f, 5.0f, 7.5f}},
        {"spacing beyond the length", 4.0f, 6.0f, {0.0f}},
    };
    for (const Case& c : cases) {
        CoinPath* path = MakePath("Path", Vector3::zero(), c.length, c.spacing);
        manager->CreateLevelCoins();
        ExpectXs(PlacedX(), c.xs, c.what);
        // Without this the next case's placement would also lay coins on this path.
        engine::DestroyImmediate(path->gameObject());
    }

    // A closed loop (a 2 x 2 square, 8 long) ends where it would wrap round to its start.
    MakeCurve("Loop", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 3.0f, CoinType::type1, true);
    manager->CreateLevelCoins();
    ASSERT_EQ(manager->activeCoins.size(), 3u);
    // Distances run along the outline. At 3 the coin is 2 along the first side and 1 up the
    // second, at (2, 1); at 6 three sides are done, at (0, 2); 9 would lie beyond the length of 8.
    const Vector3 corners[] = {{0, 0, 0}, {2, 1, 0}, {0, 2, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(Vector3::Distance(manager->activeCoins[i]->transform()->position(), corners[i]), 1e-3f) << i;
    }
}

TEST_F(Coins, BadPathsAreRefusedNamingThePathAndTheField) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        float spacing;
        CoinType type;
        const char* field;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // "spacing <= 0" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"zero spacing", {{0, 0, 0}, {10, 0, 0}}, 0.0f, CoinType::type1, "field 'coinDisance'"},
        {"negative spacing", {{0, 0, 0}, {10, 0, 0}}, -2.0f, CoinType::type1, "field 'coinDisance'"},
        {"spacing not a number", {{0, 0, 0}, {10, 0, 0}}, nan, CoinType::type1, "field 'coinDisance'"},
        {"a single point", {{4, 0, 0}}, 1.0f, CoinType::type1, "field 'spline'"},
        {"two equal points", {{4, 0, 0}, {4, 0, 0}}, 1.0f, CoinType::type1, "field 'spline'"},
        {"a type without template", {{0, 0, 0}, {10, 0, 0}}, 1.0f, CoinType::type3, "field 'coinType'"},
    };
    for (const Case& c : cases) {
        CoinPath* path = MakeCurve("Bad", c.points, c.spacing, c.type);
        engine::LogCapture log;
        // Not always zero: from the second case on, the two coins of the previous round's good
        // path are still listed.
        const std::size_t before = manager->activeCoins.size();
        // The direct call hands the refusal back as a status and logs nothing. That is why exactly
        // one error is expected below, after CreateLevelCoins has met the same path.
        const engine::Status placed = manager->PlaceCoinsOnPath(path);
        ASSERT_FALSE(placed.ok()) << c.what;
        EXPECT_NE(placed.error().message.find("CoinPath 'Level/Gold/Bad'"), std::string::npos)
            << placed.error().message;
        EXPECT_NE(placed.error().message.find(c.field), std::string::npos) << placed.error().message;
        EXPECT_EQ(manager->activeCoins.size(), before) << c.what << ": nothing placed";

        // The level's other paths are still laid; the refusal is logged as an error.
        CoinPath* good = MakePath("Good", Vector3::zero(), 10.0f, 5.0f);
        manager->CreateLevelCoins();
        // The good path is 10 long with a spacing of 5, so it takes coins at 0 and 5; the bad one
        // adds none.
        EXPECT_EQ(manager->activeCoins.size(), 2u) << c.what;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << c.what;
        for (const auto& coin : manager->activeCoins) {
            const Vector3 p = coin->transform()->position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
        }
        engine::DestroyImmediate(path->gameObject());
        engine::DestroyImmediate(good->gameObject());
    }
}

// Coins are matched to paths by type: a pooled coin of the right type is taken before a new one is
// made.
TEST_F(Coins, EachRaceHidesTheLastRacesCoinsAndReusesThemByType) {
    CoinPath* first = MakePath("First", Vector3::zero(), 10.0f, 3.0f);
    manager->CreateLevelCoins();
    ASSERT_EQ(manager->activeCoins.size(), 4u);
    // Remembers the coins by address, so that the second race can be shown to use the same objects
    // and not just equal ones.
    std::vector<Coin*> placed;
    for (const auto& coin : manager->activeCoins) {
        placed.push_back(coin.get());
        EXPECT_TRUE(coin->gameObject()->activeInHierarchy());
        EXPECT_EQ(coin->type, CoinType::type1);
        EXPECT_NE(coin.get(), templateCoins[0]) << "templates stay templates";
    }

    // The next race shows another path: two type-1 coins reused, two type-2 coins made.
    first->gameObject()->SetActive(false);
    MakePath("Second", {0.0f, 5.0f, 0.0f}, 4.0f, 2.0f, CoinType::type1);
    MakePath("Third", {0.0f, 9.0f, 0.0f}, 4.0f, 2.0f, CoinType::type2);
    manager->CreateLevelCoins();
    // A path that is switched off gets no coins. With the first one still on there would be eight:
    // its four and two for each of the new paths.
    ASSERT_EQ(manager->activeCoins.size(), 4u);
    EXPECT_EQ(manager->activeCoins[0].get(), placed[0]);
    EXPECT_EQ(manager->activeCoins[1].get(), placed[1]);
    EXPECT_EQ(manager->activeCoins[2]->type, CoinType::type2);
    EXPECT_EQ(manager->activeCoins[3]->type, CoinType::type2);
    // Four type-1 coins existed and two were taken again, so two are left over. The type-2 path
    // could not use them.
    EXPECT_EQ(manager->coinPool.size(), 2u);
    for (const auto& coin : manager->coinPool) EXPECT_FALSE(coin->gameObject()->activeSelf());
    for (const auto& coin : manager->activeCoins) EXPECT_TRUE(coin->gameObject()->activeSelf());
    // A reused coin has to be moved as well: it was at height 0 in the first race and must now lie
    // on the second path.
    EXPECT_NEAR(manager->activeCoins[1]->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(Coins, ACollectedCoinPaysOneGoldOnceWithTheEffectsUsedInTurn) {
    MakePath("Path", Vector3::zero(), 10.0f, 3.0f);
    manager->CreateLevelCoins();
    // The loop below works on a copy because PoolCoin takes the coin out of activeCoins, which
    // would upset a walk over that list.
    std::vector<Coin*> coins;
    for (const auto& coin : manager->activeCoins) coins.push_back(coin.get());
    ASSERT_EQ(coins.size(), 4u);
    int announced = 0;
    // The event is shared by the whole class and not tied to one manager, and the handler refers
    // to a local variable. It is therefore removed below, before that variable goes out of scope.
    game::GameManager::GoldCountChanged.Add(manager, [&announced](int) { ++announced; });

    for (std::size_t i = 0; i < coins.size(); ++i) {
        ASSERT_TRUE(coins[i]->PoolCoin());
        EXPECT_EQ(game->GoldCount(), static_cast<int>(i) + 1) << "gold grows at once";
        // Touched again in the same step: already pooled, nothing more is paid.
        EXPECT_FALSE(coins[i]->PoolCoin());
        EXPECT_EQ(game->GoldCount(), static_cast<int>(i) + 1);
        EXPECT_FALSE(coins[i]->gameObject()->activeSelf());
    }
    game::GameManager::GoldCountChanged.RemoveAll(manager);
    // PoolCoin was called eight times, twice per coin, but only the calls that returned true
    // changed the gold and were announced.
    EXPECT_EQ(announced, 4);
    EXPECT_EQ(manager->collectedCoinCountInOneLevel, 4);
    // The index counts on past the number of effects and does not restart at 3. Uses 0, 1 and 2
    // take the three effects in order, and use 3 goes back to effect 0.
    EXPECT_EQ(manager->particleIndex, 4);
    EXPECT_TRUE(manager->activeCoins.empty());
    EXPECT_EQ(manager->coinPool.size(), 4u) << "each coin pooled once";
    // The fourth coin reused the first effect, at that coin's gold.
    EXPECT_NEAR(effects[0]->transform()->position().x, 9.0f, 1e-3f);
    EXPECT_NEAR(effects[1]->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_TRUE(effects[0]->isPlaying());
    const auto& taps = engine::Services::Current().headlessHaptics().played();
    // One light tap per coin paid for; the refused second touches add none.
    EXPECT_EQ(std::count(taps.begin(), taps.end(), engine::HapticKind::LightImpact), 4);

    // A new placement starts the level's count again.
    manager->CreateLevelCoins();
    EXPECT_EQ(manager->collectedCoinCountInOneLevel, 0);
    // The same path is laid in full again, although its coins had all been collected and pooled.
    EXPECT_EQ(manager->activeCoins.size(), 4u);
}

TEST_F(Coins, AllPlacedCoinsSpinTogether) {
    MakePath("Path", Vector3::zero(), 10.0f, 3.0f);
    manager->CreateLevelCoins();
    runtime.RunFrames(30);
    const float angle = manager->spinAngle;
    // The coins turn 120 degrees per second, wrapped at 360: half a second gives 60 degrees, and
    // three seconds bring them back to 0. The tolerance is half a degree.
    EXPECT_NEAR(angle, engine::Mathf::Repeat(engine::Time::time() * 120.0f, 360.0f), 0.5f);
    const engine::Quaternion expected = engine::Quaternion::Euler(0.0f, angle, 0.0f);
    for (const auto& coin : manager->activeCoins) {
        // Each coin's child takes the manager's one angle, so the coins stay in step wherever they
        // lie. The coin's own transform is not what is compared here.
        EXPECT_TRUE(coin->goldTransform->localRotation() == expected);
        EXPECT_EQ(coin->goldTransform->gameObject()->name(), "Gold");
    }
}

// A runner running along +x through a row of coins, the physics delivering the triggers.
class CoinRun : public Coins {
protected:
    // Puts together by hand the parts a collection needs: a body and a collider for the physics,
    // and the CollisionManager that takes the trigger. The start at x = -3 is clear of the first
    // coin at 0.
    game::Controller* Runner(bool computer) {
        game::Controller* runner =
            presentation_test::MakeRunner(computer ? "Bot" : "You", {-3.0f, 0.0f, 0.0f}, 0, computer);
        GameObject* object = runner->gameObject();
        object->SetLayer(9);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // The scene has no ground, so with gravity the runner would drop below the row of coins
        // before reaching it.
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        object->AddComponent<engine::CapsuleCollider>();
        object->AddComponent<game::CollisionManager>();
        runner->rigid = body;
        runner->moveSpeed = 8.0f;
        // At 8 units per second a run of 2 s covers about 16, from -3 to 13. That is past the last
        // coin at 9 and past the 12 which the test demands.
        body->SetVelocity({8.0f, 0.0f, 0.0f});
        return runner;
    }
};

// The computer runner goes first over the same coins, so anything it took would be missing from
// the player's four.
TEST_F(CoinRun, OnlyThePlayersRunnerCollectsCoinsItRunsThrough) {
    MakePath("Path", Vector3::zero(), 10.0f, 3.0f);
    manager->CreateLevelCoins();

    game::Controller* bot = Runner(true);
    runtime.RunFor(2.0);
    // Without this check a runner that never reached the coins would pass the test for collecting
    // none.
    ASSERT_GT(bot->transform()->position().x, 12.0f) << "the runner ran past the coins";
    EXPECT_EQ(bot->GetPlayerCoinCount(), 0);
    EXPECT_EQ(manager->activeCoins.size(), 4u) << "computer runners pass through coins";
    EXPECT_EQ(game->GoldCount(), 0);
    engine::DestroyImmediate(bot->gameObject());

    game::Controller* you = Runner(false);
    runtime.RunFor(2.0);
    ASSERT_GT(you->transform()->position().x, 12.0f);
    EXPECT_EQ(you->GetPlayerCoinCount(), 4);
    EXPECT_EQ(game->GoldCount(), 4);
    EXPECT_TRUE(manager->activeCoins.empty());

    // A touch reported for a coin that is already pooled counts nothing.
    engine::Collider* coinCollider = manager->coinPool[0]->GetComponent<engine::SphereCollider>();
    runtime.RunFrame();
    // Calls the handler directly with the collider of a coin that is already in the pool, so the
    // result does not depend on the physics reporting such a touch.
    you->GetComponent<game::CollisionManager>()->OnTriggerEnter(*coinCollider);
    EXPECT_EQ(you->GetPlayerCoinCount(), 4);
    EXPECT_EQ(game->GoldCount(), 4);
}

}  // namespace
