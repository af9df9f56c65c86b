// Small helpers shared by the harnesses: a quiet log, an optional trace of why inputs were
// refused (PARKOUR_FUZZ_VERBOSE=1, for replaying seeds and crashes), and the split of an input
// into a document and the bytes that drive what is done with it.
#pragma once

#include "engine/core/Debug.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline bool& Verbose() {
    static bool verbose = false;
    return verbose;
}

// Reads PARKOUR_FUZZ_VERBOSE and silences the engine log unless it is set (then the log goes to
// stderr); call from LLVMFuzzerInitialize.
inline void Quiet() {
    const char* flag = std::getenv("PARKOUR_FUZZ_VERBOSE");
    Verbose() = flag != nullptr && *flag != '\0' && *flag != '0';
    engine::Debug::SetSink([](const engine::LogEntry& entry) {
        if (Verbose()) std::fprintf(stderr, "log: %s\n", entry.message.c_str());
    });
}

template <class R>
void Report(std::string_view what, const R& result) {
    if (!Verbose()) return;
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(what.size()), what.data(),
                 result.ok() ? "loaded" : result.error().message.c_str());
}

// Run before a failed check stops the run (a harness that keeps temp files removes them).
using Cleanup = void (*)();
inline Cleanup& OnFailure() {
    static Cleanup cleanup = nullptr;
    return cleanup;
}

// Stops the run when a property the harness checks does not hold.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    if (OnFailure() != nullptr) OnFailure()();
    std::abort();
}

// An input is a document, optionally followed by a NUL and the bytes that drive what the harness
// does with it once it loads. Without a NUL the document's own bytes drive it, so plain documents
// (the seeds) are exercised too.
struct Split {
    std::string_view document;
    const std::uint8_t* drive = nullptr;
    std::size_t driveSize = 0;
};

inline Split SplitInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return {text, data, size};
    return {text.substr(0, nul), data + nul + 1, size - nul - 1};
}

}  // namespace fuzz
