#pragma once

#include <string_view>

namespace engine {

// The attribution service: events identified by a token of the attribution account.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Initialize(std::string_view appToken, std::string_view environment) = 0;
    virtual void TrackEvent(std::string_view token) = 0;
};

}  // namespace engine
