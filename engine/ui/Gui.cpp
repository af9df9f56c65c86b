/*
 * Turns immediate-mode GUI calls into a per-frame list that can be read back, and answers buttons
 * from clicks queued beforehand. GUI and GUILayout are static fronts over one GuiRecorder per
 * runtime; GUILayout works out a rect from the current area and then goes through GUI. A click
 * moves from queued_ to armed_ at frame start, is erased by the button that takes it, and
 * otherwise ends in missed_ at frame end. Tints, the enabled switch and the skin carry over
 * between frames.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kDefaultFontSize = 13;
constexpr float kLinePadding = 8.0f;
constexpr float kLayoutSpacing = 4.0f;

}  // namespace

GUISkin::GUISkin() : box("box"), label("label"), button("button") {
    box.alignment = TextAnchor::UpperCenter;
    label.wordWrap = true;
    button.alignment = TextAnchor::MiddleCenter;
}

GuiRecorder::GuiRecorder() {
    Runtime& runtime = Runtime::Current();
    hooks_.push_back(runtime.AddHook(
        LoopPoint::FrameStart, [this](float) { BeginFrame(); }, -100));
    hooks_.push_back(runtime.AddHook(
        LoopPoint::FrameEnd, [this](float) { EndFrame(); }, 0));
}

// The hooks capture this, so they must not outlive the recorder. When the runtime no longer exists
// there is nothing to remove them from.
GuiRecorder::~GuiRecorder() {
    if (!Runtime::Exists()) return;
    for (Runtime::HookId id : hooks_) Runtime::Current().RemoveHook(id);
}

GuiRecorder& GuiRecorder::Get() {
    return Runtime::Current().Module<GuiRecorder>();
}

void GuiRecorder::QueueClick(GuiClick click) {
    queued_.push_back(std::move(click));
}

void GuiRecorder::BeginFrame() {
    calls_.clear();
    areas_.clear();
    missed_.clear();
    frame_ = Time::frameCount();
    // Clicks queued while a frame is running wait in queued_ until the next frame start, so the
    // armed set does not grow halfway through a pass.
    armed_ = std::move(queued_);
    queued_.clear();
}

void GuiRecorder::EndFrame() {
    if (!areas_.empty()) {
        Debug::LogWarningf("GUILayout: {} area(s) were begun and not ended this frame", areas_.size());
        areas_.clear();
    }
    for (GuiClick& click : armed_) missed_.push_back(std::move(click));
    armed_.clear();
}

// Copies the current tints, enabled switch and style into the call, so later changes to them leave
// it untouched. The returned reference points into calls_ and holds until the next Record or frame
// start.
GuiCall& GuiRecorder::Record(GuiControl control, const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (frame_ != Time::frameCount()) {
        // The first call of a runtime that has not run a frame start since it made the recorder.
        calls_.clear();
        frame_ = Time::frameCount();
    }
    GuiCall call;
    call.control = control;
    call.rect = rect;
    call.text = std::string(text);
    call.style = style;
    call.color = color_;
    call.contentColor = contentColor_;
    call.backgroundColor = backgroundColor_;
    call.enabled = enabled_;
    calls_.push_back(std::move(call));
    return calls_.back();
}

// Takes at most one click per call, the oldest that matches. A label decides alone when it is set,
// and the point is then ignored; a click with neither matches nothing. Erasing the click keeps a
// second button with the same label from reacting to it. A disabled GUI returns before the search,
// which leaves the click for a later enabled button.
bool GuiRecorder::TakeClick(const Rect& rect, std::string_view text) {
    if (!enabled_) return false;
    auto it = std::find_if(armed_.begin(), armed_.end(), [&](const GuiClick& click) {
        return click.label ? *click.label == text : click.point && rect.Contains(*click.point);
    });
    if (it == armed_.end()) return false;
    armed_.erase(it);
    return true;
}

GuiRecorder::Area& GuiRecorder::CurrentArea() {
    if (areas_.empty()) {
        const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // The area stays on the stack so that its cursor carries over to the next control.
        areas_.push_back(Area{screen, 0.0f});
    }
    return areas_.back();
}

Rect GuiRecorder::NextLayoutRect(const GUIStyle& style) {
    Area& area = CurrentArea();
    const float height = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize) + kLinePadding;
    const Rect rect(area.rect.x, area.rect.y + area.cursor, area.rect.width, height);
    // With the default font, an area at y 100 gives its first control y 100 and height 21, then
    // moves the cursor to 25, so the second starts at y 125.
    area.cursor += height + kLayoutSpacing;
    return rect;
}

void GUI::Box(const Rect& position, std::string_view text) {
    Box(position, text, skin().box);
}

void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiRecorder::Get().Record(GuiControl::Box, position, text, style);
}

void GUI::Label(const Rect& position, std::string_view text) {
    Label(position, text, skin().label);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiRecorder::Get().Record(GuiControl::Label, position, text, style);
}

bool GUI::Button(const Rect& position, std::string_view text) {
    return Button(position, text, skin().button);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiRecorder& recorder = GuiRecorder::Get();
    // The reference may be held across TakeClick because that call does not touch calls_.
    GuiCall& call = recorder.Record(GuiControl::Button, position, text, style);
    call.clicked = recorder.TakeClick(position, text);
    return call.clicked;
}

Color GUI::color() {
    return GuiRecorder::Get().color_;
}
void GUI::SetColor(const Color& color) {
    GuiRecorder::Get().color_ = color;
}
Color GUI::backgroundColor() {
    return GuiRecorder::Get().backgroundColor_;
}
void GUI::SetBackgroundColor(const Color& color) {
    GuiRecorder::Get().backgroundColor_ = color;
}
Color GUI::contentColor() {
    return GuiRecorder::Get().contentColor_;
}
void GUI::SetContentColor(const Color& color) {
    GuiRecorder::Get().contentColor_ = color;
}
bool GUI::enabled() {
    return GuiRecorder::Get().enabled_;
}
void GUI::SetEnabled(bool enabled) {
    GuiRecorder::Get().enabled_ = enabled;
}
// Returns the live skin: an edit changes the default styles of later calls, while recorded calls
// keep their copies.
GUISkin& GUI::skin() {
    return GuiRecorder::Get().skin_;
}

// Areas nest as a stack, but the rect is used as given, in screen pixels, and is not offset by the
// enclosing area.
void GUILayout::BeginArea(const Rect& area) {
    GuiRecorder::Get().areas_.push_back({area, 0.0f});
}

void GUILayout::EndArea() {
    auto& areas = GuiRecorder::Get().areas_;
    if (areas.empty()) {
        Debug::LogWarning("GUILayout.EndArea without a BeginArea");
        return;
    }
    // The enclosing area resumes at the cursor it had when this one began.
    areas.pop_back();
}

void GUILayout::Box(std::string_view text) {
    Box(text, GUI::skin().box);
}

void GUILayout::Box(std::string_view text, const GUIStyle& style) {
    GUI::Box(GuiRecorder::Get().NextLayoutRect(style), text, style);
}

void GUILayout::Label(std::string_view text) {
    Label(text, GUI::skin().label);
}

void GUILayout::Label(std::string_view text, const GUIStyle& style) {
    GUI::Label(GuiRecorder::Get().NextLayoutRect(style), text, style);
}

bool GUILayout::Button(std::string_view text) {
    return Button(text, GUI::skin().button);
}

bool GUILayout::Button(std::string_view text, const GUIStyle& style) {
    return GUI::Button(GuiRecorder::Get().NextLayoutRect(style), text, style);
}

// Moves the cursor by exactly this amount, without the spacing that follows a control.
void GUILayout::Space(float pixels) {
    GuiRecorder::Get().CurrentArea().cursor += pixels;
}

}  // namespace engine
