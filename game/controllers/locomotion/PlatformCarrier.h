#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace controllers {

// A moving-platform support that parents its body to a carrier object while the body rides a
// platform: the player controller's, or the stand-alone one of the companions. The ledge climber
// reads it to take a hanging body off the carrier.
class PlatformCarrier {
public:
    virtual ~PlatformCarrier() = default;
    // The carrier object (`emptyObject`); null when there is none.
    virtual engine::GameObject* CarrierObject() const = 0;
    // The body's parent before the carrier took it (`oldParent`); null when it had none.
    virtual engine::GameObject* CarrierOldParent() const = 0;
    // The tag that marks moving-platform objects.
    virtual const std::string& CarrierPlatformTag() const = 0;
    // Someone else took the body off the carrier and destroyed it: forget it, so that the next
    // platform contact makes a new one instead of reusing one that is going away.
    virtual void ForgetCarrier() = 0;
};

}  // namespace controllers
