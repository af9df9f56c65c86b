#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// The value handed to a method bound in data.
struct UiArgument {
    enum class Kind { None, Int, Float, String, Bool };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;

    static UiArgument None() { return {}; }
    static UiArgument Of(int v) {
        UiArgument a;
        a.kind = Kind::Int;
        a.intValue = v;
        return a;
    }
    static UiArgument Of(float v) {
        UiArgument a;
        a.kind = Kind::Float;
        a.floatValue = v;
        return a;
    }
    static UiArgument Of(bool v) {
        UiArgument a;
        a.kind = Kind::Bool;
        a.boolValue = v;
        return a;
    }
    static UiArgument Of(std::string v) {
        UiArgument a;
        a.kind = Kind::String;
        a.stringValue = std::move(v);
        return a;
    }
};

// What a call bound in data passes: nothing, the event's own value, or a fixed value.
enum class PersistentArgumentMode { Void, EventValue, Int, Float, String, Bool };
ENGINE_ENUM_NAMES(PersistentArgumentMode, "Void", "EventValue", "Int", "Float", "String", "Bool")

// A listener stored with a UI event in scene data: a method, by name, of a component of the
// target object (by type name; empty: the first component that has the method).
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    PersistentArgumentMode mode = PersistentArgumentMode::Void;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;

    void Describe(FieldVisitor& v) {
        v.Field("target", target);
        v.Field("component", component);
        v.Field("method", method);
        v.Field("mode", mode);
        v.Field("intArgument", intArgument);
        v.Field("floatArgument", floatArgument);
        v.Field("stringArgument", stringArgument);
        v.Field("boolArgument", boolArgument);
    }
};

// Methods that UI events bound in data may call, registered by component type and name:
//     UiMethods::Register<MainMenu>("OpenStore", &MainMenu::OpenStore);
// A method registered on a base type is found on derived components too.
class UiMethods {
public:
    template <class T>
    static void Register(std::string_view name, void (T::*method)()) {
        Add<T>(name, UiArgument::Kind::None, [method](T& t, const UiArgument&) { (t.*method)(); });
    }
    template <class T>
    static void Register(std::string_view name, void (T::*method)(int)) {
        Add<T>(name, UiArgument::Kind::Int, [method](T& t, const UiArgument& a) { (t.*method)(a.intValue); });
    }
    template <class T>
    static void Register(std::string_view name, void (T::*method)(float)) {
        Add<T>(name, UiArgument::Kind::Float, [method](T& t, const UiArgument& a) { (t.*method)(a.floatValue); });
    }
    template <class T>
    static void Register(std::string_view name, void (T::*method)(bool)) {
        Add<T>(name, UiArgument::Kind::Bool, [method](T& t, const UiArgument& a) { (t.*method)(a.boolValue); });
    }
    template <class T>
    static void Register(std::string_view name, void (T::*method)(const std::string&)) {
        Add<T>(name, UiArgument::Kind::String, [method](T& t, const UiArgument& a) { (t.*method)(a.stringValue); });
    }
    template <class T>
    static void Register(std::string_view name, void (T::*method)(std::string)) {
        Add<T>(name, UiArgument::Kind::String, [method](T& t, const UiArgument& a) { (t.*method)(a.stringValue); });
    }

    // Calls `method` with `argument` on `target`; an error when no registered method fits.
    static Status Call(Component& target, std::string_view method, const UiArgument& argument);
    // Runs one stored call; `eventValue` is what the raising event carries.
    static Status Invoke(const PersistentCall& call, const UiArgument& eventValue);

private:
    struct Entry {
        std::type_index type;
        std::string name;
        UiArgument::Kind kind;
        bool (*accepts)(Component&);
        std::function<void(Component&, const UiArgument&)> call;
    };

    template <class T>
    static void Add(std::string_view name, UiArgument::Kind kind, std::function<void(T&, const UiArgument&)> call) {
        static_assert(std::is_base_of_v<Component, T>);
        AddEntry(Entry{std::type_index(typeid(T)), std::string(name), kind,
                       [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                       [call](Component& c, const UiArgument& a) { call(dynamic_cast<T&>(c), a); }});
    }
    static void AddEntry(Entry entry);
    static const Entry* FindEntry(Component& target, std::string_view method, UiArgument::Kind kind);
    static bool HasMethod(Component& target, std::string_view method);
};

}  // namespace engine
