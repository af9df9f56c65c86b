#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Finds and reads the designer's files under the data root (data/ of the repository unless told
// otherwise). Names and relative paths often come from data themselves, so they are checked:
// nothing outside the data root is reached through them.
class Resources {
public:
    // Overrides the data root; an empty path restores the default.
    static void SetDataRoot(std::filesystem::path root);
    // The override if set, else the environment variable PARKOUR_DATA_DIR if set and not empty,
    // else the data/ folder of the source tree this was built from.
    static std::filesystem::path DataRoot();

    // A text resource by bare name (no extension, no folders): data/text then data/config, each
    // trying .xml, .json, .txt in that order. "LangTexts" finds data/text/LangTexts.xml.
    // Missing: nullopt and one log line. A name that tries to leave its folder: nullopt and an error.
    static std::optional<std::string> LoadText(std::string_view name);
    // The file LoadText would read for that name, relative to the data root ("text/LangTexts.xml"),
    // so that errors about its contents can name it; nullopt, silently, when there is none.
    static std::optional<std::filesystem::path> FindText(std::string_view name);

    // Reads a whole file. A relative path is taken under the data root and may not climb out of it
    // ("..") ; an absolute path is read as given (callers pass those from the command line or tests).
    static Result<std::string> ReadFile(const std::filesystem::path& path);

    // Whether ReadFile would find a regular file there (false for refused paths).
    static bool Exists(const std::filesystem::path& path);

    // The full path ReadFile would read, or why the path is refused.
    static Result<std::filesystem::path> Resolve(const std::filesystem::path& path);
};

}  // namespace engine
