#pragma once

#include "LocomotionFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include <cmath>
#include <string>

namespace controllers::test::actions {

// Stand-ins for the ledge and camera controllers, under their registered names, with the fields
// the jumps and first person read.
class LedgeClimbController : public engine::Script, public LedgeClimbState {
    ENGINE_COMPONENT(LedgeClimbController)

public:
    bool grabBackOn = true;
    bool canGrabBackOn() const override { return grabBackOn; }
};

class CameraController : public engine::Script, public CameraControllerState {
    ENGINE_COMPONENT(CameraController)

public:
    bool startOffOrbiting = false;
    bool alwaysFirstPerson = false;
    bool switchWithButton = false;
    bool startOffInFirstPerson = false;
    std::string button = "Fire3";
    bool orbitInFirstPerson = true;
    bool startOffMouseOrbitingForSwitching() const override { return startOffOrbiting; }
    bool alwaysUseFirstPerson() const override { return alwaysFirstPerson; }
    bool switchToFirstPersonIfInputButtonPressed() const override { return switchWithButton; }
    bool startOffInFirstPersonModeForSwitching() const override { return startOffInFirstPerson; }
    std::string firstPersonInputButton() const override { return button; }
    bool mouseOrbitInFirstPersonMode() const override { return orbitInFirstPerson; }
    float yFpDeg2() const override { return 0.0f; }
    bool goneThroughFirstPersonUpdate() const override { return false; }
};

// The player world with taps, waits and effect templates.
class ActionWorld : public PlayerWorld {
protected:
    void Tap(engine::KeyCode key) { input->TapKey(Now(), key); }
    // Taps `key` and plays the frame that sees it.
    void Press(engine::KeyCode key) {
        Tap(key);
        Step();
    }
    // Plays frames until `done` holds, at most `limit`; the frames played.
    template <class Done>
    int StepUntil(Done done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    // Plays until the body is on the ground out of any jump.
    void Land(PlayerController& p) {
        StepUntil([&] { return p.Grounded() && !p.inJump && !p.jumpStarted; });
    }

    // An inactive effect template: copies of it are what the player places.
    engine::GameObject* Effect(const std::string& name) {
        engine::GameObject* effect = engine::GameObject::Create(name);
        effect->AddComponent<engine::ParticleSystem>()->loop = false;
        effect->SetActive(false);
        return effect;
    }
    // The active copies of a template.
    std::vector<engine::GameObject*> Copies(const std::string& name) {
        std::vector<engine::GameObject*> copies;
        for (engine::ParticleSystem* fx : engine::FindObjectsOfType<engine::ParticleSystem>()) {
            if (fx->gameObject()->name().rfind(name, 0) == 0) copies.push_back(fx->gameObject());
        }
        return copies;
    }

    static std::string StateOf(const PlayerController& p) {
        const engine::Animator* animator = p.animator.get();
        if (!animator) return "";
        for (const char* name : {"Movement", "Falling", "Jump", "DoubleJump", "Attack", "Crouching"}) {
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
        }
        return "?";
    }
};

// A V trench along x (a steep crease) with 40 degree faces, the floor line at y 0.
inline void CreaseAlongX(float degrees = 40.0f) {
    for (const float side : {1.0f, -1.0f}) {
        const engine::Quaternion turn = engine::Quaternion::Euler(-side * degrees, 0.0f, 0.0f);
        Box(side > 0 ? "FaceA" : "FaceB", turn * engine::Vector3(0.0f, -0.5f, side * 1.5f), {12.0f, 1.0f, 3.0f}, turn);
    }
}

}  // namespace controllers::test::actions
