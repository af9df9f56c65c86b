#pragma once

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The immediate-mode GUI that scripts draw from OnGUI. Nothing is drawn: every call is recorded
// for the frame, and a Button reports the click that the UiDriver queued for it. Positions are
// screen pixels from the upper-left corner, y downwards. OnGUI runs once per frame.

struct GUIStyleState {
    Color textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    std::string background;  // texture handle by name
};

struct GUIStyle {
    std::string name;
    int fontSize = 0;  // 0: the default font size
    GUIStyleState normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;

    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}
};

struct GUISkin {
    GUIStyle box;
    GUIStyle label;
    GUIStyle button;
    GUISkin();
};

enum class GuiControl { Box, Label, Button };

// One recorded call, with the GUI state it was made in.
struct GuiCall {
    GuiControl control = GuiControl::Label;
    Rect rect;
    std::string text;
    GUIStyle style;
    Color color;
    Color contentColor;
    Color backgroundColor;
    bool enabled = true;
    bool clicked = false;  // a Button that returned true
};

class GUI {
public:
    static void Box(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // True on the frame the button is clicked.
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);

    // Global tints and the enabled switch; they last until changed (per runtime).
    static Color color();
    static void SetColor(const Color& color);
    static Color backgroundColor();
    static void SetBackgroundColor(const Color& color);
    static Color contentColor();
    static void SetContentColor(const Color& color);
    static bool enabled();
    static void SetEnabled(bool enabled);
    static GUISkin& skin();
};

// Controls stacked from the top of the current area (the screen unless BeginArea gave one),
// each as wide as the area and one line high (font size + 8, 21 for the default font), 4 apart.
class GUILayout {
public:
    static void BeginArea(const Rect& area);
    static void EndArea();
    static void Box(std::string_view text);
    static void Box(std::string_view text, const GUIStyle& style);
    static void Label(std::string_view text);
    static void Label(std::string_view text, const GUIStyle& style);
    static bool Button(std::string_view text);
    static bool Button(std::string_view text, const GUIStyle& style);
    static void Space(float pixels);
};

// A click the driver queues for the next GUI pass: on the first enabled button with that label,
// or the first enabled button whose rect contains that point.
struct GuiClick {
    std::optional<std::string> label;
    std::optional<Vector2> point;
};

// The per-runtime record of the GUI. Cleared at the start of every frame, so after a frame the
// calls of that frame can be read.
class GuiRecorder final : public RuntimeModule {
public:
    GuiRecorder();
    ~GuiRecorder() override;
    GuiRecorder(const GuiRecorder&) = delete;
    GuiRecorder& operator=(const GuiRecorder&) = delete;

    static GuiRecorder& Get();

    const std::vector<GuiCall>& calls() const { return calls_; }
    // The frame whose calls are held (0 before any GUI call).
    int frame() const { return frame_; }
    void QueueClick(GuiClick click);
    // Clicks of the last frame that no button took.
    const std::vector<GuiClick>& missedClicks() const { return missed_; }

private:
    friend class GUI;
    friend class GUILayout;

    struct Area {
        Rect rect;
        float cursor = 0.0f;
    };

    void BeginFrame();
    void EndFrame();
    GuiCall& Record(GuiControl control, const Rect& rect, std::string_view text, const GUIStyle& style);
    bool TakeClick(const Rect& rect, std::string_view text);
    Area& CurrentArea();
    Rect NextLayoutRect(const GUIStyle& style);

    std::vector<GuiCall> calls_;
    std::vector<GuiClick> queued_;
    std::vector<GuiClick> armed_;
    std::vector<GuiClick> missed_;
    std::vector<Area> areas_;
    int frame_ = 0;
    Color color_ = Color::white();
    Color backgroundColor_ = Color::white();
    Color contentColor_ = Color::white();
    bool enabled_ = true;
    GUISkin skin_;
    std::vector<Runtime::HookId> hooks_;
};

}  // namespace engine
