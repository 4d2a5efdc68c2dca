/*
 * Turns resource names into text, bound data assets and parsed templates, and caches the last two
 * by name. A request passes through Resolve and LoadText, then the JSON parser; an asset is
 * further created by its type name and filled by a FieldReader. Binding can call back into
 * LoadAsset for referenced assets, so loading_ tracks those still in progress.
 */
#include "engine/scene/Resources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/JsonLimit.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

namespace {
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json ParseJsonFile(const std::string& file, const std::optional<std::string>& text) {
    if (!text) throw ContentError(file, "", "", "file not found");
    try {
        return ParseJsonLimited<Json>(*text);
    } catch (const std::exception& e) {
        throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
}
}  // namespace

Resources::Resources(World& world, std::string root) : world_(world), root_(std::move(root)) {}

std::string Resources::Resolve(const std::string& name) const {
    // Refuses absolute names, backslashes and any "..", even inside a longer word such as "a..b";
    // the empty result makes LoadText report nothing found.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos)
        return {};
    return root_ + "/" + name;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    std::string base = Resolve(name);
    if (base.empty()) return std::nullopt;
    for (const char* ext : {"", ".json", ".txt", ".tsv"})
        if (auto t = ReadWhole(base + ext)) return t;
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second;
    // insert fails when the name is already being bound further up the call stack: A refers to B,
    // B back to A, and the second A throws instead of recursing forever.
    if (!loading_.insert(name).second)
        throw ContentError(name, "", "", "the asset refers back to itself");
    // Takes the name out of loading_ on every exit, thrown errors included, so a failed asset can
    // be tried again.
    struct Loaded {
        std::unordered_set<std::string>& loading;
        const std::string& name;
        ~Loaded() { loading.erase(name); }
    } loaded{loading_, name};
    Json j = ParseJsonFile(name, LoadText(name));
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw ContentError(name, "", "type", "a data asset needs a \"type\"");
    auto asset = ComponentRegistry::CreateAsset(j["type"].get<std::string>());
    if (!asset)
        throw ContentError(name, "", "type",
                           "unknown asset type '" + j["type"].get<std::string>() + "'");
    asset->path_ = name;
    // Static because the reader gets a reference, which must outlive this call's temporaries.
    static const Json kEmpty = Json::object();
    const Json& fields = j.contains("fields") ? j["fields"] : kEmpty;
    BindContext ctx;
    ctx.file = name;
    ctx.resources = this;
    FieldReader r(fields, ctx, nullptr, "");
    asset->BindFields(r);
    r.CheckAllUsed();
    // Cached only after binding and the unused-field check, so an asset that threw is not handed
    // out later.
    assets_[name] = asset;
    return asset;
}

// Parses without resolving references inside the tree, so it needs no loop guard.
TemplatePtr Resources::LoadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    Json j = ParseJsonFile(name, LoadText(name));
    if (!j.is_object()) throw ContentError(name, "", "", "a template must be one object");
    auto t = std::make_shared<Template>();
    t->path = name;
    t->root = std::move(j);
    templates_[name] = t;
    return t;
}

// A use count of 1 means the cache is the sole holder. An asset held by another cached asset
// counts 2 and may stay until a later call, depending on the map's order.
size_t Resources::ReleaseUnused() {
    size_t n = 0;
    for (auto it = assets_.begin(); it != assets_.end();)
        if (it->second.use_count() == 1)
            it = assets_.erase(it), ++n;
        else
            ++it;
    for (auto it = templates_.begin(); it != templates_.end();)
        if (it->second.use_count() == 1)
            it = templates_.erase(it), ++n;
        else
            ++it;
    return n;
}

}  // namespace Engine
