#pragma once

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {

// Frames of 1/60 s on a scripted source: frame n is sampled at time n / 60.
class InputTest : public ::testing::Test {
protected:
    static constexpr float kDelta = 1.0f / 60.0f;

    void SetUp() override {
        Input::Reset();
        Input::SetSource(source_);
    }
    void TearDown() override { Input::Reset(); }

    double TimeOf(int frame) const { return frame / 60.0; }
    // Runs the next frame's input step.
    void Step() {
        Input::BeginFrame(TimeOf(frame_), frame_, kDelta);
        ++frame_;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    std::shared_ptr<ScriptedInputSource> source_ = std::make_shared<ScriptedInputSource>();
    int frame_ = 0;
};

}  // namespace engine
