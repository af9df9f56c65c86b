// The hearts display of Health: a grid of images under a "PlayerHealth" container on the canvas,
// each heart empty, a quarter, a half, three quarters or full.

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/companions/Health.h"
#include "game/controllers/companions/HealthItemsShared.h"

#include <fmt/format.h>

namespace controllers {

using engine::Vector3;

namespace {

constexpr int kUiLayer = 5;
constexpr int kUnitsPerHeart = 40;

}  // namespace

// Builds the container only while the reference is empty, and without a parent. AddHearts can
// therefore run before any canvas is known; SetUpContainer later moves the container under the
// canvas.
void Health::EnsureContainer() {
    if (heartsContainer) return;
    engine::GameObject* container = engine::GameObject::Create("PlayerHealth");
    container->SetLayer(kUiLayer);
    engine::RectTransform::Ensure(container);
    heartsContainer = container;
}

// Appends `count` images, but refills health from `heartCount`, so a caller has to update
// `heartCount` first. The refill happens even when `count` is 0 or the row setting blocks new
// images: with `heartCount` 3, health becomes 120.
void Health::AddHearts(int count) {
    if (!Active()) return;
    EnsureContainer();
    const HealthUI& ui = health.healthUI;
    if (heartCount >= 0 && health.maxHeartsPerRow >= 1) {
        engine::Transform* container = heartsContainer->transform();
        for (int i = 0; i < count; ++i) {
            // Numbering restarts at Heart1 on each call, so names can repeat; a heart's place is
            // its index in `heartImages`.
            engine::GameObject* heart = engine::GameObject::Create(fmt::format("Heart{}", i + 1), container);
            heart->SetLayer(kUiLayer);
            engine::RectTransform* rect = engine::RectTransform::Ensure(heart);
            rect->SetSizeDelta(ui.uIScale);
            heart->transform()->SetLocalScale(Vector3::one());
            auto* image = heart->AddComponent<engine::Image>();
            if (!ui.heartSprites.empty()) image->sprite = ui.heartSprites.front();
            heartImages.emplace_back(heart);
        }
    }
    currentHealth = heartCount * kUnitsPerHeart;
    RefreshHeartSprites();
}

// Walks the hearts in display order, giving each one 40 units: full hearts first, then one heart
// holding the remainder, then empty ones. With five sprites the grain is 8, so health 70 fills the
// first heart and leaves 30 for the second, level 3, the three-quarter sprite.
void Health::RefreshHeartSprites() {
    if (!Active()) return;
    const std::vector<std::string>& sprites = health.healthUI.heartSprites;
    const int n = static_cast<int>(sprites.size());
    if (n == 0) return;
    // The grain of a fill level, at least one unit; a level past the list shows the last sprite.
    const int grain = engine::Mathf::Max(1, engine::Mathf::SafeDiv(kUnitsPerHeart, n, 1));
    int examined = 0;
    bool partPassed = false;
    for (const auto& heart : heartImages) {
        auto* image = heart ? heart->GetComponent<engine::Image>() : nullptr;
        const std::string* sprite = &sprites.front();
        if (!partPassed) {
            // A heart whose object is gone still uses up its 40 units, so the hearts after it keep
            // their levels.
            ++examined;
            if (currentHealth >= examined * kUnitsPerHeart) {
                sprite = &sprites.back();
            } else {
                const int part = currentHealth - (examined - 1) * kUnitsPerHeart;
                const int level = part / grain;
                // A remainder smaller than the grain still shows the first filled sprite, so
                // health of 1 never looks empty. A negative remainder gives index 0.
                const int index = level >= 1 ? level : (part >= 1 ? 1 : 0);
                sprite = &sprites[static_cast<std::size_t>(engine::Mathf::Min(index, n - 1))];
                partPassed = true;
            }
        }
        if (image) image->sprite = *sprite;
    }
}

void Health::LayoutHearts() {
    const HealthUI& ui = health.healthUI;
    const int perRow = health.maxHeartsPerRow;
    for (std::size_t i = 0; i < heartImages.size(); ++i) {
        engine::GameObject* heart = heartImages[i].get();
        if (!heart || !heart->GetComponent<engine::Image>()) continue;
        const int index = static_cast<int>(i);
        // With 8 per row, index 10 lands in row 1, column 2. A row length below 1 puts all hearts
        // in row 0, which also avoids dividing by zero.
        const int row = perRow >= 1 ? index / perRow : 0;
        const int column = index - row * perRow;
        engine::RectTransform* rect = engine::RectTransform::Ensure(heart);
        rect->SetAnchoredPosition(engine::Vector2(static_cast<float>(column) * heartStepX * ui.uISpacing.x,
                                                  static_cast<float>(row) * heartStepY * ui.uISpacing.y));
        rect->SetSizeDelta(ui.uIScale);
        heart->transform()->SetLocalScale(Vector3::one());
        // Putting each heart in turn at place 0 pushes the earlier ones back, so the sibling order
        // ends up reversed and earlier hearts are drawn over later ones.
        heart->transform()->SetSiblingIndex(ui.overlayHearts ? index : 0);
    }
    // Surplus hearts go from the end, so the remaining indices stay valid. The clamp matters
    // because a negative count cast to size_t would become huge and nothing would be trimmed.
    const std::size_t keep = static_cast<std::size_t>(engine::Mathf::Max(heartCount, 0));
    while (heartImages.size() > keep) {
        if (engine::GameObject* heart = heartImages.back().get()) engine::Destroy(heart);
        heartImages.pop_back();
    }
}

// Runs every late frame, so a canvas that appears later is still picked up. AutoAnchor comes after
// the lookup because it reads the `canvasObject` that the lookup fills.
void Health::SetUpContainer() {
    engine::GameObject* canvas = FindHudCanvas(canvasObject, canvasMissingLogged_, gameObject()->name() + ": Health");
    EnsureContainer();
    engine::Transform& container = *heartsContainer->transform();
    if (!canvas) {
        container.SetLocalScale(Vector3::one());
        return;
    }
    container.SetParent(canvas->transform(), true);
    // Set after the parenting, so the scale ends at one whatever the move did to it.
    container.SetLocalScale(Vector3::one());
    AutoAnchor();
    container.SetSiblingIndex(TruncateToInt(health.healthUI.uIPosition.z));
}

// Does nothing until both container and canvas have a rect. `anchorBase` carries the unshifted
// lower anchor from one call to the next.
void Health::AutoAnchor() {
    engine::RectTransform* rect = engine::RectTransform::Of(heartsContainer.get());
    const engine::RectTransform* canvas = engine::RectTransform::Of(canvasObject.get());
    if (!rect || !canvas) return;
    AnchorToCanvas(*rect, *canvas, anchorBase, health.healthUI.uIPosition);
}

// The container is placed before its hearts. Changed layout settings show on the next frame, while
// sprites change only through RefreshHeartSprites.
void Health::LateUpdate() {
    SetUpContainer();
    LayoutHearts();
}

// The container is a separate object, so it has to be shown and hidden along with the component.
// Before it is first built there is nothing to switch.
void Health::OnEnable() {
    if (heartsContainer) heartsContainer->SetActive(true);
}

void Health::OnDisable() {
    if (heartsContainer) heartsContainer->SetActive(false);
}

void Health::OnGUI() {
    if (health.debugHealth) DrawDebugButtons();
}

void Health::DrawDebugButtons() {
    const float x = static_cast<float>(engine::Screen::width()) / 1.5f;
    const int h = engine::Screen::height();
    // Integer steps down the screen: at a height of 1080 the four rows start at 270, 378, 486 and
    // 594.
    auto row = [&](int n) { return engine::Rect(x, static_cast<float>(h / 4 + n * (h / 10)), 100.0f, 25.0f); };
    if (engine::GUI::Button(row(0), "Regain Health")) modifyHealth(1);
    if (engine::GUI::Button(row(1), "Take Damage")) modifyHealth(-1);
    if (engine::GUI::Button(row(2), "Add Heart")) health.numberOfHearts += 1;
    // The heart buttons change only the setting; the guard looks at `heartCount`, the number
    // currently in effect.
    if (engine::GUI::Button(row(3), "Remove Heart") && heartCount != 0) health.numberOfHearts -= 1;
}

}  // namespace controllers
