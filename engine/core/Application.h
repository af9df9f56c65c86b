#pragma once

#include "engine/core/SystemLanguage.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxHeadless, Android, IPhonePlayer, Editor };

// Facts and services of the running application.
class Application {
public:
    // Frames per second of the virtual clock; 0 or less means the default of 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();

    // The device's language. Headless runs have no device: English unless the program sets it.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Opens a web page through the installed handler (the headless program records the request).
    using UrlHandler = std::function<void(std::string_view)>;
    static void OpenURL(std::string_view url);
    static UrlHandler SetUrlHandler(UrlHandler handler);

    static std::string version();
};

}  // namespace engine
