/*
 * Builds one JSON entry per request or report and passes it to the log, the file if one is open,
 * the sink if one is set, and memory. Request and Report differ only in the key that holds the
 * name, and both end in Add. Callers mask secrets themselves before passing them in, as Add writes
 * args unchanged.
 */
#include "engine/services/ServiceRecorder.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/resources/Json.h"

#include <algorithm>

namespace engine {

std::string ServiceRecorder::Mask(std::string_view secret) {
    if (secret.empty()) return {};
    // Counted in bytes: 32 give 4, 8 give 2, and 3 give 0, leaving just the ellipsis. A quarter of
    // the size is always below the size, so indexing at `shown` stays in range.
    std::size_t shown = std::min<std::size_t>(4, secret.size() / 4);
    // Never cut a UTF-8 character in two: back up to the start of the one the cut falls in.
    while (shown > 0 && (static_cast<unsigned char>(secret[shown]) & 0xC0) == 0x80) --shown;
    return std::string(secret.substr(0, shown)) + "\u2026";
}

void ServiceRecorder::Request(std::string_view service, std::string_view request, nlohmann::json args) {
    Add(service, "request", request, std::move(args));
}

void ServiceRecorder::Report(std::string_view service, std::string_view report, nlohmann::json args) {
    Add(service, "report", report, std::move(args));
}

void ServiceRecorder::Add(std::string_view service, std::string_view kindKey, std::string_view name,
                          nlohmann::json args) {
    nlohmann::json entry = nlohmann::json::object();
    entry["seq"] = nextSeq_++;
    entry["frame"] = Time::frameCount();
    entry["time"] = Time::realtimeAsDouble();
    entry["service"] = std::string(service);
    entry[std::string(kindKey)] = std::string(name);
    entry["args"] = std::move(args);
    // Serialised once, so the log, file, sink and memory all get the same text.
    std::string line = DumpJson(entry);
    Debug::Logf("service {}: {}", service, line);
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush();  // a killed run keeps every line written so far
        if (!out_) {
            Debug::LogErrorf("service record {}: write failed; recording in memory only", path_.string());
            // Closing makes the is_open() test above skip the file from now on, so the error is
            // logged once, not for every line.
            out_.close();
        }
    }
    if (sink_) sink_(service, line);
    lines_.push_back(std::move(line));
    entries_.push_back(std::move(entry));
}

std::vector<nlohmann::json> ServiceRecorder::Entries(std::string_view service) const {
    std::vector<nlohmann::json> out;
    for (const auto& entry : entries_) {
        if (service.empty() || entry["service"] == service) out.push_back(entry);
    }
    return out;
}

std::vector<std::string> ServiceRecorder::Names(std::string_view service) const {
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (!service.empty() && entry["service"] != service) continue;
        // Add stores exactly one of the two keys. The test matters because operator[] on a const
        // object needs the key to exist.
        const std::string& name = entry.contains("request") ? entry["request"].get_ref<const std::string&>()
                                                            : entry["report"].get_ref<const std::string&>();
        out.push_back(entry["service"].get<std::string>() + "." + name);
    }
    return out;
}

void ServiceRecorder::Clear() {
    // The sequence counter is left alone, so numbers keep rising after a clear.
    entries_.clear();
    lines_.clear();
}

Status ServiceRecorder::SetFile(const std::filesystem::path& path) {
    if (out_.is_open()) out_.close();
    // The path is set again only after a successful open, so file() is empty when opening fails.
    path_.clear();
    if (path.empty()) return {};
    out_.open(path, std::ios::out | std::ios::app);
    if (!out_.is_open()) return Error{"service record " + path.string() + ": cannot be opened for writing"};
    path_ = path;
    return {};
}

}  // namespace engine
