/*
 * Turns resource names into files under one root folder and caches what they hold. LoadAsset and
 * LoadTemplate get their JSON through ParsedFile, LoadJson and LoadText, so the suffix search and
 * the parse cache serve both, and failures reach the caller as ContentError. LoadOptionalAsset
 * wraps LoadAsset for callers that accept null. Finished assets and templates stay cached under
 * the name asked for until ReleaseUnused drops those nobody else holds.
 */
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/JsonLimit.h"
#include "engine/platform/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/storage/FileRead.h"

namespace Engine {

std::shared_ptr<const Json> Resources::LoadJson(const std::string& name, std::string* invalid) {
    if (invalid) invalid->clear();
    std::optional<std::string> text = LoadText(name);
    if (!text) return nullptr;
    // Reading is cheap next to parsing; comparing the text keeps a file changed since honest.
    Parsed& kept = parsed_[name];
    // The file is read on each call and only the parse is saved. Changed text gets a new Json
    // object, so a pointer handed out earlier keeps its old content.
    if (kept.json && kept.text == *text) return kept.json;
    try {
        kept.json = std::make_shared<const Json>(ParseJsonLimited<Json>(*text));
        kept.text = std::move(*text);
        return kept.json;
    } catch (const std::exception& e) {
        // Also drops an earlier good parse of this name; `kept` refers into the map and must not
        // be used after this.
        parsed_.erase(name);
        if (invalid) *invalid = e.what();
        return nullptr;
    }
}

// The parsed file; throws ContentError naming it when it is missing or not valid JSON.
std::shared_ptr<const Json> Resources::ParsedFile(const std::string& file) {
    std::string invalid;
    std::shared_ptr<const Json> parsed = LoadJson(file, &invalid);
    if (parsed) return parsed;
    if (invalid.empty()) throw ContentError(file, "", "", "file not found");
    throw ContentError(file, "", "", "not valid JSON: " + invalid);
}

Resources::Resources(World& world, std::string root) : world_(world), root_(std::move(root)) {}

std::string Resources::Resolve(const std::string& name) const {
    // Any ".." is refused, even inside a name such as "a..b"; LoadText takes the empty result as a
    // refusal.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos)
        return {};
    return root_ + "/" + name;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    std::string base = Resolve(name);
    if (base.empty()) return std::nullopt;
    // For "ui/menu" this tries "ui/menu", then "ui/menu.json" and so on; a file that is there but
    // unreadable ends the search instead of falling through to the next suffix.
    for (const char* ext : {"", ".json", ".txt", ".tsv"}) {
        FileRead read = ReadRegularFile(base + ext, kMaxTextFileBytes);
        if (read.text) return std::move(read.text);
        // A folder beside "name.json" under the bare name is no file of that name.
        if (read.missing || (*ext == '\0' && read.problem == "a directory")) continue;
        world_.log().Warning(DescribeUnread(base + ext, read));
        return std::nullopt;
    }
    return std::nullopt;
}

std::shared_ptr<Asset> Resources::LoadOptionalAsset(const std::string& folder,
                                                    const std::string& key) {
    if (key.empty()) return nullptr;
    const std::string name = folder + key;
    // Renderers ask every frame: the cache first, and a key that failed once is not read again.
    if (auto it = assets_.find(name); it != assets_.end()) return it->second;
    if (absent_.contains(name)) return nullptr;
    // Checked before LoadAsset so that a file that is simply missing stays silent while bad
    // content is logged.
    if (!LoadText(name)) {
        absent_.insert(name);
        return nullptr;
    }
    try {
        return LoadAsset(name);
    } catch (const ContentError& e) {
        world_.log().Error(e.what());
        absent_.insert(name);
        return nullptr;
    }
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second;
    if (!loading_.insert(name).second)
        throw ContentError(name, "", "", "the asset refers back to itself");
    // Takes the name out of loading_ on each way out, thrown errors included, or a failed asset
    // would later be reported as a loop.
    struct Loaded {
        std::unordered_set<std::string>& loading;
        const std::string& name;
        ~Loaded() { loading.erase(name); }
    } loaded{loading_, name};
    // Held for the whole binding: `j` points into it, and nested loads may change parsed_.
    const std::shared_ptr<const Json> parsed = ParsedFile(name);
    const Json& j = *parsed;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw ContentError(name, "", "type", "a data asset needs a \"type\"");
    auto asset = ComponentRegistry::CreateAsset(j["type"].get<std::string>());
    if (!asset)
        throw ContentError(name, "", "type",
                           "unknown asset type '" + j["type"].get<std::string>() + "'");
    asset->path_ = name;
    static const Json kEmpty = Json::object();
    const Json& fields = j.contains("fields") ? j["fields"] : kEmpty;
    BindContext ctx;
    ctx.file = name;
    ctx.resources = this;
    FieldReader r(fields, ctx, nullptr, "");
    asset->BindFields(r);
    r.CheckAllUsed();
    // Stored only once binding and the unknown-field check have passed, so a half-bound asset
    // never enters the cache.
    assets_[name] = asset;
    return asset;
}

TemplatePtr Resources::LoadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    std::shared_ptr<const Json> parsed = ParsedFile(name);
    if (!parsed->is_object()) throw ContentError(name, "", "", "a template must be one object");
    auto t = std::make_shared<Template>();
    t->path = name;
    t->root = *parsed;  // a copy costs a fraction of reading and parsing the file again
    templates_[name] = t;
    return t;
}

size_t Resources::ReleaseUnused() {
    size_t n = 0;
    // A count of 1 means the cache is the sole owner.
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
