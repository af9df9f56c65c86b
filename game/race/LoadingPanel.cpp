/*
 * Runs the loading panel from its start to its removal. Start launches LoadingRoutine, which steps
 * through the dots, sets loadingDone, tells the game manager and then calls FadeOut; that leads to
 * DestroyPanel whether or not there is a text to fade.
 */
#include "game/race/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/TextLookup.h"
#include "game/race/GameManager.h"

#include <string>

namespace game {

namespace {
// One, two and three dots after the word, a second each.
constexpr const char* kDots[] = {".", "..", "..."};
}  // namespace

void LoadingPanel::Describe(engine::FieldVisitor& v) {
    v.Field("bgColor", bgColor);
    v.Field("loadingText", loadingText);
    v.Field("loadingDone", loadingDone);
}

void LoadingPanel::Start() {
    StartRoutine(LoadingRoutine());
}

engine::Routine LoadingPanel::LoadingRoutine() {
    const std::string word = LookUpText("loading");
    for (const char* dots : kDots) {
        if (loadingText) loadingText->text = word + dots;
        // Three steps of kDotSeconds put 3 s before the handover; the wait runs even without a
        // text, so the timing stays the same.
        co_await engine::WaitForSeconds(kDotSeconds);
    }
    loadingDone = true;
    // Without a manager the panel still fades and goes.
    if (GameManager* manager = GameManager::Instance()) manager->LoadingFinished();
    FadeOut();
}

void LoadingPanel::FadeOut() {
    if (engine::Image* image = bgColor.get()) {
        // This fade runs beside the text's and has no completion step; the text's fade or the
        // timer removes the panel.
        engine::Tween::FadeAlpha({[image] { return image->color.a; }, [image](float a) { image->color.a = a; }, image},
                                 0.0f, kFadeSeconds);
    }
    engine::Text* text = loadingText.get();
    if (!text) {
        // Nothing to fade the word out with: the panel goes when the fade would have ended.
        engine::Timers::After(
            kFadeSeconds, [this] { DestroyPanel(); }, this);
        return;
    }
    engine::Tween::FadeAlpha({[text] { return text->color.a; }, [text](float a) { text->color.a = a; }, text}, 0.0f,
                             kFadeSeconds)
        .SetLink(*this)
        .OnComplete([this] { DestroyPanel(); });
}

void LoadingPanel::DestroyPanel() {
    engine::Destroy(gameObject());
}

}  // namespace game
