/*
 * Translates between key names and KeyCode values through two tables. Reading a name searches the
 * canonical names first and then the aliases, ignoring case. Writing a name uses only the
 * canonical table and indexes it directly by the enumeration's value, so the row order is part of
 * the contract: a key added to KeyCode needs its row at the matching place.
 */
#include "engine/input/InputTypes.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// The names view string literals, which last for the whole program, so a view returned by
// KeyCodeName stays valid.
struct KeyName {
    std::string_view name;
    KeyCode key;
};

// Canonical names, one per key, in the order of the enumeration (after None).
constexpr KeyName kNames[] = {
    {"a", KeyCode::A},
    {"b", KeyCode::B},
    {"c", KeyCode::C},
    {"d", KeyCode::D},
    {"e", KeyCode::E},
    {"f", KeyCode::F},
    {"g", KeyCode::G},
    {"h", KeyCode::H},
    {"i", KeyCode::I},
    {"j", KeyCode::J},
    {"k", KeyCode::K},
    {"l", KeyCode::L},
    {"m", KeyCode::M},
    {"n", KeyCode::N},
    {"o", KeyCode::O},
    {"p", KeyCode::P},
    {"q", KeyCode::Q},
    {"r", KeyCode::R},
    {"s", KeyCode::S},
    {"t", KeyCode::T},
    {"u", KeyCode::U},
    {"v", KeyCode::V},
    {"w", KeyCode::W},
    {"x", KeyCode::X},
    {"y", KeyCode::Y},
    {"z", KeyCode::Z},
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},
    {"f4", KeyCode::F4},
    {"f5", KeyCode::F5},
    {"f6", KeyCode::F6},
    {"f7", KeyCode::F7},
    {"f8", KeyCode::F8},
    {"f9", KeyCode::F9},
    {"f10", KeyCode::F10},
    {"f11", KeyCode::F11},
    {"f12", KeyCode::F12},
    {"mouse 0", KeyCode::Mouse0},
    {"mouse 1", KeyCode::Mouse1},
    {"mouse 2", KeyCode::Mouse2},
    {"joystick button 0", KeyCode::JoystickButton0},
    {"joystick button 1", KeyCode::JoystickButton1},
    {"joystick button 2", KeyCode::JoystickButton2},
    {"joystick button 3", KeyCode::JoystickButton3},
    {"joystick button 4", KeyCode::JoystickButton4},
    {"joystick button 5", KeyCode::JoystickButton5},
    {"joystick button 6", KeyCode::JoystickButton6},
    {"joystick button 7", KeyCode::JoystickButton7},
    {"joystick button 8", KeyCode::JoystickButton8},
    {"joystick button 9", KeyCode::JoystickButton9},
};
// One less than the key count because None has no row. This checks the number of rows, not their
// order: two swapped rows would still compile, and KeyCodeName would then give each key the
// other's name.
static_assert(std::size(kNames) == kKeyCodeCount - 1, "every key has exactly one canonical name");

// Other spellings accepted when reading names.
constexpr KeyName kAliases[] = {
    {"left control", KeyCode::LeftControl},
    {"right control", KeyCode::RightControl},
    {"enter", KeyCode::Return},
    {"joystick 1 button 0", KeyCode::JoystickButton0},
    {"joystick 1 button 1", KeyCode::JoystickButton1},
    {"joystick 1 button 2", KeyCode::JoystickButton2},
    {"joystick 1 button 3", KeyCode::JoystickButton3},
    {"joystick 1 button 4", KeyCode::JoystickButton4},
    {"joystick 1 button 5", KeyCode::JoystickButton5},
    {"joystick 1 button 6", KeyCode::JoystickButton6},
    {"joystick 1 button 7", KeyCode::JoystickButton7},
    {"joystick 1 button 8", KeyCode::JoystickButton8},
    {"joystick 1 button 9", KeyCode::JoystickButton9},
};

// Compares byte by byte, which is enough for the plain ASCII names in the tables. Spaces count, so
// "left  shift" with two spaces does not match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// None and nullopt mean different things: None is a deliberate "no key", nullopt a name nobody
// knows. Callers must test the optional before using the key. The search is linear over both
// tables.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty() || EqualsIgnoringCase(name, "none")) return KeyCode::None;
    for (const KeyName& entry : kNames) {
        if (EqualsIgnoringCase(name, entry.name)) return entry.key;
    }
    for (const KeyName& entry : kAliases) {
        if (EqualsIgnoringCase(name, entry.name)) return entry.key;
    }
    return std::nullopt;
}

// An alias does not survive a round trip: "enter" reads as KeyCode::Return, which is written back
// as "return".
std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    // Also catches values cast from integers outside the enumeration, which would otherwise index
    // past the table.
    if (index <= 0 || index >= kKeyCodeCount) return "none";
    // The table starts after None, so A with value 1 is row 0, "a".
    return kNames[index - 1].name;
}

}  // namespace engine
