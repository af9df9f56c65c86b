/*
 * Checks how names and paths turn into files under the data root, and which ones are refused.
 * TempDataRoot gives each of its tests a folder with text and config inside and makes it the root,
 * so the tests write files and read them back through Resources. LoadText takes a bare name and
 * tries folders and extensions in order, FindText does the same search without logging, and
 * ReadFile takes a path. The root is global state, so it is put back after each test.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

using namespace engine;

namespace {

// A throw-away data root with a few files; restores the default root afterwards.
class TempDataRoot : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep parallel runs apart. The folder is cleared first in case
        // an earlier run with the same id left files behind.
        root_ = std::filesystem::temp_directory_path() /
                ("parkour_resources_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "text");
        std::filesystem::create_directories(root_ / "config");
        Resources::SetDataRoot(root_);
    }
    void TearDown() override {
        Resources::SetDataRoot({});
        std::filesystem::remove_all(root_);
    }
    void Write(const std::filesystem::path& relative, std::string_view contents) {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        // The folder has to exist already; SetUp makes only text and config.
        std::ofstream(root_ / relative, std::ios::binary) << contents;
    }
    std::filesystem::path root_;
};

}  // namespace

TEST_F(TempDataRoot, LoadTextSearchesTextThenConfigAndExtensionsInOrder) {
    Write("text/LangTexts.xml", "<texts/>");
    Write("text/Both.txt", "from text");
    Write("config/Both.xml", "from config");  // the text folder wins even with a later extension
    Write("config/tuning.json", "{}");
    Write("config/order.txt", "txt");
    Write("config/order.json", "json");
    Write("text/notes.md", "not a text extension");

    EXPECT_EQ(Resources::LoadText("LangTexts"), "<texts/>");
    EXPECT_EQ(Resources::LoadText("Both"), "from text");
    EXPECT_EQ(Resources::LoadText("tuning"), "{}");
    // Both order files are in config, so the extension decides: json is tried before txt.
    EXPECT_EQ(Resources::LoadText("order"), "json");
    // FindText names the file LoadText reads, quietly, for messages about its contents.
    EXPECT_EQ(Resources::FindText("Both"), std::filesystem::path("text/Both.txt"));
    EXPECT_EQ(Resources::FindText("order"), std::filesystem::path("config/order.json"));

    LogCapture capture;
    EXPECT_EQ(Resources::FindText("notes"), std::nullopt);
    EXPECT_EQ(Resources::FindText("../text/LangTexts"), std::nullopt);
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(Resources::LoadText("notes"), std::nullopt);
    EXPECT_EQ(capture.entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("notes"));
}

TEST_F(TempDataRoot, LoadTextRefusesNamesThatLeaveTheFolder) {
    // A file one level up and one in a subfolder: neither may be reached by a name.
    const std::string outside = root_.filename().string() + "_outside";
    // The first name below leads from the text folder to exactly this file, so a null result means
    // the name was refused and not that nothing was there.
    std::ofstream(root_.parent_path() / (outside + ".txt")) << "secret";
    std::filesystem::create_directories(root_ / "text" / "sub");
    Write("text/sub/inner.txt", "inner");
    for (const std::string& name : std::vector<std::string>{"../text/../../" + outside, "../../etc/passwd",
                                                            "/etc/passwd", "sub/inner", "sub\\inner", "..", ""}) {
        LogCapture capture;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(capture.Count(LogType::Error), 1) << name;
    }
    // The length of 7 keeps the zero byte and the x behind it in the name; without it the view
    // would end at inner.
    EXPECT_EQ(Resources::LoadText(std::string_view("inner\0x", 7)), std::nullopt);
    // It lies beside the root, where TearDown does not reach.
    std::filesystem::remove(root_.parent_path() / (outside + ".txt"));
}

TEST_F(TempDataRoot, ReadFileNamesThePathAndStaysInsideTheRoot) {
    Write("config/a.json", "[1]");
    EXPECT_EQ(Resources::ReadFile("config/a.json").value_or(""), "[1]");
    EXPECT_EQ(Resources::ReadFile(root_ / "config/a.json").value_or(""), "[1]");  // absolute as given

    auto missing = Resources::ReadFile("config/none.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("config/none.json"), std::string::npos);
    EXPECT_NE(missing.error().message.find("no such file"), std::string::npos);

    auto directory = Resources::ReadFile("config");
    ASSERT_FALSE(directory.ok());
    EXPECT_NE(directory.error().message.find("directory"), std::string::npos);

    auto climbing = Resources::ReadFile("config/../../x");
    ASSERT_FALSE(climbing.ok());
    EXPECT_NE(climbing.error().message.find("config/../../x"), std::string::npos);
    // Resolved, this would be config/a.json, which exists; the step upwards alone is enough for a
    // no.
    EXPECT_FALSE(Resources::Exists("config/../config/a.json"));
}

TEST(ResourcesRoot, DefaultsToTheEnvironmentAndOverrideRestores) {
    Resources::SetDataRoot({});
    const char* env = std::getenv("PARKOUR_DATA_DIR");
    // The environment variable wins only when it is set and not empty; otherwise the folder
    // compiled in through the macro of the same name is used.
    const std::filesystem::path expected = env != nullptr && *env != '\0' ? env : PARKOUR_DATA_DIR;
    EXPECT_EQ(Resources::DataRoot(), expected);
    Resources::SetDataRoot("/tmp/elsewhere");
    EXPECT_EQ(Resources::DataRoot(), "/tmp/elsewhere");
    Resources::SetDataRoot({});
    EXPECT_EQ(Resources::DataRoot(), expected);
}
