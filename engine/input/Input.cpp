/*
 * Turns one raw sample per frame into the state the getters read: held keys with their down and up
 * edges, touches with phases, the mouse and the axis values. InputLoop hooks BeginFrame to the
 * start of the runtime's frame, so answers stay the same through a frame unless the state is reset
 * or the axes are replaced. Everything lives in one State object, where axes, axisValues and
 * axisRaw are matched by index and must keep equal lengths.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace engine {

namespace {

constexpr const char* kAxesFile = "config/input.json";

struct State {
    // Not null: SetSource puts a NullInputSource in place of null, so BeginFrame can call it
    // without a test.
    std::shared_ptr<InputSource> source = std::make_shared<NullInputSource>();
    std::vector<AxisConfig> axes = DefaultAxes();
    // Sized from axes, so it has to be declared after it; members are initialized in declaration
    // order.
    std::vector<float> axisValues = std::vector<float>(axes.size(), 0.0f);  // smoothed, per entry
    std::vector<float> axisRaw = std::vector<float>(axes.size(), 0.0f);     // per entry

    KeySet held;
    KeySet down;
    KeySet up;
    // Kept apart from held because ResetInputAxes clears held but not this. A key that stays
    // pressed through a reset therefore gives no second down edge.
    KeySet lastSampledHeld;  // what the source held at the last sample, for the edges

    std::vector<Touch> touches;
    std::map<int, ScreenPoint> lastFingers;  // fingers still on the screen after the last frame

    ScreenPoint mousePosition;
    ScreenPoint mouseDelta;
    float scrollDelta = 0.0f;

    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State state;
    return state;
}

// Warns once per distinct message key.
void WarnOnce(std::string key, std::string_view message) {
    if (S().warned.insert(std::move(key)).second) Debug::LogWarning(message);
}

// Lands exactly on the target instead of passing it: from 0.9 towards 1 with a step of 0.25 gives
// 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool HeldEither(const KeySet& keys, KeyCode a, KeyCode b) {
    return keys.Has(a) || keys.Has(b);
}

void UpdateAxis(const AxisConfig& axis, const RawInputState& raw, float deltaTime, float& value, float& rawValue) {
    const float sign = axis.invert ? -1.0f : 1.0f;
    switch (axis.type) {
        case AxisType::Keys: {
            // Holding both directions cancels to 0, and the value then falls back by gravity as if
            // no key were held.
            const float target = sign * ((HeldEither(raw.heldKeys, axis.positive, axis.altPositive) ? 1.0f : 0.0f) -
                                         (HeldEither(raw.heldKeys, axis.negative, axis.altNegative) ? 1.0f : 0.0f));
            rawValue = target;
            if (target != 0.0f) {
                // The product is negative only when value and target have opposite signs. With
                // snap, going from 0.8 towards -1 starts at 0 and not at 0.8.
                if (axis.snap && value * target < 0.0f) value = 0.0f;
                // Sensitivity is a rate per second: at 3 with a 0.1 second frame, the value goes
                // from 0 to 0.3.
                value = MoveTowards(value, target, axis.sensitivity * deltaTime);
            } else {
                value = MoveTowards(value, 0.0f, axis.gravity * deltaTime);
            }
            break;
        }
        case AxisType::Mouse: {
            const float motion = axis.mouseAxis == MouseAxis::X   ? raw.mouseDelta.x
                                 : axis.mouseAxis == MouseAxis::Y ? raw.mouseDelta.y
                                                                  : raw.scrollDelta;
            // No deltaTime here, since the mouse motion is already the amount for this frame.
            value = rawValue = sign * motion * axis.sensitivity;
            break;
        }
        case AxisType::Joystick: {
            float stick = raw.JoystickAxis(axis.joystickAxis);
            // The range above the dead zone is not rescaled: with a dead zone of 0.2, a stick at
            // 0.19 gives 0 and one at 0.25 stays 0.25.
            if (std::fabs(stick) < axis.deadZone) stick = 0.0f;
            value = rawValue = sign * stick * axis.sensitivity;
            break;
        }
    }
}

void UpdateTouches(const RawInputState& raw) {
    State& s = S();
    s.touches.clear();
    // Ordered by finger id; if an id occurs twice in the sample, the later entry wins. The
    // pointers refer into raw, which outlives this call.
    std::map<int, const RawFinger*> now;
    for (const RawFinger& finger : raw.fingers) now[finger.fingerId] = &finger;

    // Fingers of the last frame that are gone ended this frame, at their last position.
    for (const auto& [id, position] : s.lastFingers) {
        if (now.count(id) == 0) s.touches.push_back({id, position, {}, TouchPhase::Ended, 1});
    }
    std::map<int, ScreenPoint> still;
    for (const auto& [id, finger] : now) {
        Touch touch{id, finger->position, {}, TouchPhase::Began, 1};
        if (const auto last = s.lastFingers.find(id); last != s.lastFingers.end()) {
            touch.deltaPosition = {finger->position.x - last->second.x, finger->position.y - last->second.y};
            // The comparison is exact, so the smallest shift counts as Moved. A finger going from
            // x 10 to x 14 gets a delta of 4.
            touch.phase = finger->position == last->second ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Cancellation overrides the other phases, and the finger is left out of the remembered
        // ones. The next frame therefore reports no Ended for it, and the same id would begin
        // anew.
        if (finger->canceled) {
            touch.phase = TouchPhase::Canceled;
        } else {
            still[id] = finger->position;
        }
        s.touches.push_back(touch);
    }
    // Ended touches were added first, so sorting puts them back among the others by finger id.
    std::stable_sort(s.touches.begin(), s.touches.end(),
                     [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    s.lastFingers = std::move(still);
}

// The prefix keeps key warnings apart from axis and touch warnings that share the same set.
std::optional<KeyCode> KeyByName(std::string_view name) {
    const auto key = KeyCodeFromName(name);
    if (!key) WarnOnce("key:" + std::string(name), fmt::format("Input: unknown key name '{}'", name));
    return key;
}

// Whether any entry has the name; warns once when none has.
bool KnownAxis(std::string_view name) {
    for (const AxisConfig& axis : S().axes) {
        if (axis.name == name) return true;
    }
    WarnOnce("axis:" + std::string(name),
             fmt::format("Input: no axis or button named '{}' in the input settings", name));
    return false;
}

// Several entries may share a name, and one match is enough. Only the positive keys count as the
// button.
bool AnyButtonKey(std::string_view name, const KeySet& keys) {
    if (!KnownAxis(name)) return false;
    for (const AxisConfig& axis : S().axes) {
        if (axis.name == name && HeldEither(keys, axis.positive, axis.altPositive)) return true;
    }
    return false;
}

// Picks the entry furthest from 0 and keeps its sign: 0.3 and -0.8 give -0.8. On equal magnitudes
// the earlier entry wins.
float LargestOf(std::string_view name, const std::vector<float>& values) {
    if (!KnownAxis(name)) return 0.0f;
    float best = 0.0f;
    for (std::size_t i = 0; i < S().axes.size(); ++i) {
        if (S().axes[i].name == name && std::fabs(values[i]) > std::fabs(best)) best = values[i];
    }
    return best;
}

// Relies on the three mouse key codes being consecutive from Mouse0.
KeyCode MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

namespace {

// Samples input at the start of every frame of the runtime it belongs to.
class InputLoop final : public RuntimeModule {
public:
    InputLoop() {
        Runtime& runtime = Runtime::Current();
        // Axis smoothing receives the unscaled delta, while the source is sampled with clock.time.
        runtime.AddHook(LoopPoint::FrameStart, [&runtime](float) {
            const Clock& clock = runtime.clock();
            Input::BeginFrame(clock.time, clock.frameCount, clock.unscaledDeltaTime);
        });
    }
};

}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) {
    S().source = source ? std::move(source) : std::make_shared<NullInputSource>();
    AttachToRuntime();
}

// Does nothing while no runtime exists, so a source set that early needs another call once there
// is one.
void Input::AttachToRuntime() {
    if (Runtime::Exists()) Runtime::Current().Module<InputLoop>();
}

void Input::BeginFrame(double time, int frame, float deltaTime) {
    State& s = S();
    const RawInputState raw = s.source->Sample(time, frame);
    // Both edges compare with the previous sample, so they come before it is overwritten. If A and
    // B were held and now B and C are, down is C and up is A.
    s.down = raw.heldKeys.Minus(s.lastSampledHeld);
    s.up = s.lastSampledHeld.Minus(raw.heldKeys);
    s.held = raw.heldKeys;
    s.lastSampledHeld = raw.heldKeys;
    s.mousePosition = raw.mousePosition;
    s.mouseDelta = raw.mouseDelta;
    s.scrollDelta = raw.scrollDelta;
    UpdateTouches(raw);
    for (std::size_t i = 0; i < s.axes.size(); ++i)
        UpdateAxis(s.axes[i], raw, deltaTime, s.axisValues[i], s.axisRaw[i]);
}

bool Input::GetKey(KeyCode key) {
    return S().held.Has(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down.Has(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.Has(key);
}

bool Input::GetKey(std::string_view keyName) {
    const auto key = KeyByName(keyName);
    return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view keyName) {
    const auto key = KeyByName(keyName);
    return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view keyName) {
    const auto key = KeyByName(keyName);
    return key && GetKeyUp(*key);
}

bool Input::GetButton(std::string_view buttonName) {
    return AnyButtonKey(buttonName, S().held);
}
// Edges are per key: pressing the alternative key while the main one is held reports the button as
// down again.
bool Input::GetButtonDown(std::string_view buttonName) {
    return AnyButtonKey(buttonName, S().down);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    return AnyButtonKey(buttonName, S().up);
}

float Input::GetAxis(std::string_view axisName) {
    return LargestOf(axisName, S().axisValues);
}
float Input::GetAxisRaw(std::string_view axisName) {
    return LargestOf(axisName, S().axisRaw);
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        WarnOnce("touch:" + std::to_string(index),
                 fmt::format("Input: GetTouch({}) with {} touches this frame", index, touchCount()));
        Touch none;
        none.phase = TouchPhase::Canceled;  // never mistaken for a touch that began
        none.tapCount = 0;
        return none;
    }
    return S().touches[static_cast<std::size_t>(index)];
}

// The reference stays valid, but BeginFrame refills the vector, so copy touches that must outlast
// the frame.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

ScreenPoint Input::mousePosition() {
    return S().mousePosition;
}
ScreenPoint Input::mouseDelta() {
    return S().mouseDelta;
}
float Input::mouseScrollDelta() {
    return S().scrollDelta;
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}

bool Input::anyKey() {
    return S().held.Any();
}
bool Input::anyKeyDown() {
    return S().down.Any();
}

// Lasts until the next BeginFrame, which fills held again from the source. Touches, mouse values
// and the source are left alone.
void Input::ResetInputAxes() {
    State& s = S();
    s.held.Clear();
    s.down.Clear();
    s.up.Clear();
    std::fill(s.axisValues.begin(), s.axisValues.end(), 0.0f);
    std::fill(s.axisRaw.begin(), s.axisRaw.end(), 0.0f);
}

// The axes in use are replaced only after parsing succeeds, so an error leaves them as they were.
Status Input::LoadAxes(const nlohmann::json& document, std::string_view sourceName) {
    auto axes = ParseAxes(document, sourceName);
    if (!axes) return axes.error();
    SetAxes(std::move(axes).value());
    return {};
}

Status Input::LoadAxesFile() {
    // A missing file is not an error and selects the defaults; a file that fails to load returns
    // its error.
    if (!Resources::Exists(kAxesFile)) {
        Debug::Logf("Input: no {} under {}; using the built-in input settings", kAxesFile,
                    Resources::DataRoot().string());
        SetAxes(DefaultAxes());
        return {};
    }
    auto document = LoadJson(kAxesFile);
    if (!document) return document.error();
    return LoadAxes(*document, kAxesFile);
}

// Resizes both value lists with the axes, because BeginFrame and LargestOf index them together.
// Smoothing restarts from 0.
void Input::SetAxes(std::vector<AxisConfig> axes) {
    State& s = S();
    s.axes = std::move(axes);
    s.axisValues.assign(s.axes.size(), 0.0f);
    s.axisRaw.assign(s.axes.size(), 0.0f);
}

const std::vector<AxisConfig>& Input::axes() {
    return S().axes;
}

// Assigns in place, so references from S() still point at the live state. The source goes back to
// the null one, the axes to the defaults, and warnings can appear again.
void Input::Reset() {
    S() = State{};
}

}  // namespace engine
