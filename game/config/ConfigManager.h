#pragma once
// The server's tuning values: each key answers with the downloaded file's value, or with its
// built-in default when the file lacks it or it cannot be read as the key's type.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/foundation/Singleton.h"

namespace App::Core::Manager {

class ConfigManager : public Singleton<ConfigManager> {
  public:
    // The tuning file's member names.
    struct Key {
        static constexpr const char* FirstReviewStage = "f_review_st";
        static constexpr const char* ReviewFrequency = "review_iv";
        static constexpr const char* TestName = "test_name";
        static constexpr const char* ErrorNumForAd = "error_num_for_ad";
        static constexpr const char* AdInterval = "ad_interval";
        static constexpr const char* CompassTutorialStageNo = "compass_tutorial_stage_no";
        static constexpr const char* CompassTutorialItemCount = "compass_tutorial_item_count";
        static constexpr const char* PresentMagnifyLensSecond = "present_glass_second";
        static constexpr const char* PresentMagnifyLensCount = "present_glass_count";
        static constexpr const char* CpeClearStageCountList = "cpe_clear_stage_count_list";
    };
    // What each key gives while the tuning file does not say otherwise.
    struct DefaultValue {
        static constexpr int FirstReviewStage = 30;
        static constexpr int ReviewFrequency = 50;
        static constexpr const char* TestName = "none";
        static constexpr int ErrorNumForAd = 8;
        static constexpr int AdInterval = 120;  // seconds
        static constexpr int CompassTutorialStageNo = 2;
        static constexpr int CompassTutorialItemCount = 5;
        static constexpr int PresentMagnifyLensSecond = 240;  // seconds
        static constexpr int PresentMagnifyLensCount = 3;
        static constexpr const char* CpeClearStageCountList = "";  // integers separated by commas
    };

    ConfigManager();  // no tuning data yet: every key gives its default
    ~ConfigManager() override;

    // Replaces all tuning data with the parse of `json`. Text that is not one JSON object, or
    // that holds an integer beyond 64 bits or in exponent form, leaves only the defaults and
    // logs one line.
    void SetJson(const std::string& json);

    // The key's value read as a 32-bit integer (digits, optional sign, blanks around); `def`
    // when absent, null or not such an integer (fractions, booleans, out of range).
    int GetInt(const std::string& key, int def) const;
    // The key's value as text; `def` when absent or null.
    std::string GetString(const std::string& key, const std::string& def) const;
    // The key's value read as the word true or false in any letter case; `def` otherwise.
    bool GetBool(const std::string& key, bool def) const;

    // Stage number of the first review prompt (default 30).
    int GetFirstReviewStage() const;
    // Stages between review prompts (default 50).
    int GetReviewFrequency() const;
    // The A/B test name (default "none").
    std::string GetTestName() const;
    // Misses that trigger an interstitial offer (default 8).
    int GetErrorNumForAd() const;
    // Minimum seconds between interstitial offers (default 120).
    int GetAdInterval() const;
    // Default 2.
    int GetCompassTutorialStageNo() const;
    // Default 5.
    int GetCompassTutorialItemCount() const;
    // Idle seconds before the free lens is offered (default 240).
    int GetPresentMagnifyLensSecond() const;
    // Free lenses a player can take in all (default 3).
    int GetPresentMagnifyLensCount() const;
    // Whether `clearCount` is one of the comma-separated integers of the clear-stage list.
    bool ContainsCpeClearStageCount(int clearCount) const;

  private:
    // The non-null value of `key`, or null.
    const nlohmann::json* Find(const std::string& key) const;

    // Null after a failed parse: every reader then gives its default.
    std::unique_ptr<nlohmann::json> _configData;
};

}  // namespace App::Core::Manager
