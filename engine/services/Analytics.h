#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Parameters of an analytics event, in the order given.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// The analytics service: events by name, with optional parameters.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Initialize(std::string_view apiKey) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParams& params = {}) = 0;
};

}  // namespace engine
