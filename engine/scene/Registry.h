#pragma once
// Component and data-asset types that scene data may name, registered by the code that defines
// them:
//   ENGINE_REGISTER_COMPONENT(UIManager, "UIManager");
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class Asset;  // engine/scene/Resources.h: a registered asset type's own header brings it

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::shared_ptr<Asset>()>;

    // Registers component type T under `name` (scene files name it so); true, for a static
    // initialiser (ENGINE_REGISTER_COMPONENT). A second registration of a name replaces the first.
    template <class T>
    static bool Register(const std::string& name) {
        Add(name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        TypeName(typeid(T).name()) = name;
        return true;
    }
    // Registers data asset type T under `name`, as Register does for components.
    template <class T>
    static bool RegisterAsset(const std::string& name) {
        AddAsset(name, [] { return std::shared_ptr<Asset>(std::make_shared<T>()); });
        return true;
    }
    // Null when no type of that name was registered.
    static std::unique_ptr<Component> Create(const std::string& name);
    static std::shared_ptr<Asset> CreateAsset(const std::string& name);
    // The registered name of a type ("" when unregistered).
    template <class T>
    static std::string NameOf() {
        return TypeName(typeid(T).name());
    }
    // The registered name of a component's dynamic type ("" when unregistered).
    static std::string NameOf(const Component& c) { return TypeName(typeid(c).name()); }

    // A public operation without arguments that scene data may bind a button's click to, by the
    // component's registered name and the operation's name.
    using Operation = std::function<void(Component&)>;
    template <class T>
    static bool RegisterOperation(const std::string& typeName, const std::string& name,
                                  void (T::*op)()) {
        AddOperation(typeName, name, [op](Component& c) { (static_cast<T&>(c).*op)(); });
        return true;
    }
    // Null when no such operation was registered.
    static const Operation* FindOperation(const std::string& typeName, const std::string& name);

  private:
    static void Add(const std::string& name, Factory f);
    static void AddAsset(const std::string& name, AssetFactory f);
    static void AddOperation(const std::string& typeName, const std::string& name, Operation op);
    static std::string& TypeName(const char* mangled);
};

}  // namespace Engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                  \
    [[maybe_unused]] static const bool ENGINE_CONCAT(kRegistered_, __LINE__) = \
        ::Engine::ComponentRegistry::Register<Type>(Name)
#define ENGINE_REGISTER_OPERATION(Type, TypeName, Name)                                 \
    [[maybe_unused]] static const bool ENGINE_CONCAT(kRegisteredOperation_, __LINE__) = \
        ::Engine::ComponentRegistry::RegisterOperation<Type>(TypeName, #Name, &Type::Name)
#define ENGINE_REGISTER_ASSET(Type, Name)                                           \
    [[maybe_unused]] static const bool ENGINE_CONCAT(kRegisteredAsset_, __LINE__) = \
        ::Engine::ComponentRegistry::RegisterAsset<Type>(Name)
