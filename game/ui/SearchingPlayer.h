#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class Controller;

// One character model of a search slot, by the character id it shows.
struct SlotCharacter {
    int id = 0;
    engine::Ref<engine::GameObject> model;
    void Describe(engine::FieldVisitor& v);
};

// One slot on the search screen's stage: the name above it and the runner who races in it.
class SearchingPlayer : public engine::Script {
    ENGINE_COMPONENT(SearchingPlayer)

public:
    engine::Ref<engine::TextMesh> playerName;
    engine::Ref<Controller> playerMotor;
    std::vector<SlotCharacter> characters;
    engine::Color playerNameColor = engine::Color::white();
    engine::Color opponentNameColor = engine::Color::white();

    SearchingPlayer() = default;
    SearchingPlayer(const SearchingPlayer&) = default;

    // Shows `name` over the slot, gives it to the runner and shows the runner's character.
    void SetPlayer(const std::string& name);
    // Hides every model and empties the name.
    void ResetPlayer();

    void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
