#pragma once

#include "game/common/RaceServices.h"

#include <string>

namespace game {

// The localisation's text lookup as the race side's own screens ask for it: the text of a key in
// the current language. The localisation component registers itself as the instance while it lives.
class TextLookupApi : public SingleInstance<TextLookupApi> {
public:
    virtual std::string GetText(const std::string& key) = 0;

protected:
    ~TextLookupApi() = default;
};

// The text of `key`; the key itself while no localisation is registered.
inline std::string LookUpText(const std::string& key) {
    TextLookupApi* lookup = TextLookupApi::Instance();
    return lookup ? lookup->GetText(key) : key;
}

}  // namespace game
