#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Script;

// What the engine knows of one component type: its name, whether it is a script, and how to make
// a fresh one or copy an existing one. Each type registers once, on first use or explicitly.
struct TypeInfo {
    std::string name;
    std::type_index type;
    bool isScript = false;
    std::size_t index = 0;  // registration order, from 0
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

// Component types by name. Every component class declares its name with ENGINE_COMPONENT(Name).
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Of() {
        static const TypeInfo& info = Add(Make<T>());
        return info;
    }
    // Registers T so that loaders can find it by name before any T exists.
    template <class T>
    static void Register() {
        (void)Of<T>();
    }
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

private:
    static const TypeInfo& Add(TypeInfo info);

    template <class T>
    static TypeInfo Make() {
        TypeInfo info{std::string(T::TypeName()), std::type_index(typeid(T)), std::is_base_of_v<Script, T>};
        if constexpr (std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        }
        return info;
    }
};

}  // namespace engine

// Declares a component type's registered name; put it first in the class body.
#define ENGINE_COMPONENT(Type)                               \
public:                                                      \
    static constexpr std::string_view TypeName() {           \
        return #Type;                                        \
    }                                                        \
    const ::engine::TypeInfo& GetTypeInfo() const override { \
        return ::engine::TypeRegistry::Of<Type>();           \
    }                                                        \
                                                             \
private:
