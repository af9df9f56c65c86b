/*
 * Pins the mapping between key codes and their text names: first a round trip over the numeric
 * range, then a table of spellings compared as optional results, so that the key None and "no such
 * key" stay distinct.
 */
#include "engine/input/InputTypes.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(KeyCodeNames, EveryKeyRoundTripsThroughItsName) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}

TEST(KeyCodeNames, SettingsSpellings) {
    // Case is ignored but spacing counts: "Left Shift" resolves, while "leftshift" and " a" give
    // nullopt. "none" is a successful lookup that yields KeyCode::None, not a failure.
    const std::pair<const char*, std::optional<KeyCode>> cases[] = {
        {"a", KeyCode::A},
        {"Z", KeyCode::Z},
        {"0", KeyCode::Alpha0},
        {"space", KeyCode::Space},
        {"Left Shift", KeyCode::LeftShift},
        {"left ctrl", KeyCode::LeftControl},
        {"left control", KeyCode::LeftControl},
        {"up", KeyCode::UpArrow},
        {"f12", KeyCode::F12},
        {"mouse 2", KeyCode::Mouse2},
        {"joystick button 0", KeyCode::JoystickButton0},
        {"joystick 1 button 8", KeyCode::JoystickButton8},
        {"", KeyCode::None},
        {"none", KeyCode::None},
        {"leftshift", std::nullopt},
        {"f13", std::nullopt},
        {"joystick button 10", std::nullopt},
        {" a", std::nullopt},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyCodeFromName(name), key) << '"' << name << '"';
}
