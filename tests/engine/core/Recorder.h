/*
 * Turns script callbacks into entries such as "r.Awake", so tests can compare their order across
 * objects that share a journal.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Script.h"

#include <string>
#include <vector>

namespace engine::test {

// A script that writes every callback it receives into a shared journal.
class Recorder : public Script {
    ENGINE_COMPONENT(Recorder)

public:
    // Not owned. It must outlive the recorder, which still writes on OnDisable and OnDestroy.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    // Without a journal the call is dropped silently, so callbacks that come before it is set
    // leave no trace.
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

}  // namespace engine::test
