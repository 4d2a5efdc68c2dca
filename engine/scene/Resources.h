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
    // The asset `folder` + `key` for a look a renderer can do without (a sprite, a material):
    // null when the key is empty, no file holds it, or its content is bad (logged once: a key
    // that failed is remembered and not read again).
    template <class T>
    std::shared_ptr<T> LoadOptional(const std::string& folder, const std::string& key) {
        return std::dynamic_pointer_cast<T>(LoadOptionalAsset(folder, key));
    }
    // A template file; throws ContentError on bad content.
    TemplatePtr LoadTemplate(const std::string& name);
    // The JSON file `name` (found as LoadText finds it), parsed again only when its text changed
    // since the last time. Null when it is missing or not valid JSON; then `*invalid` (when
    // given) holds why it is not valid, or "" when it is missing.
    std::shared_ptr<const nlohmann::ordered_json> LoadJson(const std::string& name,
                                                           std::string* invalid = nullptr);
    // Drops cached assets and templates that nothing else holds.
    size_t ReleaseUnused();
    size_t cachedCount() const { return assets_.size() + templates_.size(); }

  private:
    // LoadJson, throwing ContentError naming the file when it is missing or not valid JSON.
    std::shared_ptr<const nlohmann::ordered_json> ParsedFile(const std::string& file);
    // LoadOptional without its cast.
    std::shared_ptr<Asset> LoadOptionalAsset(const std::string& folder, const std::string& key);

    World& world_;
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
    std::unordered_map<std::string, std::shared_ptr<Template>> templates_;
    std::unordered_set<std::string> absent_;   // LoadOptional keys missing or bad, read once
    std::unordered_set<std::string> loading_;  // assets being bound, to refuse a loop of references
    // Every JSON file parsed so far with the text it came from; ReleaseUnused keeps them.
    struct Parsed {
        std::string text;
        std::shared_ptr<const nlohmann::ordered_json> json;
    };
    std::unordered_map<std::string, Parsed> parsed_;
};

}  // namespace Engine
