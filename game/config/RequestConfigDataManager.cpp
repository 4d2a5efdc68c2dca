/*
 * Turns a configuration name into a download address, fetches the tuning JSON from it, and looks
 * after the copy kept on disk. Request builds the address, hands the transfer to
 * RequestDataManager and, once a body arrives, caches it before passing it to ConfigManager and
 * the caller. GetJson goes the other way: the cached file first, then the built-in resource. No
 * state is held in memory, so the two paths meet only in the file under the persistent folder.
 */
#include "game/config/RequestConfigDataManager.h"

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConfigName.h"
#include "game/config/ConfigServerSettings.h"
#include "game/config/RequestDataManager.h"

namespace App::Core::Manager {

namespace {
constexpr const char* kFolderName = "/Config/";
constexpr const char* kFileName = "data.json";

// `part` must not be empty: an empty one is found at every position and the loop would not end.
void EraseAll(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}
}  // namespace

// The order matters: with the dots gone first, ".dev" could no longer be found and "dev" would
// stay in the address. "com.a.b.dev" becomes "com.a.b", then "comab".
std::string RequestConfigDataManager::ApplicationPart(std::string appId) {
    EraseAll(appId, ".dev");
    EraseAll(appId, ".");
    return appId;
}

std::string RequestConfigDataManager::BuildUrl(const std::string& serverRoot,
                                               const std::string& appId,
                                               const std::string& fileType,
                                               const std::string& version, int millisecond) {
    if (!ConfigServerSettings::IsUsableRoot(serverRoot)) return {};
    // Nothing separates the file type from the version: "comab", "def", "1.2" and 37 give
    // "comab/config_def1.2.json?nocache=37" after the root. The changing query makes an old copy
    // from an HTTP cache unlikely.
    return serverRoot + ApplicationPart(appId) + "/config_" + fileType + version +
           ".json?nocache=" + std::to_string(millisecond);
}

void RequestConfigDataManager::Request(const std::string& fileType,
                                       std::function<void(const DateTime&)> success,
                                       std::function<void()> failed) {
    Engine::World* world = Engine::World::Current();
    RequestDataManager* downloader = RequestDataManager::Instance();
    // `settings` can be non-null only when `world` is, so the block below uses `world` without
    // another check.
    auto settings = world ? ConfigServerSettings::Load(*world) : nullptr;
    std::string url;
    if (settings) {
        const Engine::Platform& platform = world->platform();
        // The name goes into the address unescaped, so one that is not plain is replaced rather
        // than sent.
        const std::string name = IsPlainConfigName(fileType) ? fileType : kDefaultFileType;
        url = BuildUrl(settings->serverRoot, platform.appId, name, platform.appVersion,
                       RequestDataManager::LocalNow().millisecond);
        if (url.empty()) LogLine("Config server root is not an http(s) address ending in '/'");
    }
    // A missing world, settings or downloader ends here as well as an unusable root. `failed` then
    // runs before Request returns, so the caller must be ready for it by then.
    if (url.empty() || !downloader) {
        if (failed) failed();
        return;
    }
    downloader->Request(
        url,
        [success = std::move(success)](const DateTime& time, const std::string& text) {
            // The result is ignored on purpose of order: a failed write must not keep this run
            // from using the text. ConfigManager has the new text before `success` runs.
            SaveData(text);
            if (ConfigManager* config = ConfigManager::Instance()) config->SetJson(text);
            if (success) success(time);
        },
        std::move(failed));
}

bool RequestConfigDataManager::SaveData(const std::string& strJson) {
    const std::string folder = GetDirectoryPath();
    if (folder.empty()) {
        LogLine("Tuning file not cached: no persistent data folder");
        return false;
    }
    // Writes are whole and synchronous: a temporary file seen now was left by a killed one.
    Engine::RemoveStaleTemps(folder);
    // Most launches download what the last one did: rewriting it would only cost two syncs.
    Engine::World* world = Engine::World::Current();
    // When nothing could be read the result holds no value, which equals no text, not even an
    // empty one, so a first download goes on to the write.
    if (Engine::ReadFile(GetFilePath(), RequestDataManager::kMaxBodyBytes,
                         world ? &world->log() : nullptr) == strJson)
        return true;
    std::string error;
    if (!Engine::EnsureDirectory(folder) ||
        !Engine::WriteFileAtomic(GetFilePath(), strJson, &error)) {
        // `error` is still empty when EnsureDirectory failed, because the write was then never
        // tried; that tells the two causes apart.
        LogLine("Tuning file not cached: " + (error.empty() ? "cannot create " + folder : error));
        return false;
    }
    return true;
}

std::string RequestConfigDataManager::GetJson() {
    const std::string folder = GetDirectoryPath();
    Engine::World* world = Engine::World::Current();
    if (!folder.empty() && Engine::PathExists(folder))
        if (auto cached = Engine::ReadFile(GetFilePath(), RequestDataManager::kMaxBodyBytes,
                                           world ? &world->log() : nullptr))
            return *cached;
    if (!world) return {};
    if (auto builtIn = world->resources().LoadText(kBuiltInResource)) return *builtIn;
    LogLine("Built-in tuning file missing");
    return {};
}

std::string RequestConfigDataManager::GetDirectoryPath() {
    Engine::World* world = Engine::World::Current();
    if (!world || world->platform().persistentDataPath.empty()) return {};
    return world->platform().persistentDataPath + kFolderName;
}

// Without a persistent folder this would be a bare "data.json" in the working directory, so
// callers check GetDirectoryPath() for empty first.
std::string RequestConfigDataManager::GetFilePath() { return GetDirectoryPath() + kFileName; }

void RequestConfigDataManager::LogLine(const std::string& text) {
    if (Engine::World* world = Engine::World::Current()) world->log().Warning(text);
}

// Conversion to int drops the fraction, so 2147483647.9 still fits and 2147483648.0 does not. The
// negated test also catches NaN, for which both comparisons are false. Values parsed as integers
// pass whatever their size.
bool RequestConfigDataManager::HasNumberBeyondInt(const nlohmann::json& j) {
    if (j.is_number_float()) {
        const double v = j.get<double>();
        return !(v > -2147483649.0 && v < 2147483648.0);
    }
    if (j.is_structured())
        for (const auto& item : j)
            if (HasNumberBeyondInt(item)) return true;
    return false;
}

}  // namespace App::Core::Manager
