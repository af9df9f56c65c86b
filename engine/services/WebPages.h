#pragma once

#include <string_view>

namespace engine {

// Opening a page in the system browser. Goes through Application::OpenURL, whose headless
// handler (installed by Services) records the address under the service "webPages".
class WebPages {
public:
    static void Open(std::string_view url);
};

}  // namespace engine
