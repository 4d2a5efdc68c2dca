#pragma once
// Downloads the tuning file named by the configuration name and the app version, keeps a copy of
// the downloaded text under the persistent folder, and hands it to ConfigManager.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/json/JsonLimit.h"
#include "game/foundation/DateTimeExtensions.h"

namespace App::Core::Manager {

class RequestConfigDataManager {
  public:
    // Built into the build: the tuning file used when no copy has been cached yet.
    static constexpr const char* kBuiltInResource = "config";
    // Used in place of a configuration name that is not a plain name.
    static constexpr const char* kDefaultFileType = "def";

    // Downloads the tuning file of `fileType`; on success caches the text, gives it to
    // ConfigManager, then calls `success` with the server's time; otherwise calls `failed`.
    // Exactly one of the two runs, in a later frame (at once when no address can be built).
    static void Request(const std::string& fileType, std::function<void(const DateTime&)> success,
                        std::function<void()> failed);
    // The address of the tuning file: server root, app id without ".dev" and dots, "/config_",
    // `fileType`, the version, ".json?nocache=" and `millisecond` (0 to 999). Empty when the
    // server root is unusable.
    static std::string BuildUrl(const std::string& serverRoot, const std::string& appId,
                                const std::string& fileType, const std::string& version,
                                int millisecond);
    // The app id as it appears in the address: every ".dev" removed, then every ".".
    static std::string ApplicationPart(std::string appId);

    // Replaces the cache file with `strJson`; false (after one log line) when it cannot be written.
    static bool SaveData(const std::string& strJson);
    // The cached text, or the built-in tuning file when there is no cache.
    static std::string GetJson();
    // GetJson() read into a T (nlohmann from_json); T{} after one log line when it does not fit.
    template <class T>
    static T GetData() {
        try {
            nlohmann::json parsed = Engine::ParseJsonLimited<nlohmann::json>(GetJson());
            // Reading such a number into an integer member would be undefined behaviour.
            if (HasNumberBeyondInt(parsed)) throw std::out_of_range("a number beyond 32 bits");
            return parsed.get<T>();
        } catch (const std::exception& e) {
            LogLine(std::string("Tuning file cache unreadable: ") + e.what());
            return T{};
        }
    }

    // Whether `j` holds a floating-point number that no 32-bit integer can hold.
    static bool HasNumberBeyondInt(const nlohmann::json& j);

  private:
    // The persistent data folder + "/Config/"; empty when the world has no persistent folder.
    static std::string GetDirectoryPath();
    // GetDirectoryPath() + "data.json".
    static std::string GetFilePath();
    static void LogLine(const std::string& text);
};

}  // namespace App::Core::Manager
