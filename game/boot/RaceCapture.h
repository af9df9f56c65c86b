#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// A side view of one race: the course's colliders and what every runner did, in course
// coordinates (x along the course, y up).
struct RaceCapture {
    enum class Shape { Solid, Trigger, Decision, FinishLine };
    struct Box {
        Shape shape = Shape::Solid;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        std::string name;
    };
    struct Point {
        float x = 0, y = 0;
    };
    struct Mark {
        enum class Kind { Finish, Elimination, Win } kind = Kind::Finish;
        float x = 0, y = 0;
        int runner = 0;
        std::string label;
    };
    struct Runner {
        std::string name;
        bool human = false;
        std::vector<std::vector<Point>> segments;  // a teleport or a reset starts a new segment
    };

    int race = 0;
    std::string title;
    std::vector<Box> boxes;
    std::vector<Runner> runners;
    std::vector<Mark> marks;

    // Appends a position of runner `index`; a jump of more than `breakDistance` starts a new segment.
    void AddPoint(std::size_t index, float x, float y, float breakDistance = 4.0f);
};

}  // namespace game
