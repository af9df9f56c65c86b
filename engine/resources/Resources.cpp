/*
 * Finds and reads files under a data root. Resolve turns a path into a full one, and ReadFile and
 * Exists both go through it; FindText and LoadText take a bare name and search fixed folders with
 * fixed extensions. ReadFile returns failures as an Error, while LoadText logs them and returns
 * nothing.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Empty means no override, so setting an empty root brings back the environment's or the built-in
// one.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

// Why a bare resource name is unsafe, or empty when it is fine.
std::string CheckName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string_view::npos) return "the name contains a NUL character";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return "the name contains a path separator";
    }
    // Matches anywhere in the name, so "a..b" is refused too.
    if (name.find("..") != std::string_view::npos) return "the name contains '..'";
    return {};
}

}  // namespace

void Resources::SetDataRoot(std::filesystem::path root) {
    RootOverride() = std::move(root);
}

std::filesystem::path Resources::DataRoot() {
    // Worked out on every call, so a new override applies from the next lookup. An environment
    // variable set to an empty string counts as unset.
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("PARKOUR_DATA_DIR"); env != nullptr && *env != '\0') return env;
    return PARKOUR_DATA_DIR;
}

Result<std::filesystem::path> Resources::Resolve(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.empty()) return Error{"refused an empty path"};
    if (text.find('\0') != std::string::npos) return Error{fmt::format("refused path '{}': it contains a NUL", text)};
    if (path.is_absolute()) return path;
    // Whole parts are compared, without folding: "a..b/c" passes, but "a/../b" is refused even
    // though it would end inside the root.
    for (const auto& part : path) {
        if (part == "..") {
            return Error{fmt::format("refused path '{}': a relative path may not leave the data root", text)};
        }
    }
    return DataRoot() / path;
}

Result<std::string> Resources::ReadFile(const std::filesystem::path& path) {
    auto resolved = Resolve(path);
    if (!resolved) return resolved.error();
    const std::filesystem::path& full = *resolved;
    // With an error_code the queries below report trouble without throwing, and a failed one
    // counts as false.
    std::error_code code;
    if (!std::filesystem::exists(full, code))
        return Error{fmt::format("cannot read '{}': no such file", full.string())};
    if (std::filesystem::is_directory(full, code)) {
        return Error{fmt::format("cannot read '{}': it is a directory", full.string())};
    }
    std::ifstream stream(full, std::ios::binary);
    if (!stream) return Error{fmt::format("cannot read '{}': {}", full.string(), std::strerror(errno))};
    std::ostringstream contents;
    // An empty file sets the failbit on contents, not on stream, so the test below looks at the
    // source and the result is an empty string.
    contents << stream.rdbuf();
    if (stream.bad()) return Error{fmt::format("cannot read '{}': read failed", full.string())};
    return contents.str();
}

bool Resources::Exists(const std::filesystem::path& path) {
    auto resolved = Resolve(path);
    std::error_code code;
    return resolved.ok() && std::filesystem::is_regular_file(*resolved, code);
}

std::optional<std::filesystem::path> Resources::FindText(std::string_view name) {
    if (!CheckName(name).empty()) return std::nullopt;
    static constexpr std::array<const char*, 2> kFolders = {"text", "config"};
    static constexpr std::array<const char*, 3> kExtensions = {".xml", ".json", ".txt"};
    // The folder outranks the extension: "text/a.txt" is found before "config/a.xml".
    for (const char* folder : kFolders) {
        for (const char* extension : kExtensions) {
            std::filesystem::path relative = std::filesystem::path(folder) / (std::string(name) + extension);
            if (Exists(relative)) return relative;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // Checked here as well as in FindText, whose empty result doesn't tell a refused name from a
    // missing file; of those two, only the refusal is logged as an error.
    if (const std::string problem = CheckName(name); !problem.empty()) {
        Debug::LogErrorf("Resources: refused text name '{}': {}", name, problem);
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> relative = FindText(name);
    if (!relative) {
        Debug::Logf("Resources: no text resource '{}' in {}/text or {}/config", name, DataRoot().string(),
                    DataRoot().string());
        return std::nullopt;
    }
    // The path is relative to the data root, so ReadFile resolves it again, and a file that was
    // found can still fail to open.
    auto text = ReadFile(*relative);
    if (!text) {
        Debug::LogErrorf("Resources: {}", text.error().message);
        return std::nullopt;
    }
    return std::move(text).value();
}

}  // namespace engine
