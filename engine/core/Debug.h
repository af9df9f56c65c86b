#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
};

// The engine's log. Messages go to a sink (stderr by default). The engine-wide switch
// (`SetLogEnabled(false)`, which the game uses at start-up) silences logs and warnings;
// errors about bad data always get through, so a refused file is never silent.
class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    template <class... Args>
    static void Logf(fmt::format_string<Args...> format, Args&&... args) {
        if (IsLogEnabled()) Log(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningf(fmt::format_string<Args...> format, Args&&... args) {
        if (IsLogEnabled()) LogWarning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorf(fmt::format_string<Args...> format, Args&&... args) {
        LogError(fmt::format(format, std::forward<Args>(args)...));
    }

    static void SetLogEnabled(bool enabled);
    static bool IsLogEnabled();

    // Replaces the sink; an empty sink restores the default (stderr). Returns the previous one.
    static Sink SetSink(Sink sink);

    // Lines for inspection, recorded by the runtime's DebugDrawRecorder (engine/core/DebugDraw.h):
    // shown in the frame they are drawn in and, with a duration, until that much game time has
    // passed. Outside a runtime they are dropped.
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(),
                         float duration = 0.0f, bool depthTest = true);
    // A line from start to start + dir (dir is not normalised: its length is the line's).
    static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color = Color::white(),
                        float duration = 0.0f, bool depthTest = true);
};

// Records every entry that reaches the sink while it lives; for tests. Restores the previous
// sink and the log switch on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    int Count(LogType type) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Debug::Sink previous_;
    bool previousEnabled_;
};

}  // namespace engine
