#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

#include <fstream>
#include <sstream>

namespace controllers::test {
namespace {

using engine::Vector3;

// The switch probes' own fixtures: a body hanging at the origin facing +z with the default
// switching layout, a neighbour ledge on the right in tier 1.
class LedgeSwitchScene : public LedgeWorld {
protected:
    LedgeClimbController* Load(const std::string& scene) {
        std::ifstream file(std::string(PARKOUR_DATA_DIR) + "/../tests/fixtures/ledge_switch/scenes/" + scene + ".json");
        std::stringstream text;
        text << file.rdbuf();
        const engine::Status status =
            engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), text.str(), scene);
        EXPECT_TRUE(status.ok()) << status.error().message;
        engine::GameObject* body = engine::GameObject::Find("Body");
        body->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* ledge = body->AddComponent<LedgeClimbController>();
        ledge->scriptsToDisableOnGrab.clear();
        ledge->grabbedOn = true;
        return ledge;
    }
};

// Full right input: the probes find the neighbour and clear the way, the chooser takes it and the
// jump arrives within 0.3 of the target.
TEST_F(LedgeSwitchScene, AFullPushSwitchesToTheNeighbour) {
    LedgeClimbController* ledge = Load("neighbour-right");
    Stick(1.0f, 0.0f);
    bool started = false;
    for (int i = 0; i < 150 && !(started && !ledge->switchingLedge); ++i) {
        Step();
        started = started || ledge->switchingLedge;
    }
    ASSERT_TRUE(started);
    EXPECT_FALSE(ledge->switchingLedge);
    EXPECT_GT(ledge->switchTarget.x, 1.0f);
    EXPECT_LT(Vector3::Distance(ledge->transform()->position(), ledge->switchTarget), 0.3f);
}

// A neighbour too steep to hang from is never a target.
TEST_F(LedgeSwitchScene, ASteepNeighbourNeverSwitches) {
    LedgeClimbController* ledge = Load("steep-neighbour");
    Stick(1.0f, 0.0f);
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_FALSE(ledge->switchingLedge) << i;
    }
}

}  // namespace
}  // namespace controllers::test
