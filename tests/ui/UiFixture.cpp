/*
 * Builds a tree of UI objects from JSON text and fills in their components' fields. BuildUi works
 * in passes: Create makes all objects and components and notes which fields belong to which, then
 * a JsonFieldReader goes through each component's Describe, and the active flags are applied last.
 * Because fields are read only once the whole tree exists, a reference may name an object that
 * comes later in the text. Unknown component types, enum names and reference paths throw, so a
 * mistake in the text stops the build.
 */
#include "tests/ui/UiFixture.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

namespace engine::test {

namespace {

using Json = nlohmann::ordered_json;

// Reads fields from one JSON object (or list element) into a component's Describe.
class JsonFieldReader final : public FieldVisitor {
public:
    // The stack's top is the JSON value now being read, and its bottom is the component's own
    // object. It holds pointers only, so the document must outlive the reader.
    JsonFieldReader(const Json& fields, GameObject& root) : root_(root) { stack_.push_back(&fields); }

    void Visit(std::string_view name, bool& value) override { Read(name, value); }
    void Visit(std::string_view name, int& value) override { Read(name, value); }
    void Visit(std::string_view name, float& value) override { Read(name, value); }
    void Visit(std::string_view name, std::string& value) override { Read(name, value); }
    void Visit(std::string_view name, Vector2& value) override {
        if (const Json* v = Find(name)) value = Vector2(v->at(0).get<float>(), v->at(1).get<float>());
    }
    void Visit(std::string_view name, Vector3& value) override {
        if (const Json* v = Find(name))
            value = Vector3(v->at(0).get<float>(), v->at(1).get<float>(), v->at(2).get<float>());
    }
    // Takes a hex string or an array of three or four numbers. Alpha defaults to 1, so [1, 0, 0]
    // is opaque red.
    void Visit(std::string_view name, Color& value) override {
        const Json* v = Find(name);
        if (!v) return;
        if (v->is_string()) {
            const auto parsed = Color::ParseHex(v->get<std::string>());
            if (!parsed) throw std::runtime_error("bad colour " + v->dump());
            value = *parsed;
        } else {
            value = Color(v->at(0).get<float>(), v->at(1).get<float>(), v->at(2).get<float>(),
                          v->size() > 3 ? v->at(3).get<float>() : 1.0f);
        }
    }
    // An integer is taken as it stands, without a check against count. A name becomes its position
    // in the list, so the second name gives 1.
    void VisitEnum(std::string_view name, int& value, const char* const* names, int count) override {
        const Json* v = Find(name);
        if (!v) return;
        if (v->is_number_integer()) {
            value = v->get<int>();
            return;
        }
        const std::string text = v->get<std::string>();
        for (int i = 0; i < count; ++i) {
            if (text == names[i]) {
                value = i;
                return;
            }
        }
        throw std::runtime_error(fmt::format("field '{}': no member '{}'", name, text));
    }
    // A missing or null field leaves the handle as it was. Otherwise the object at the path is
    // offered first and then its components in order, and the first one accepted wins; with two
    // fitting components on one object, the later one cannot be reached by path.
    void VisitRef(std::string_view name, RefField& field) override {
        const Json* v = Find(name);
        if (!v || v->is_null()) return;
        const std::string path = v->get<std::string>();
        GameObject* object = Resolve(path);
        if (!object) throw std::runtime_error("no object at " + path);
        if (field.accepts(object)) {
            field.handle = object->handle();
            return;
        }
        for (const auto& component : object->components()) {
            if (field.accepts(component.get())) {
                field.handle = component->handle();
                return;
            }
        }
        throw std::runtime_error(fmt::format("'{}' has nothing that field '{}' can hold", path, name));
    }
    // Each element becomes the current value while it is visited, so a list of plain numbers reads
    // through the empty name and a list of records through their field names.
    void VisitList(std::string_view name, ListField& list) override {
        const Json* v = Find(name);
        if (!v) return;
        list.resize(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            stack_.push_back(&(*v)[i]);
            list.visitElement(i, *this);
            stack_.pop_back();
        }
    }
    // Pushes only when it returns true, so EndRecord must be called only then; an unmatched call
    // would pop the enclosing object.
    bool BeginRecord(std::string_view name) override {
        const Json* v = Find(name);
        if (!v) return false;
        stack_.push_back(v);
        return true;
    }
    void EndRecord() override { stack_.pop_back(); }

private:
    // A named field of the current object; the unnamed "field" is a list element itself.
    const Json* Find(std::string_view name) const {
        const Json& current = *stack_.back();
        if (name.empty()) return &current;
        const auto it = current.find(std::string(name));
        return it == current.end() ? nullptr : &*it;
    }
    // A field missing from the JSON keeps the value the component already has, so the text needs
    // to name only what differs from the defaults.
    template <class T>
    void Read(std::string_view name, T& value) {
        if (const Json* v = Find(name)) value = v->get<T>();
    }
    // Paths start with the root's own name: for "Menu/Panel/Text" the root must be called "Menu",
    // and "Panel/Text" is searched below it. The root's name alone gives the root.
    GameObject* Resolve(std::string_view path) const {
        const auto slash = path.find('/');
        if (path.substr(0, slash) != root_.name()) return nullptr;
        if (slash == std::string_view::npos) return &root_;
        Transform* t = root_.transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }

    GameObject& root_;
    std::vector<const Json*> stack_;
};

// The fields point into the parsed document and are read after the whole tree is made.
struct Pending {
    Component* component;
    const Json* fields;
};

// Any other key of a node is taken as the name of a component type.
bool IsObjectKey(const std::string& key) {
    return key == "name" || key == "active" || key == "children";
}

// Makes the object, then its components in the order the text lists them, which the ordered JSON
// type preserves, then its children. Flags are therefore collected parent first.
GameObject* Create(const Json& node, Transform* parent, std::vector<Pending>& pending,
                   std::vector<std::pair<GameObject*, bool>>& activeFlags) {
    GameObject* object = GameObject::Create(node.value("name", std::string("GameObject")), parent);
    RectTransform::Ensure(object);
    for (const auto& [key, fields] : node.items()) {
        if (IsObjectKey(key)) continue;
        Component* component = nullptr;
        if (key == "RectTransform") {
            // The object already has its RectTransform from Ensure, so the existing one is filled
            // in and no second one is attached.
            component = object->GetComponent<RectTransform>();
        } else {
            const TypeInfo* info = TypeRegistry::Find(key);
            if (!info || !info->create) throw std::runtime_error("unknown component type " + key);
            component = object->Attach(info->create());
        }
        pending.push_back({component, &fields});
    }
    // Only noted here and applied after all fields are read; a node without the key counts as
    // active.
    activeFlags.emplace_back(object, node.value("active", true));
    if (const auto it = node.find("children"); it != node.end()) {
        for (const Json& child : *it) Create(child, object->transform(), pending, activeFlags);
    }
    return object;
}

}  // namespace

GameObject* BuildUi(std::string_view json, Transform* parent) {
    const Json document = Json::parse(json);
    // Declared before the tree is made and kept until the function returns, so it spans the field
    // and active-flag passes as well.
    DeferredActivation deferred;
    std::vector<Pending> pending;
    std::vector<std::pair<GameObject*, bool>> activeFlags;
    GameObject* root = Create(document, parent, pending, activeFlags);
    for (const Pending& entry : pending) {
        JsonFieldReader reader(*entry.fields, *root);
        entry.component->Describe(reader);
    }
    for (auto& [object, active] : activeFlags) object->SetActive(active);
    return root;
}

UiTest::UiTest() {
    // The screen state is global, so it is reset before and after each test to keep one test's
    // settings out of the next.
    Screen::Reset();
    UiSystem::RegisterTypes();
}

UiTest::~UiTest() {
    Screen::Reset();
}

}  // namespace engine::test
