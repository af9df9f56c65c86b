/*
 * Routes log messages to one replaceable sink kept in a shared state. Logs and warnings must pass
 * the enabled switch, while errors go straight to the sink. LogCapture swaps in its own recorder
 * and puts the earlier sink and switch back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

namespace {

void WriteToStderr(const LogEntry& entry) {
    const char* prefix = entry.type == LogType::Error ? "error: " : entry.type == LogType::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, entry.message.c_str());
}

struct LogState {
    Debug::Sink sink = WriteToStderr;
    bool enabled = true;
};

// Built on first use, so logging during static initialisation already finds a sink.
LogState& State() {
    static LogState state;
    return state;
}

void Emit(LogType type, std::string_view message) {
    State().sink(LogEntry{type, std::string(message)});
}

}  // namespace

void Debug::Log(std::string_view message) {
    if (State().enabled) Emit(LogType::Log, message);
}

void Debug::LogWarning(std::string_view message) {
    if (State().enabled) Emit(LogType::Warning, message);
}

void Debug::LogError(std::string_view message) {
    Emit(LogType::Error, message);
}

void Debug::SetLogEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Debug::IsLogEnabled() {
    return State().enabled;
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    // Calling an empty std::function throws, so the default takes its place.
    State().sink = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

// The switch is saved but not turned on: while it is off, only errors are recorded.
LogCapture::LogCapture() : previousEnabled_(Debug::IsLogEnabled()) {
    previous_ = Debug::SetSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() {
    Debug::SetSink(std::move(previous_));
    Debug::SetLogEnabled(previousEnabled_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& entry : entries_) {
        if (entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogType type) const {
    int count = 0;
    for (const auto& entry : entries_) count += entry.type == type ? 1 : 0;
    return count;
}

}  // namespace engine
