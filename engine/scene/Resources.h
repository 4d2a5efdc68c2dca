#pragma once
// Named resources under the resources folder: text assets, data assets and templates, cached.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/json/JsonBox.h"

namespace Engine {

class World;
class GameObject;

// Base of data assets (designer-set values shared by several components).
class Asset {
  public:
    virtual ~Asset() = default;
    // The resource path it was loaded from.
    const std::string& path() const { return path_; }
    // Reads the asset's fields from its file; the base reads none.
    virtual void BindFields(class FieldReader&) {}

  private:
    friend class Resources;
    std::string path_;
};

// A parsed template (prefab): one object tree in the scene file format.
struct Template {
    std::string path;
    JsonBox root;  // an nlohmann::ordered_json
};
using TemplatePtr = std::shared_ptr<const Template>;

class Resources {
  public:
    Resources(World& world, std::string root);

    // The resources folder every name is resolved in.
    const std::string& root() const { return root_; }
    // Full path of a resource; empty when the name could leave the resources folder.
    std::string Resolve(const std::string& name) const;
    // Text of "name", trying "name", then "name" with .json, .txt and .tsv; none when absent.
    std::optional<std::string> LoadText(const std::string& name) const;
    // A data asset file ({"type": ..., "fields": {...}}); throws ContentError on bad content.
    std::shared_ptr<Asset> LoadAsset(const std::string& name);
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
    // A template file; throws ContentError on bad content.
    TemplatePtr LoadTemplate(const std::string& name);
    // Drops cached assets and templates that nothing else holds.
    size_t ReleaseUnused();
    size_t cachedCount() const { return assets_.size() + templates_.size(); }

  private:
    World& world_;
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
    std::unordered_map<std::string, std::shared_ptr<Template>> templates_;
    std::unordered_set<std::string> loading_;  // assets being bound, to refuse a loop of references
};

}  // namespace Engine
