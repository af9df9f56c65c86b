/*
 * Checks how a runner looks: which character model is shown, which shirt textures computer runners
 * get, and how icons, effects and lane offset follow the body. Each test builds its own course,
 * adds a runner or a skin manager, and steps frames by hand before it reads the result. Choices
 * reach the runner from the store, from the season and from the search event, and end in one
 * active model among its characters. The last test checks that the runner template has the
 * components, animator parameters and states that the race code uses.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/runner/AiSkinManager.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/Controller.h"
#include "game/runner/JumpManager.h"
#include "game/runner/StateManager.h"
#include "tests/support/FlowServices.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace racer_test;
using engine::Vector3;
using game::AiSkinManager;
using game::Controller;

namespace {

// Counts the models whose own object is switched on, so a result of 1 means that changing
// character also hid the one before.
int ShownModels(const Controller* runner) {
    int shown = 0;
    for (const auto& character : runner->characters) shown += character->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

AiSkinManager* SkinManager(const std::vector<std::string>& materials, const std::vector<std::string>& colors,
                           const std::vector<std::string>& skins) {
    // Tests that only draw character ids pass empty lists, as the lists matter only when shirts
    // are handed out.
    auto* manager = engine::GameObject::Create("Skins")->AddComponent<AiSkinManager>();
    manager->aiMaterials = materials;
    manager->colors = colors;
    manager->skins = skins;
    return manager;
}

}  // namespace

TEST(CharacterAppearance, TheHumanWearsTheStoresCharacter) {
    struct Case {
        const char* name;
        bool store;
        int character;
        int expected;
    };
    // The runner has four models, so id 9 has none and falls back to model 0 instead of indexing
    // past the end.
    for (const Case& c : {Case{"store character 2", true, 2, 2}, Case{"no store: the last choice", false, 0, 0},
                          Case{"an id beyond the models: the first", true, 9, 0}}) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        game::testing::FlowServices services;
        // The store is removed after FlowServices has been set up, leaving the runner to rely on
        // its last choice.
        if (!c.store) game::StoreApi::SetInstance(nullptr);
        services.store.character = c.character;
        // The material is registered before the first frame, in which the runner picks its model
        // and dresses it.
        engine::MaterialLibrary::Current().Add(engine::Material("Player"));
        Controller* runner = course.Runner({0, 0, 0}, false, [](engine::GameObject& object) {
            object.GetComponent<Controller>()->playerMaterial = "Player";
        });
        course.Frames(1);

        EXPECT_EQ(runner->GetActiveCharacterId(), c.expected);
        EXPECT_EQ(ShownModels(runner), 1);
        game::CharacterBase* model = runner->activeCharacter.get();
        // Asserted, not just expected, because the lines below use the pointer.
        ASSERT_EQ(model, runner->characters[static_cast<std::size_t>(c.expected)].get());
        EXPECT_TRUE(model->gameObject()->activeSelf());
        EXPECT_EQ(runner->GetCurrentAnim(), model->GetAnim());
        EXPECT_EQ(model->meshRenderer->sharedMaterial()->name(), "Player");
    }
}

TEST(CharacterAppearance, ComputerRunnersDrawTheirCharacterWhenASearchStarts) {
    RacerCourse course;
    SkinManager({}, {}, {});
    // Season 6 has the highest chance of a special character, 25, so that the 60 draws below (6
    // runners, 10 searches) bring up all four ids.
    game::SeasonManager::SetCurrentSeason(6);
    std::vector<Controller*> runners;
    for (int i = 0; i < 6; ++i) runners.push_back(course.Runner({0, 0, 0}, true));
    course.Frames(1);
    std::set<int> drawn;
    for (int search = 0; search < 10; ++search) {
        game::GameManager::StartSearchingEvent.Raise();
        for (Controller* runner : runners) {
            // The id is read straight after the event with no frame between, so the new character
            // must be chosen inside the event's handler.
            drawn.insert(runner->GetActiveCharacterId());
            EXPECT_EQ(ShownModels(runner), 1);
        }
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST(CharacterAppearance, SpecialCharactersGrowWithTheSeason) {
    struct Case {
        int season;
        int chance;
    };
    // The chance starts at 10 in season 3, grows by 5 each season and stays at 25 from season 6;
    // season 9 tests that it stops growing.
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 10}, Case{4, 15}, Case{5, 20}, Case{6, 25}, Case{9, 25}}) {
        SCOPED_TRACE(testing::Message() << "season " << c.season);
        RacerCourse course;
        AiSkinManager* skins = SkinManager({}, {}, {});
        game::SeasonManager::SetCurrentSeason(c.season);
        EXPECT_EQ(AiSkinManager::SeasonChance(c.season), c.chance);
        const int draws = 20000;
        int special = 0;
        for (int i = 0; i < draws; ++i) {
            const int id = skins->GetCharacterId();
            ASSERT_GE(id, 0);
            ASSERT_LE(id, 3);
            special += id > 0 ? 1 : 0;
        }
        // A draw of 0..100 at or under the chance gives a special character.
        const float expected = static_cast<float>(c.chance + 1) / 101.0f;
        // Because 0 is also a hit, a chance of 0 still gives 1 in 101, about 0.01. Season 3 gives
        // 11/101, about 0.109, and season 6 gives 26/101, about 0.257. With 20000 draws the
        // tolerance of 0.012 is nearly four standard deviations at the highest chance.
        EXPECT_NEAR(static_cast<float>(special) / draws, expected, 0.012f);
    }
}

TEST(CharacterAppearance, ComputerShirtsAreAllDifferentAndNeverThePlayers) {
    RacerCourse course;
    // Five colours less the player's grey leave exactly four for four materials, so each must be
    // used once. A set drops duplicates, so a shirt given twice would leave it too small.
    AiSkinManager* skins = SkinManager({"AI1", "AI2", "AI3", "AI4"}, {"red", "blue", "green", "gold", "grey"},
                                       {"stripes", "dots", "stars", "waves", "zigzag"});
    // Repeated because the shirts are drawn at random and a clash might not show in one race.
    for (int race = 0; race < 30; ++race) {
        skins->AssignAISkins("grey");
        std::set<std::string> worn;
        for (const char* material : {"AI1", "AI2", "AI3", "AI4"}) {
            worn.insert(engine::MaterialLibrary::Current().Get(material)->mainTexture());
        }
        EXPECT_EQ(worn, (std::set<std::string>{"red", "blue", "green", "gold"})) << "season 1: plain colours";
    }
}

TEST(CharacterAppearance, TooFewShirtsNeverHangTheSearch) {
    RacerCourse course;
    // Without grey only "red" and "stripes" are free for three materials. The third gets an empty
    // texture and a log message, where drawing again until a free one turned up would never end.
    AiSkinManager* skins = SkinManager({"AI1", "AI2", "AI3"}, {"red", "grey"}, {"stripes"});
    engine::LogCapture log;
    skins->AssignAISkins("grey");
    std::set<std::string> worn;
    for (const char* material : {"AI1", "AI2", "AI3"})
        worn.insert(engine::MaterialLibrary::Current().Get(material)->mainTexture());
    EXPECT_EQ(worn, (std::set<std::string>{"red", "stripes", ""}));
    EXPECT_TRUE(log.Contains("no free shirt texture left for AI3"));
}

TEST(CharacterAppearance, IconsKeepFacingWorldRightWhenTheRunnerTurns) {
    RacerCourse course;
    course.Ground(-10.0f, 30.0f);
    Controller* runner = course.Runner({0, 0, 0});
    course.StartRacing(runner);
    runner->ShowCrown();
    course.Frames(5);
    // Turning the runner turns its model too, so the icons have to be set back to world right for
    // the rank to stay readable.
    runner->ReverseMoveDirection();
    course.Frames(5);
    game::CharacterBase* model = runner->activeCharacter.get();
    EXPECT_EQ(model->transform()->forward(), Vector3(-1, 0, 0)) << "the model faces the way it runs";
    EXPECT_EQ(model->crown->transform()->right(), Vector3::right());
    EXPECT_EQ(model->skull->transform()->right(), Vector3::right());
    // The direction of the rank text is read from its parent, while the crown and skull are read
    // directly.
    EXPECT_EQ(model->rankField->transform()->parent()->right(), Vector3::right());
    // Another direction turns them to it, and back again.
    for (const Vector3& direction : {Vector3::forward(), Vector3(0, 0.6f, 0.8f), Vector3::right()}) {
        // The slanted direction has length 1, since 0.36 + 0.64 = 1, so it can be compared with
        // the unit vector that right() returns.
        model->SetIconsDirection(direction);
        EXPECT_EQ(model->crown->transform()->right(), direction);
        EXPECT_EQ(model->skull->transform()->right(), direction);
        EXPECT_EQ(model->rankField->transform()->parent()->right(), direction);
    }
    model->UpdateRank(3);
    EXPECT_EQ(model->rankField->text, "3");
}

TEST(CharacterAppearance, StepAndSlideEffectsFollowTheRunner) {
    RacerCourse course;
    course.Ground(-10.0f, 11.0f);
    // The ground leaves a gap from x = 11 to 17. The slide box, 6 wide and centred on 14, fills it
    // exactly, with its top at y = 0.
    course.Ground(17.0f, 40.0f);
    Controller* runner = course.Runner({0, 0, 0});
    course.StartRacing(runner);
    game::CharacterBase* model = runner->activeCharacter.get();
    course.Frames(5);
    EXPECT_TRUE(model->stepFx->activeSelf()) << "running on the ground";
    EXPECT_FALSE(model->slideFx->activeSelf());
    // Onto a slide a little further on.
    auto* slide = course.Box("Slide", {14.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 2.0f})->AddComponent<game::SlidePlatform>();
    slide->exitDirection = Vector3(1, 0, 0);
    slide->slideSpeedPower = 1.4f;
    ASSERT_TRUE(course.RunUntil([&] { return runner->GetAnimBool("isSliding"); }, 3.0f));
    // One more frame lets the model's effects catch up with the animator flag that ended the wait.
    course.Frames(1);
    EXPECT_TRUE(model->slideFx->activeSelf());
    // The slide's speed power becomes the runner's speed multiplier while it slides.
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.4f);
    // The jump must be accepted, or the runner would still be on the slide and the step effect
    // check would mean nothing.
    ASSERT_TRUE(runner->Jump());
    course.Frames(3);
    EXPECT_FALSE(model->stepFx->activeSelf()) << "in the air";
}

TEST(CharacterAppearance, TheModelRunsInItsLane) {
    RacerCourse course;
    Controller* runner = course.Runner({0, 0, 0}, false, [](engine::GameObject& object) {
        // The offset and position are set in the setup callback, before the first frame, when the
        // runner places its model.
        object.GetComponent<Controller>()->zOffset = 0.75f;
        object.transform()->SetPosition({0.0f, 0.9f, 2.0f});
    });
    course.Frames(1);
    game::CharacterBase* model = runner->activeCharacter.get();
    EXPECT_FLOAT_EQ(model->transform()->localPosition().z, 0.75f);
    // The body stays at its own depth of 2 and only the model is shifted: 2 + 0.75 = 2.75.
    EXPECT_FLOAT_EQ(model->transform()->position().z, 2.75f) << "the body's depth plus the lane";
    // With the body at y = 0.9, a local offset of -0.9 puts the model's feet at 0.
    EXPECT_FLOAT_EQ(model->transform()->localPosition().y, -0.9f) << "feet where the capsule ends";
    EXPECT_FLOAT_EQ(runner->dieFx->transform()->localPosition().z, 0.75f);
    runner->ResetAnimOffset();
    // The reset does not bring the model back to 0: with a lane of 0.75 it ends at 0.15.
    EXPECT_FLOAT_EQ(model->transform()->localPosition().z, 0.15f);
}

TEST(CharacterAppearance, TheRunnerTemplateCarriesEverythingTheRaceAsksFor) {
    RacerCourse course;
    Controller* runner = course.Runner({0, 0, 0});
    course.Frames(1);
    engine::GameObject* object = runner->gameObject();
    EXPECT_EQ(engine::LayerMask::LayerToName(object->layer()), "Player");
    EXPECT_TRUE(runner->GetRigidbody()->freezeRotation());
    EXPECT_FALSE(runner->GetRigidbody()->useGravity()) << "the controller's own pull is the only one";
    EXPECT_NE(runner->coll.get(), nullptr);
    EXPECT_NE(runner->stateManager.get(), nullptr);
    EXPECT_NE(runner->jumpManager.get(), nullptr);
    EXPECT_EQ(runner->groundLayerMask.value, engine::LayerMask::GetMask("Ground"));
    EXPECT_EQ(runner->stateManager->groundLayerMask.value, engine::LayerMask::GetMask("Ground"));
    EXPECT_NE(runner->nameField.get(), nullptr);
    runner->SetPlayer("Ada");
    EXPECT_EQ(runner->nameField->text, "Ada");
    ASSERT_EQ(runner->characters.size(), 4u) << "a computer runner draws characters 0..3";

    using Type = engine::AnimatorParameterType;
    // Both name and type count, since a parameter found under the right name but with another type
    // would not fit the calls that set it.
    const std::vector<std::pair<const char*, Type>> parameters = {
        {"SpeedMultiplier", Type::Float}, {"YVelocity", Type::Float}, {"JumpType", Type::Float},
        {"DanceType", Type::Float},       {"CryType", Type::Float},   {"OnGround", Type::Bool},
        {"OnWall", Type::Bool},           {"isJumped", Type::Bool},   {"isSliding", Type::Bool},
        {"isFlipPlatform", Type::Bool},   {"OnZipline", Type::Bool},  {"OnPole", Type::Bool},
        {"OnLadder", Type::Bool},         {"OnRope", Type::Bool},     {"OnSwing", Type::Bool},
        {"PoleType", Type::Int},          {"Start", Type::Trigger},   {"Finish", Type::Trigger},
        {"Dance", Type::Trigger},         {"Cry", Type::Trigger},     {"Motion", Type::Trigger},
    };
    for (const auto& character : runner->characters) {
        // Each model is activated in turn, because only one is active after the first frame and
        // the animator of every model has to be checked.
        character->SetActiveCharacter("");
        const auto controller = character->GetAnim()->controller();
        ASSERT_NE(controller, nullptr);
        for (const auto& [name, type] : parameters) {
            const int index = controller->FindParameter(name);
            // A missing parameter gives a negative index, so the test stops here before the index
            // is cast and used.
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(controller->parameters()[static_cast<std::size_t>(index)].type, type) << name;
        }
        for (const char* state : {"Idle", "Jump Start", "Slide Start", "Swing Loop"}) {
            EXPECT_TRUE(character->GetAnim()->HasState(0, state)) << state;
        }
    }
}
