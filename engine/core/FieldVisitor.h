#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;
class AnimationCurve;
class FieldVisitor;

// A reference field seen without its static type: the loader binds it, Instantiate remaps it.
struct RefField {
    Handle& handle;
    std::type_index targetType;
    bool (*accepts)(Object* candidate);
};

// A list field seen without its element type.
struct ListField {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<void(std::size_t, FieldVisitor&)> visitElement;
};

// Names of an enum's members in value order, for loaders that accept names as well as numbers.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

// Lists an enum's member names (in value order): ENGINE_ENUM_NAMES(Shadows, "None", "Hard", "Soft").
// Use it at namespace scope in namespace engine.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                   \
    template <>                                                                        \
    struct EnumNames<Enum> {                                                           \
        static constexpr const char* const list[] = {__VA_ARGS__};                     \
        static constexpr const char* const* names = list;                              \
        static constexpr int count = static_cast<int>(sizeof(list) / sizeof(list[0])); \
    };

// Walks the serialised fields of a component or record. Each type lists its fields once in a
// `Describe(FieldVisitor&)`; loaders, copies and remapping are visitors over that list.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view, bool&) {}
    virtual void Visit(std::string_view, int&) {}
    virtual void Visit(std::string_view, float&) {}
    virtual void Visit(std::string_view, std::string&) {}
    virtual void Visit(std::string_view, Vector2&) {}
    virtual void Visit(std::string_view, Vector3&) {}
    virtual void Visit(std::string_view, Quaternion&) {}
    virtual void Visit(std::string_view, Color&) {}
    virtual void Visit(std::string_view, AnimationCurve&) {}
    virtual void VisitEnum(std::string_view name, int& value, const char* const* names, int count) {
        (void)names, (void)count;
        Visit(name, value);
    }
    virtual void VisitRef(std::string_view, RefField&) {}
    virtual void VisitList(std::string_view, ListField&) {}
    // Nested records: BeginRecord returns false to skip the record's fields.
    virtual bool BeginRecord(std::string_view) { return true; }
    virtual void EndRecord() {}

    template <class T>
    void Field(std::string_view name, T& value);
};

namespace detail {
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(std::declval<T&>().Describe(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(value);
        VisitEnum(name, raw, EnumNames<T>::names, EnumNames<T>::count);
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.get())>;
        Handle handle = value.handle();
        RefField field{handle, std::type_index(typeid(Target)),
                       [](Object* candidate) { return dynamic_cast<Target*>(candidate) != nullptr; }};
        VisitRef(name, field);
        value.RebindHandle(handle);
    } else if constexpr (detail::IsVector<T>::value) {
        ListField list{[&value] { return value.size(); }, [&value](std::size_t n) { value.resize(n); },
                       [&value](std::size_t i, FieldVisitor& visitor) { visitor.Field("", value[i]); }};
        VisitList(name, list);
    } else if constexpr (detail::HasDescribe<T>::value) {
        if (BeginRecord(name)) {
            value.Describe(*this);
            EndRecord();
        }
    } else {
        Visit(name, value);
    }
}

}  // namespace engine
