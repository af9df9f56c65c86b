#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The trace of what was asked of the headless services and what they reported back: one JSON
// object per line, kept in memory, written to a file when one is set (off by default), and
// logged. Each line reads
//   {"seq":1,"frame":3,"time":0.05,"service":"adMediation","request":"ShowInterstitial","args":{...}}
// with "report" in place of "request" for what a service reports back. `time` is the real time
// since start-up (virtual in headless runs). Keys and tokens are written masked (see Mask).
class ServiceRecorder {
public:
    ServiceRecorder() = default;
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    void Request(std::string_view service, std::string_view request, nlohmann::json args = nlohmann::json::object());
    void Report(std::string_view service, std::string_view report, nlohmann::json args = nlohmann::json::object());

    // Every line so far, as written.
    const std::vector<std::string>& lines() const { return lines_; }
    // The recorded objects, optionally of one service only.
    std::vector<nlohmann::json> Entries(std::string_view service = {}) const;
    // "service.request" (or "service.report") of every entry, in order: a compact view for tests.
    std::vector<std::string> Names(std::string_view service = {}) const;
    void Clear();

    // Appends every later line to the file (created if missing); an empty path stops writing.
    // A file that cannot be opened is reported, and the records stay in memory only.
    Status SetFile(const std::filesystem::path& path);
    const std::filesystem::path& file() const { return path_; }

    // Hands every later line, with its service, to `sink` as well (a program printing a trace);
    // an empty sink stops it.
    using LineSink = std::function<void(std::string_view service, const std::string& line)>;
    void SetSink(LineSink sink) { sink_ = std::move(sink); }

    // A secret as it may be shown: its first characters (a quarter of it, at most 4) and "…".
    // The empty string stays empty.
    static std::string Mask(std::string_view secret);

private:
    void Add(std::string_view service, std::string_view kindKey, std::string_view name, nlohmann::json args);

    std::vector<nlohmann::json> entries_;
    std::vector<std::string> lines_;
    std::filesystem::path path_;
    std::ofstream out_;
    LineSink sink_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
