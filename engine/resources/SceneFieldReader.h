#pragma once

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Sets a component's serialised fields from the "fields" object of a scene or prefab document,
// through the component's Describe. A field left out keeps its value; a key the component does not
// describe, a value of the wrong kind, and a reference that does not resolve or has the wrong type
// are refused. A list in the document replaces the list: each element starts from its default.
class SceneFieldReader final : public FieldVisitor {
public:
    // Finds an object of the document by path ("Runner/Hand"); null when nothing is there.
    using PathLookup = std::function<GameObject*(std::string_view path)>;

    SceneFieldReader(const nlohmann::json& fields, PathLookup lookup);

    // Reads the fields into `component`. Returns the first problem as "field 'x': ...", or "".
    std::string Read(Component& component);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Vector2& value) override;
    void Visit(std::string_view name, Vector3& value) override;
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override;
    void Visit(std::string_view name, AnimationCurve& value) override;
    void VisitEnum(std::string_view name, int& value, const char* const* names, int count) override;
    void VisitRef(std::string_view name, RefField& field) override;
    void VisitList(std::string_view name, ListField& list) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

private:
    // One JSON object whose keys are fields: the component's fields or a nested record.
    struct Frame {
        const nlohmann::json* object;
        std::string path;  // field path of the record ("" for the component)
        std::set<std::string, std::less<>> described;
    };

    // The JSON value of a field (or of the list element being visited), null when absent.
    const nlohmann::json* Take(std::string_view name, std::string& path);
    template <class T>
    void Convert(std::string_view name, T& value);
    void Fail(std::string_view path, std::string_view problem);
    // Refuses a number that breaks its field's rule (FieldRules).
    void CheckRule(std::string_view path, float value);
    void CheckUnknown(const Frame& frame);
    bool failed() const { return !problem_.empty(); }

    const nlohmann::json& fields_;
    PathLookup lookup_;
    std::vector<Frame> frames_;
    const nlohmann::json* element_ = nullptr;  // the list element the next visit reads
    std::string elementPath_;
    std::string problem_;
    std::string type_;  // the component's type name, for the field rules
};

// A readable name for the target type of a reference field ("Transform", "Follower").
std::string DescribeRefTarget(const RefField& field);

}  // namespace engine
