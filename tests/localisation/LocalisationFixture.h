/*
 * Keeps localisation tests apart by resetting the process-wide state they touch: settings, device
 * language, text table, event handlers and data root. The constructor sets a known start, a test
 * calls UseTexts before the first lookup or frame that loads the table, and the destructor undoes
 * what would outlive the fixture.
 */
#pragma once

// A scene runtime with fresh stored settings, an English device and the class-wide text table
// emptied; the text resource can be replaced by a throw-away data root.

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/localisation/MultiLanguageControl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace game::testing {

class LocalisationTest : public ::testing::Test {
protected:
    LocalisationTest() {
        engine::Settings::UseMemory();
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        MultiLanguageControl::ResetTable();
    }
    ~LocalisationTest() override {
        // The event belongs to the class while the handlers hold `this`; one left behind would
        // write to a destroyed fixture when the event is next raised.
        for (engine::EventToken token : tokens_) MultiLanguageControl::OnLanguageChanged.Remove(token);
        MultiLanguageControl::ResetTable();
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Resources::SetDataRoot({});
        if (!root_.empty()) std::filesystem::remove_all(root_);
    }

    // Serves `xml` as the text resource "LangTexts".
    void UseTexts(std::string_view xml) {
        // The first call makes the directory and points the resources at it; later calls just
        // overwrite the file. The process id and test name keep apart tests that run at the same
        // time.
        if (root_.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            root_ = std::filesystem::temp_directory_path() /
                    ("parkour_l10n_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
            std::filesystem::remove_all(root_);
            std::filesystem::create_directories(root_ / "text");
            engine::Resources::SetDataRoot(root_);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(root_ / "text" / "LangTexts.xml", std::ios::binary) << xml;
    }

    MultiLanguageControl* AddControl(std::string_view name = "Localisation") {
        return engine::GameObject::Create(name)->AddComponent<MultiLanguageControl>();
    }

    // Counts the language-changed events from here on.
    int* CountLanguageChanges() {
        // Each call adds another handler to the same counter, so a second call in one test would
        // count each event twice.
        tokens_.push_back(MultiLanguageControl::OnLanguageChanged.Add([this] { ++languageChanges_; }));
        return &languageChanges_;
    }

    engine::Runtime runtime;

private:
    std::filesystem::path root_;
    std::vector<engine::EventToken> tokens_;
    int languageChanges_ = 0;
};

}  // namespace game::testing
