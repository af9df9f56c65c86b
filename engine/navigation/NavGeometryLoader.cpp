/*
 * Reads a level's navigation settings, boxes, meshes and links from JSON, checks them and builds a
 * navigation mesh from the result. LoadNavGeometry walks the sections in a fixed order and stops
 * at the first error, so a caller gets either complete data or one message that says where the
 * problem lies. Within an element, a JsonFields object collects the first failure while the
 * helpers skip their work after it, which lets the readers test once after several fields.
 * BuildNavMesh is a separate step that takes the loaded data.
 */
#include "engine/navigation/NavGeometryLoader.h"

#include "engine/math/Quaternion.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"

#include <fmt/format.h>

#include <array>
#include <initializer_list>

namespace engine {

namespace {

// Returns an empty string on success and the description of the problem otherwise; the caller adds
// the field name.
std::string ConvertVector3(const nlohmann::json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3) {
        return fmt::format("expected an array of 3 numbers, got {}",
                           value.is_array() ? fmt::format("{} elements", value.size()) : value.type_name());
    }
    // Filled apart from out, so a bad third element does not leave out half changed.
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
        std::string problem = ConvertJsonValue(value[static_cast<std::size_t>(i)], v[i]);
        if (!problem.empty()) return fmt::format("element {}: {}", i, problem);
    }
    out = v;
    return {};
}

void ReadVector3(JsonFields& fields, std::string_view field, Vector3& out, Presence presence) {
    // After an earlier failure nothing more is read, so the first error is the one reported.
    if (!fields.ok()) return;
    const nlohmann::json* value = fields.Find(field);
    if (!value) {
        // A missing optional field leaves out as the caller set it, which is how defaults work
        // here.
        if (presence == Presence::Required) fields.Fail(field, "required field is missing");
        return;
    }
    std::string problem = ConvertVector3(*value, out);
    if (!problem.empty()) fields.Fail(field, problem);
}

// Refuses fields the format does not know, so that a misspelt name is not silently ignored.
void RejectUnknown(JsonFields& fields, const nlohmann::json& object, std::initializer_list<std::string_view> known) {
    if (!fields.ok() || !object.is_object()) return;
    for (const auto& item : object.items()) {
        bool found = false;
        for (const std::string_view name : known) found = found || item.key() == name;
        if (!found) {
            fields.Fail(item.key(), "unknown field");
            return;
        }
    }
}

void ReadArea(JsonFields& fields, std::uint8_t& area) {
    // Read as an int and range-checked before narrowing, since a cast to eight bits would turn 300
    // into 44. The incoming area serves as the default.
    int value = area;
    fields.Optional("area", value);
    if (fields.ok() && (value < 0 || value > kNavAreaMax)) {
        fields.Fail("area", fmt::format("{} is not an area id (0 blocks, 1 to {} walk)", value, kNavAreaMax));
        return;
    }
    area = static_cast<std::uint8_t>(value);
}

// The context of one list element, naming it by its "name" as well when it has one.
JsonContext ElementContext(const JsonContext& list, std::size_t index, const nlohmann::json& element) {
    // An element named "ramp" gets 'ramp' after its path, so a message can be matched to the
    // document without counting elements. A name that is not a string is passed over here.
    JsonContext context = list.Child(index);
    if (element.is_object()) {
        const auto name = element.find("name");
        if (name != element.end() && name->is_string()) {
            return JsonContext(context.source(), fmt::format("{} '{}'", context.path(), name->get<std::string>()));
        }
    }
    return context;
}

// Calls `read(element, context)` for each element of the optional array `field` of `document`.
template <class Read>
Status ForEachElement(JsonFields& document, std::string_view field, Read read) {
    const nlohmann::json* list = document.Find(field);
    if (!list) return {};
    if (!list->is_array())
        return document.context().FieldError(field, std::string("expected an array, got ") + list->type_name());
    const JsonContext listContext = document.ContextOf(field);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        Status status = read(element, ElementContext(listContext, i, element));
        if (!status) return status;
    }
    return {};
}

// Overwrites the settings passed in, so what the document omits keeps the value it had on entry.
Status ReadSettings(const nlohmann::json& object, const JsonContext& context, NavMeshBuildSettings& settings) {
    JsonFields fields(object, context);
    RejectUnknown(fields, object,
                  {"cellSize", "cellHeight", "agentRadius", "agentHeight", "agentMaxClimb", "agentMaxSlope",
                   "regionMinSize", "regionMergeSize", "edgeMaxLength", "edgeMaxError", "vertsPerPoly",
                   "detailSampleDistance", "detailSampleMaxError", "partition"});
    fields.Optional("cellSize", settings.cellSize)
        .Optional("cellHeight", settings.cellHeight)
        .Optional("agentRadius", settings.agentRadius)
        .Optional("agentHeight", settings.agentHeight)
        .Optional("agentMaxClimb", settings.agentMaxClimb)
        .Optional("agentMaxSlope", settings.agentMaxSlope)
        .Optional("regionMinSize", settings.regionMinSize)
        .Optional("regionMergeSize", settings.regionMergeSize)
        .Optional("edgeMaxLength", settings.edgeMaxLength)
        .Optional("edgeMaxError", settings.edgeMaxError)
        .Optional("vertsPerPoly", settings.vertsPerPoly)
        .Optional("detailSampleDistance", settings.detailSampleDistance)
        .Optional("detailSampleMaxError", settings.detailSampleMaxError);
    // Stays empty when the field is absent, and the partition in settings is then left alone.
    std::string partition;
    fields.Optional("partition", partition);
    if (!fields.ok()) return fields.status();
    if (!partition.empty()) {
        // The names are written out again in the error text below, so a new partition needs both
        // changed.
        static constexpr std::array<std::pair<std::string_view, NavPartition>, 3> kPartitions{{
            {"watershed", NavPartition::Watershed},
            {"monotone", NavPartition::Monotone},
            {"layers", NavPartition::Layers},
        }};
        bool known = false;
        for (const auto& [name, value] : kPartitions) {
            // The comma puts both assignments under the if. There is no early exit, which is
            // harmless because the names are distinct.
            if (partition == name) settings.partition = value, known = true;
        }
        if (!known) {
            return context.FieldError("partition", fmt::format("unknown partition \"{}\" (watershed, monotone or "
                                                               "layers)",
                                                               partition));
        }
    }
    // Runs last, when the partition and the numbers are all in place, and places Validate's
    // message in the context of the settings object.
    if (Status valid = settings.Validate(); !valid) return context.MakeError(valid.error().message);
    return {};
}

Status ReadBox(const nlohmann::json& object, const JsonContext& context, NavMeshSourceGeometry& geometry) {
    JsonFields fields(object, context);
    RejectUnknown(fields, object, {"name", "center", "size", "rotation", "area"});
    // Read so that the field is accepted and its type is checked; the value itself is used only by
    // ElementContext for messages.
    std::string name;
    fields.Optional("name", name);
    // Vectors start at zero, so a box without a rotation passes zero Euler angles.
    Vector3 center, size, euler;
    ReadVector3(fields, "center", center, Presence::Required);
    ReadVector3(fields, "size", size, Presence::Required);
    ReadVector3(fields, "rotation", euler, Presence::Optional);
    std::uint8_t area = kNavAreaWalkable;
    ReadArea(fields, area);
    // Zero is allowed, so a flat box is accepted; only a negative side is refused.
    if (fields.ok() && (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)) {
        fields.Fail("size", "components must not be negative");
    }
    // One check covers every read above, and geometry is touched only after it.
    if (!fields.ok()) return fields.status();
    geometry.AddBox(center, size, Quaternion::Euler(euler), area);
    return {};
}

// Converts and checks the whole mesh in local vectors before adding it, so a faulty element adds
// no triangles from this function's own checks.
Status ReadMesh(const nlohmann::json& object, const JsonContext& context, NavMeshSourceGeometry& geometry) {
    JsonFields fields(object, context);
    RejectUnknown(fields, object, {"name", "vertices", "triangles", "area"});
    std::string name;
    std::vector<int> triangles;
    fields.Optional("name", name).Required("triangles", triangles);
    std::uint8_t area = kNavAreaWalkable;
    ReadArea(fields, area);
    if (!fields.ok()) return fields.status();

    std::vector<Vector3> vertices;
    const nlohmann::json* list = fields.Find("vertices");
    if (!list) return context.FieldError("vertices", "required field is missing");
    if (!list->is_array()) {
        return context.FieldError("vertices", std::string("expected an array, got ") + list->type_name());
    }
    // Sized up front so that each element converts straight into its slot and keeps its index from
    // the document, which the triangles refer to.
    vertices.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string problem = ConvertVector3((*list)[i], vertices[i]);
        if (!problem.empty()) return context.FieldError("vertices", fmt::format("element {}: {}", i, problem));
    }
    // Seven indices, for example, would leave one over after two triangles.
    if (triangles.size() % 3 != 0) {
        return context.FieldError(
            "triangles", fmt::format("{} indices is not a multiple of 3 (three per triangle)", triangles.size()));
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // With 4 vertices the valid indices are 0 to 3, so 4 is refused. An empty vertex list
        // refuses every index.
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
            return context.FieldError("triangles", fmt::format("element {} is {}, outside the {} vertices", i,
                                                               triangles[i], vertices.size()));
        }
    }
    // AddTriangles can still refuse the mesh; its message is given this element's context.
    if (Status added = geometry.AddTriangles(vertices, triangles, area); !added) {
        return context.MakeError(added.error().message);
    }
    return {};
}

Status ReadLink(const nlohmann::json& object, const JsonContext& context, std::vector<OffMeshLink>& links) {
    JsonFields fields(object, context);
    RejectUnknown(fields, object, {"name", "start", "end", "radius", "bidirectional"});
    std::string name;
    OffMeshLink link;
    fields.Optional("name", name);
    ReadVector3(fields, "start", link.start, Presence::Required);
    ReadVector3(fields, "end", link.end, Presence::Required);
    fields.Optional("radius", link.radius).Optional("bidirectional", link.bidirectional);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (fields.ok() && !(link.radius > 0.0f)) fields.Fail("radius", fmt::format("{} must be above 0", link.radius));
    if (!fields.ok()) return fields.status();
    links.push_back(link);
    return {};
}

}  // namespace

Result<NavLevelData> LoadNavGeometry(const nlohmann::json& json, std::string_view sourceName) {
    NavLevelData data;
    // Set before the document is read because the context made from it names the source in errors,
    // and BuildNavMesh uses it again later.
    data.source = std::string(sourceName);
    JsonFields document(json, JsonContext(data.source));
    // Checked before any section is read, so a misspelt section name fails instead of yielding a
    // level without that section.
    RejectUnknown(document, json, {"settings", "boxes", "meshes", "links"});
    if (!document.ok()) return document.error();

    if (const nlohmann::json* settings = document.Find("settings")) {
        if (Status read = ReadSettings(*settings, document.ContextOf("settings"), data.settings); !read) {
            return read.error();
        }
    }
    Status read = ForEachElement(document, "boxes", [&](const nlohmann::json& element, const JsonContext& context) {
        return ReadBox(element, context, data.geometry);
    });
    // Each later list is read only if the one before succeeded, so read still holds the first
    // error at the end.
    if (read) {
        read = ForEachElement(document, "meshes", [&](const nlohmann::json& element, const JsonContext& context) {
            return ReadMesh(element, context, data.geometry);
        });
    }
    if (read) {
        read = ForEachElement(document, "links", [&](const nlohmann::json& element, const JsonContext& context) {
            return ReadLink(element, context, data.links);
        });
    }
    if (!read) return read.error();
    return data;
}

Result<NavLevelData> LoadNavGeometryFile(const std::filesystem::path& path) {
    auto json = LoadJson(path);
    if (!json) return json.error();
    // generic_string writes forward slashes on every platform, so the source name in messages has
    // one form.
    return LoadNavGeometry(*json, path.generic_string());
}

Result<std::shared_ptr<NavMesh>> BuildNavMesh(const NavLevelData& data) {
    auto mesh = NavMesh::Build(data.geometry, data.links, data.settings);
    // Build's message is prefixed with the source so that a failure can be traced to its level.
    if (!mesh) return Error{fmt::format("{}: {}", data.source, mesh.error().message)};
    return mesh;
}

}  // namespace engine
