/*
 * Keeps the tables that turn names from scene data into components, assets and operation calls.
 * The header's register templates fill them, and the lookups return null for a name that was not
 * registered.
 */
#include "engine/scene/Registry.h"

#include <unordered_map>

namespace Engine {
namespace {
// A function-local static is built on first use, so a registration run during another file's
// static initialisation finds the map ready.
auto& Factories() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> f;
    return f;
}
auto& AssetFactories() {
    static std::unordered_map<std::string, ComponentRegistry::AssetFactory> f;
    return f;
}
auto& Operations() {
    static std::unordered_map<std::string, ComponentRegistry::Operation> o;
    return o;
}
auto& Names() {
    static std::unordered_map<std::string, std::string> n;
    return n;
}
}  // namespace

void ComponentRegistry::Add(const std::string& name, Factory f) {
    Factories()[name] = std::move(f);
}
void ComponentRegistry::AddAsset(const std::string& name, AssetFactory f) {
    AssetFactories()[name] = std::move(f);
}
void ComponentRegistry::AddOperation(const std::string& typeName, const std::string& name,
                                     Operation op) {
    // The dot joins both names into one key: "DefaultDialog" and "OnAgree" give
    // "DefaultDialog.OnAgree".
    Operations()[typeName + "." + name] = std::move(op);
}

const ComponentRegistry::Operation* ComponentRegistry::FindOperation(const std::string& typeName,
                                                                     const std::string& name) {
    auto it = Operations().find(typeName + "." + name);
    return it == Operations().end() ? nullptr : &it->second;
}

// Serves both writing and reading: operator[] inserts an empty string for an unknown type, which
// is what NameOf then returns.
std::string& ComponentRegistry::TypeName(const char* mangled) { return Names()[mangled]; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

std::shared_ptr<Asset> ComponentRegistry::CreateAsset(const std::string& name) {
    auto it = AssetFactories().find(name);
    return it == AssetFactories().end() ? nullptr : it->second();
}

}  // namespace Engine
