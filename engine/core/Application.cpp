/*
 * Holds process-wide application settings in one shared state, which the static accessors read and
 * write. Changing the frame rate also reaches into the current runtime's clock, and opening an
 * address goes through a replaceable handler.
 */
#include "engine/core/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct AppState {
    int targetFrameRate = 60;
    RuntimePlatform platform = RuntimePlatform::LinuxHeadless;
    SystemLanguage systemLanguage = SystemLanguage::English;
    Application::UrlHandler urlHandler;
};

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
    // Zero or a negative rate is stored as given, but the clock then runs at 60; a rate of 30
    // gives a step of 1/30 s. Without a runtime only the stored value changes.
    const int effective = framesPerSecond > 0 ? framesPerSecond : 60;
    if (Runtime::Exists()) Runtime::Current().clock().frameDelta = 1.0 / effective;
}

RuntimePlatform Application::platform() {
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

bool Application::isMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::systemLanguage() {
    return State().systemLanguage;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    State().systemLanguage = language;
}

void Application::OpenURL(std::string_view url) {
    if (State().urlHandler) {
        State().urlHandler(url);
    } else {
        Debug::Logf("open url: {}", url);
    }
}

// Hands back the previous handler so a caller can restore it later; an empty handler makes OpenURL
// log instead.
Application::UrlHandler Application::SetUrlHandler(UrlHandler handler) {
    UrlHandler previous = std::move(State().urlHandler);
    State().urlHandler = std::move(handler);
    return previous;
}

std::string Application::version() {
    return PARKOUR_VERSION;
}

}  // namespace engine
