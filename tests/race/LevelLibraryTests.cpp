// The level library: the level list and the whole-template checks that refuse a broken level with
// the file, the object and the field, and what the six levels offer between them.

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/CoinPath.h"
#include "game/obstacles/DirectionCheck.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/PlatformBase.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/ScrollTexture.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/Teleport.h"
#include "game/obstacles/Trampoline.h"
#include "game/obstacles/Zipline.h"
#include "game/race/GameTypes.h"
#include "game/race/Level.h"
#include "game/race/LevelLibrary.h"
#include "game/runner/TriggerInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Used both as the path the fixture reads and as the source name passed to the loader and the
// checks, so each refusal is expected to begin with this exact text.
constexpr const char* kLevelFile = "levels/level01.json";

// The object of that path below the document's root ("FinishLine", "AITriggers/GapJump").
nlohmann::json& Object(nlohmann::json& document, const std::string& path) {
    // The walk starts at the root, whose own name is not part of the path: "Level01/FinishLine" in
    // a message is plain "FinishLine" here. The result refers into the document, so a caller's
    // edit changes the document itself. An empty path gives the root.
    nlohmann::json* node = &document["root"];
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        // For "AITriggers/GapJump" the first pass finds the slash at 10, takes "AITriggers" and
        // moves start to 11. The second finds no slash and takes the rest, "GapJump".
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        nlohmann::json* next = nullptr;
        // On an object without children, the [] operator adds a null entry, which iterates as
        // empty, so the search ends in the exception below. The loop has no break, so of several
        // children with the same name the last one wins.
        for (nlohmann::json& child : (*node)["children"]) {
            if (child.value("name", "") == name) next = &child;
        }
        // Throwing makes a test fail loudly when an object is renamed or removed in the level
        // file, instead of leaving a case that breaks nothing.
        if (next == nullptr) throw std::runtime_error("no object " + path);
        node = next;
        // The last segment has to leave the loop here: npos + 1 wraps to 0, and the walk would
        // begin the path again below the object just found.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return *node;
}

// Gives the fields of the first component of that type, by reference for editing in place. It
// reads the object's own component array and does not look into "overrides".
nlohmann::json& Fields(nlohmann::json& object, const std::string& type) {
    for (nlohmann::json& component : object["components"]) {
        if (component["type"] == type) return component["fields"];
    }
    throw std::runtime_error("no component " + type);
}

// Why the document is refused, or empty when it is taken.
std::string Refusal(const std::string& text) {
    // A document can be refused at two stages, while it is loaded as a prefab or when the loaded
    // template is checked. Callers see only the message, so a case need not know which stage
    // caught it.
    auto prefab = engine::LoadPrefabFromText(text, kLevelFile);
    if (!prefab.ok()) return prefab.error().message;
    const engine::Status status = game::CheckLevelTemplate(*(*prefab)->root(), kLevelFile);
    return status.ok() ? std::string() : status.error().message;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own runtime and a
// freshly parsed level.
class LevelLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes();
        auto text = engine::Resources::ReadFile(kLevelFile);
        // A fatal failure in SetUp also keeps the test body from running, so no test works on a
        // level that was not read.
        ASSERT_TRUE(text.ok()) << text.error().message;
        level = nlohmann::json::parse(*text);
    }

    // Constructed before SetUp and destroyed after the test body, so prefabs and libraries held in
    // a test's local variables are gone before the runtime is.
    engine::Runtime runtime;
    nlohmann::json level;
};

TEST_F(LevelLibraryTest, RefusesBrokenLevelsNamingFileObjectAndField) {
    // The unchanged level has to pass first. If it were refused by itself, a refusal in the cases
    // below would say nothing about the change each one makes.
    ASSERT_EQ(Refusal(level.dump()), "") << "the level as shipped is taken";

    // Each case makes one change to its copy of the level. The expected parts may stand anywhere
    // in the message and in any order, but all of them must be there.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        std::vector<std::string> expected;  // parts of the message
    };
    // Cases about the Level component reach it as the root's first component, so that position in
    // the file matters. Assigning nullptr keeps the key and stores a JSON null, which tests an
    // unset reference, not an absent field.
    const std::vector<Case> cases = {
        {"no start point",
         [](nlohmann::json& d) { d["root"]["components"][0]["fields"]["startPosition"] = nullptr; },
         {"object 'Level01'", "component 'Level'", "field 'startPosition'"}},
        {"a teleport finish without its target",
         [](nlohmann::json& d) { Fields(Object(d, "FinishLine"), "LevelFinish")["teleportPosition"] = nullptr; },
         {"object 'Level01/FinishLine'", "component 'LevelFinish'", "field 'teleportPosition'"}},
        {"a computer-runner trigger off its layer",
         [](nlohmann::json& d) { Object(d, "AITriggers/GapJump")["layer"] = 10; },
         {"object 'Level01/AITriggers/GapJump'", "component 'TriggerInfo'", "field 'layer'", "layer 10"}},
        {"a start point in the air",
         [](nlohmann::json& d) {
             // The reference to the start point stays set and only its height changes, so this
             // exercises the navigation mesh check and not the unset-reference check of the first
             // case.
             Object(d, "Start")["transform"]["position"] = {0, 30, 0};
         },
         {"component 'Level'", "field 'startPosition'", "off the navigation mesh"}},
        {"a finish on a ledge no path reaches",
         [](nlohmann::json& d) {
             // The expected message is "no path", reported on the navigation field, not "off the
             // navigation mesh". The coordinates therefore depend on the geometry of this level
             // and may need to follow changes to it.
             Object(d, "FinishPoint")["transform"]["position"] = {109, 9, 0};
         },
         {"component 'Level'", "field 'navGeometry'", "no path"}},
        {"a missing navigation file",
         [](nlohmann::json& d) { d["root"]["components"][0]["fields"]["navGeometry"] = "levels/none.nav.json"; },
         {"object 'Level01'", "field 'navGeometry'", "levels/none.nav.json"}},
        {"a speed surface of factor 0",
         [](nlohmann::json& d) {
             // This object is changed through its overrides, where components are keyed by type
             // name and not listed in an array, so Fields() does not fit. The [] operator creates
             // any key missing along the way.
             Object(d, "Obstacles/SpeedSurface")["overrides"]["."]["components"]["FlipPlatform"]["fields"]
                                                ["speedMultiplier"] = 0;
         },
         {"object 'Level01/Obstacles/SpeedSurface'", "component 'FlipPlatform'", "field 'speedMultiplier'"}},
        {"coins without spacing",
         [](nlohmann::json& d) { Fields(Object(d, "NormalGoldPath/Coins1"), "CoinPath")["coinDisance"] = 0; },
         {"object 'Level01/NormalGoldPath/Coins1'", "component 'CoinPath'", "field 'coinDisance'"}},
        {"a misspelt trigger flag",
         [](nlohmann::json& d) { Fields(Object(d, "AITriggers/GapJump"), "TriggerInfo")["isDelayJump"] = true; },
         {"object 'Level01/AITriggers/GapJump'", "component 'TriggerInfo'", "isDelayJump"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A deep copy, so one case's damage does not carry over into the next.
        nlohmann::json broken = level;
        c.breakIt(broken);
        const std::string message = Refusal(broken.dump());
        ASSERT_FALSE(message.empty()) << "a level with " << c.what << " was taken";
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the file name.
        EXPECT_EQ(message.rfind(kLevelFile, 0), 0u) << message;
        for (const std::string& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Entry positions in the messages count from 0, while map identifiers count from 1: "/levels/1" is
// the second entry, where identifier 2 is expected and 3 is refused.
TEST_F(LevelLibraryTest, TheLevelListNamesItsBadEntries) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "parkour-level-list.json";
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"levels": [{"mapID": 1, "file": "levels/level01.json"}, {"mapID": 3, "file": "levels/level02.json"}]})",
         "/levels/1: field 'mapID': 3 where 2 was expected"},
        {R"({"levels": [{"mapID": 1}]})", "/levels/0: field 'file': required field is missing"},
        {R"({"levels": [{"mapID": 1, "file": "levels/level01.json", "name": "x"}]})",
         "/levels/0: field 'name': unknown"},
        {R"({"maps": []})", "\"levels\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the list is read. Opening it also truncates the file, leaving nothing of a longer
        // earlier case.
        std::ofstream(file) << c.text;
        auto list = game::ReadLevelList(file.string());
        ASSERT_FALSE(list.ok());
        EXPECT_NE(list.error().message.find(file.string()), std::string::npos) << list.error().message;
        EXPECT_NE(list.error().message.find(c.expected), std::string::npos) << list.error().message;
    }
    std::filesystem::remove(file);

    // A list entry whose level cannot be loaded refuses the whole library, naming that level.
    std::ofstream(file)
        << R"({"levels": [{"mapID": 1, "file": "levels/level01.json"}, {"mapID": 2, "file": "levels/none.json"}]})";
    // This list is well formed, with identifiers 1 and 2 and a file for each, and its first level
    // exists. The refusal therefore has to come from loading the second level.
    auto library = game::LevelLibrary::Load(file.string());
    ASSERT_FALSE(library.ok());
    EXPECT_NE(library.error().message.find("levels/none.json"), std::string::npos) << library.error().message;
    std::filesystem::remove(file);
}

// Between them the levels offer every obstacle, both kinds of finish, both gold paths, direction
// markers, props and every kind of computer-runner spot.
TEST_F(LevelLibraryTest, TheLevelsTogetherOfferEveryObstacleAndFeature) {
    auto library = game::LevelLibrary::Load();
    ASSERT_TRUE(library.ok()) << library.error().message;
    // Fatal because the course check at the end takes entry 5, which needs at least six levels.
    ASSERT_GE(library->size(), 6);

    int teleportFinishes = 0, loopFinishes = 0, normalGold = 0, bonusGold = 0, props = 0;
    std::map<std::string, int> found;
    // Serves as a plain accumulator, not as part of a level: each flag becomes true once any spot
    // in any level has it. This relies on the flags of a new TriggerInfo being false.
    game::TriggerInfo flags;
    for (int i = 0; i < library->size(); ++i) {
        const game::Level& level = *library->At(i);
        const engine::GameObject& root = *level.gameObject();
        EXPECT_FALSE(level.navGeometry.empty()) << library->entries()[static_cast<std::size_t>(i)].file;
        for (const game::LevelFinish* finish : root.GetComponentsInChildren<game::LevelFinish>(true)) {
            // The conditional selects one of the two counters itself, not a copy of its value, so
            // the increment lands in the matching total.
            ++(finish->isTeleportFinish ? teleportFinishes : loopFinishes);
        }
        // These three count levels, not objects: each level adds at most 1 to each total.
        normalGold += level.normalGoldPath ? 1 : 0;
        bonusGold += level.bonusGoldPath ? 1 : 0;
        props += level.props ? 1 : 0;
        // Adding 0 still creates the entry, so an obstacle that no level has stays in the map with
        // 0 and is reported by name below.
        const auto count = [&](const char* name, std::size_t n) { found[name] += static_cast<int>(n); };
        count("swing", root.GetComponentsInChildren<game::Swing>(true).size());
        count("rope", root.GetComponentsInChildren<game::RopeSpawn>(true).size());
        count("pole", root.GetComponentsInChildren<game::PolePlatform>(true).size());
        count("ladder", root.GetComponentsInChildren<game::LadderPlatform>(true).size());
        count("zipline", root.GetComponentsInChildren<game::Zipline>(true).size());
        count("slide", root.GetComponentsInChildren<game::SlidePlatform>(true).size());
        count("trampoline", root.GetComponentsInChildren<game::Trampoline>(true).size());
        count("teleport", root.GetComponentsInChildren<game::Teleport>(true).size());
        count("speed surface", root.GetComponentsInChildren<game::FlipPlatform>(true).size());
        count("force area", root.GetComponentsInChildren<game::ForceArea>(true).size());
        count("break force", root.GetComponentsInChildren<game::BreakForce>(true).size());
        count("scrolling texture", root.GetComponentsInChildren<game::ScrollTexture>(true).size());
        count("ramp", root.GetComponentsInChildren<game::Ramp>(true).size());
        count("direction marker", root.GetComponentsInChildren<game::DirectionCheck>(true).size());
        count("gold path", root.GetComponentsInChildren<game::CoinPath>(true).size());
        for (const game::TriggerInfo* info : root.GetComponentsInChildren<game::TriggerInfo>(true)) {
            flags.isOptional |= info->isOptional;
            flags.isDelayedJump |= info->isDelayedJump;
            flags.isMinDelayed |= info->isMinDelayed;
            flags.isClimbingUp |= info->isClimbingUp;
            flags.isPerfectClimbingUp |= info->isPerfectClimbingUp;
            flags.isBestWay |= info->isBestWay;
            flags.isDoubleJump |= info->isDoubleJump;
            flags.isTrap |= info->isTrap;
            flags.suddenFirstJumpWhenDoubleJump |= info->suddenFirstJumpWhenDoubleJump;
            flags.isSwing |= info->isSwing;
        }
    }
    for (const auto& [name, n] : found) EXPECT_GT(n, 0) << "no level has a " << name;
    // One entry for each count call above. Two calls sharing a label would merge and could hide a
    // missing obstacle, so a new kind needs its own label and a higher number here.
    EXPECT_EQ(found.size(), 15u);
    EXPECT_GT(teleportFinishes, 0);
    EXPECT_GT(loopFinishes, 0);
    EXPECT_GT(normalGold, 0);
    EXPECT_GT(bonusGold, 0);
    EXPECT_GT(props, 0);
    EXPECT_TRUE(flags.isOptional && flags.isDelayedJump && flags.isMinDelayed && flags.isClimbingUp &&
                flags.isPerfectClimbingUp && flags.isBestWay && flags.isDoubleJump && flags.isTrap &&
                flags.suddenFirstJumpWhenDoubleJump && flags.isSwing)
        << "some kind of computer-runner spot is used by no level";

    // The every-obstacle course has one of each on its own.
    const engine::GameObject& course = *library->At(5)->gameObject();
    // Entry 5 is the sixth level, so this depends on the order of the level list. Unlike the
    // totals above, all thirteen component types must be present in this single level; direction
    // markers and gold paths are not asked for.
    EXPECT_TRUE(
        course.GetComponentInChildren<game::Swing>(true) && course.GetComponentInChildren<game::RopeSpawn>(true) &&
        course.GetComponentInChildren<game::PolePlatform>(true) &&
        course.GetComponentInChildren<game::LadderPlatform>(true) &&
        course.GetComponentInChildren<game::Zipline>(true) &&
        course.GetComponentInChildren<game::SlidePlatform>(true) &&
        course.GetComponentInChildren<game::Trampoline>(true) && course.GetComponentInChildren<game::Teleport>(true) &&
        course.GetComponentInChildren<game::FlipPlatform>(true) &&
        course.GetComponentInChildren<game::ForceArea>(true) && course.GetComponentInChildren<game::BreakForce>(true) &&
        course.GetComponentInChildren<game::ScrollTexture>(true) && course.GetComponentInChildren<game::Ramp>(true));
}

}  // namespace
