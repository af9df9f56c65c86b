#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Covers the screen when the game starts and shows the localised word for loading with one, two
// and three dots, a second each; then hands over to the game manager (LoadingFinished) and fades
// out over 0.3 s, after which the panel destroys itself.
class LoadingPanel : public engine::Script {
    ENGINE_COMPONENT(LoadingPanel)

public:
    static constexpr float kDotSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::Image> bgColor;
    engine::Ref<engine::Text> loadingText;
    bool loadingDone = false;

    LoadingPanel() = default;
    LoadingPanel(const LoadingPanel&) = default;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

    // Destroys the panel's object: the end of the fade.
    void DestroyPanel();

private:
    engine::Routine LoadingRoutine();
    void FadeOut();
};

}  // namespace game
