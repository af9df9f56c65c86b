#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace controllers {

// The camera controller's settings records. Distances and heights are metres, angles degrees,
// rates per second unless a field says otherwise.
struct CameraSettings {
    struct Follow {
        // Which axis a side-scrolling camera keeps its offset along; both set count as neither for
        // the placement.
        struct SideScrolling {
            bool lockZAxis = false;
            bool lockXAxis = false;
            bool flipAxis = false;  // the camera sits on the + side of the target
            void Describe(engine::FieldVisitor& v);
        };

        bool alwaysFollow = true;
        float playerHeight = 0.0f;       // m added to 1: the head point above lookPoint
        float cameraHeight = 1.0f;       // m, target point above the player and camera above it
        float movementDampening = 0.1f;  // s, smoothing time of the position
        float rotationDampening = 0.5f;  // s, smoothing time of the follow direction
        bool stayBehindPlayerWhileClimbingLedgeOrWall = true;
        SideScrolling sideScrolling;
        void Describe(engine::FieldVisitor& v);
    };

    struct MouseOrbit {
        bool alwaysMouseOrbit = false;
        bool switchToMouseOrbitIfInputButtonPressed = true;
        std::string mouseOrbitInputButton = "Fire3";
        bool startOffMouseOrbitingForSwitching = false;
        float cameraHeight = 1.0f;       // m, orbit centre above the player
        float nearClippingPlane = 0.1f;  // m, smallest orbit distance
        bool allowZoomingWithScrollWheel = false;
        int zoomSpeed = 40;              // fraction of the distance per wheel unit per second
        float minZoomInDistance = 0.5f;  // m
        float xSpeed = 200.0f;           // degrees of yaw per unit of "Mouse X" per second
        float ySpeed = 120.0f;           // degrees of pitch per unit of "Mouse Y" per second
        int yMinLimit = -68;             // degrees
        int yMaxLimit = 68;              // degrees
        float rotationDampening = 3.0f;  // kept for scenes; nothing reads it
        float zoomDampening = 5.0f;      // fraction of the gap per second
        void Describe(engine::FieldVisitor& v);
    };

    struct FirstPerson {
        struct Crouching {
            bool allowCrouching = true;
            bool crouchWithPlayerIfPossible = true;
            float crouchCameraHeightMultiple = 0.7f;  // × cameraHeight while crouched
            float crouchSpeed = 8.0f;                 // fraction of the gap per second
            void Describe(engine::FieldVisitor& v);
        };
        struct MouseOrbiting {
            bool mouseOrbitInFirstPersonMode = true;
            float xSpeed = 200.0f;  // degrees per unit of "Mouse X" per second
            float ySpeed = 120.0f;  // degrees per unit of "Mouse Y" per second
            int yMinLimit = -68;    // degrees
            int yMaxLimit = 68;     // degrees
            void Describe(engine::FieldVisitor& v);
        };

        bool alwaysUseFirstPerson = false;
        bool switchToFirstPersonIfInputButtonPressed = false;
        std::string firstPersonInputButton = "Fire3";
        bool startOffInFirstPersonModeForSwitching = false;
        float cameraDistance = 0.0f;  // m behind the player's origin
        float cameraHeight = 1.15f;   // m, standing camera height
        Crouching crouching;
        MouseOrbiting mouseOrbiting;
        std::vector<engine::Ref<engine::GameObject>> objectsToEnableInFirstPerson;
        std::vector<engine::Ref<engine::GameObject>> objectsToDisableInFirstPerson;
        void Describe(engine::FieldVisitor& v);
    };

    struct LockingOn {
        struct LockingOnToTags {
            std::vector<std::string> tagsToLockOnTo{"Enemy"};
            float lockInDistance = 6.0f;                   // m
            float lockOutDistance = 10.0f;                 // m
            engine::Ref<engine::GameObject> arrowPointer;  // object template
            float arrowPointerHeight = 0.0f;               // m above the target's head
            float arrowPointerBounceHeight = 0.3f;         // m, full swing
            float arrowPointerBounceSpeed = 4.0f;          // fraction of the gap per second
            bool targetSameObjectWhileLockedOn = false;
            void Describe(engine::FieldVisitor& v);
        };

        bool allowLockingOn = true;
        std::string lockOnInputButton = "Fire2";
        std::string barSprite;      // sprite name; no bars without one
        float barCoverage = 28.0f;  // percent of half the canvas height per bar
        float lockOnSpeed = 2.0f;   // easing rate of the bars and the lock-on camera
        LockingOnToTags lockingOnToTags;
        void Describe(engine::FieldVisitor& v);
    };
};

}  // namespace controllers
