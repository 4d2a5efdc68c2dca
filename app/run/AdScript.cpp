/*
 * Turns the value of --ads into a filled-in script or, after one line to `say`, into nothing. Both
 * the built-in names and the JSON files start from the same quick defaults: a name changes a field
 * or two, and a file lays its entries over them. The first bad entry rejects the whole file, so a
 * caller never gets a half-read script.
 */
#include "app/run/AdScript.h"

#include <nlohmann/json.hpp>

#include "engine/storage/FileRead.h"

using Reward = Sdk::AdFormatScript::Reward;

namespace {

// A script's delays and times beyond a whole run would only stall it; revenue is per impression.
constexpr double kMaxScriptSeconds = 600.0;
constexpr double kMaxRevenue = 100.0;

// Both ends are allowed: for a delay 600 passes and 600.5 does not. The type is tested first
// because get<double>() throws on a string or an object.
bool InRange(const nlohmann::json& value, double low, double high) {
    return value.is_number() && value.get<double>() >= low && value.get<double>() <= high;
}

// Quick advertisements, so a use fits between two of the play bot's taps.
Sdk::AdMediationScript Quick() {
    Sdk::AdMediationScript s;
    for (Sdk::AdFormatScript* f : {&s.banner, &s.mrec, &s.interstitial, &s.rewarded}) {
        f->loadDelay = 0.5;
        f->timeOnScreen = 0.2;
    }
    return s;
}

// Reads one format's entries over `f`; false at the first that is not what it should be.
bool ReadFormat(const nlohmann::json& j, Sdk::AdFormatScript& f, std::string& bad) {
    if (!j.is_object()) return bad = "not an object", false;
    // A known key with an unfit value falls through to the last branch, just like an unknown key:
    // "loadDelay": 601 and a misspelt key are both reported by their key. Entries taken before the
    // bad one stay written in `f`, so a caller must drop the script on false.
    for (auto& [key, value] : j.items()) {
        if (key == "fill" && value.is_boolean())
            f.fill = value;
        else if (key == "displayFails" && value.is_boolean())
            f.displayFails = value;
        else if (key == "loadDelay" && InRange(value, 0, kMaxScriptSeconds))
            f.loadDelay = value;
        else if (key == "timeOnScreen" && InRange(value, 0, kMaxScriptSeconds))
            f.timeOnScreen = value;
        else if (key == "clicks" && value.is_number_integer() && value >= 0 && value <= 100)
            f.clicks = value;
        else if (key == "revenue" && InRange(value, 0, kMaxRevenue))
            f.revenue = value;
        else if (key == "reward" && value == "before_close")
            f.reward = Reward::BeforeClose;
        else if (key == "reward" && value == "after_close")
            f.reward = Reward::AfterClose;
        else if (key == "reward" && value == "none")
            f.reward = Reward::None;
        else
            return bad = "\"" + key + "\"", false;
    }
    return true;
}

}  // namespace

std::optional<Sdk::AdMediationScript> ReadAdScript(
    const std::string& nameOrFile, const std::function<void(const std::string&)>& say) {
    Sdk::AdMediationScript s = Quick();
    if (nameOrFile == "fill") return s;
    if (nameOrFile == "no-fill") {
        s.interstitial.fill = s.rewarded.fill = false;
        return s;
    }
    if (nameOrFile == "show-fails") {
        s.interstitial.displayFails = s.rewarded.displayFails = true;
        return s;
    }
    if (nameOrFile == "late-reward") {
        s.rewarded.reward = Reward::AfterClose;
        return s;
    }
    // The names are compared first, so a file that is itself called "fill" needs a path such as
    // ./fill.
    const Engine::FileRead read = Engine::ReadRegularFile(nameOrFile, kMaxAdScriptBytes);
    if (read.missing) {
        say("--ads: no script named \"" + nameOrFile + "\" and no such file");
        return std::nullopt;
    }
    if (!read.text) {
        say("--ads: " + Engine::DescribeUnread(nameOrFile, read));
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is no object
    // either; the one test below covers it together with arrays and bare numbers.
    const nlohmann::json j = nlohmann::json::parse(*read.text, nullptr, false);
    if (!j.is_object()) {
        say("--ads: " + nameOrFile + " is not one JSON object");
        return std::nullopt;
    }
    for (auto& [key, value] : j.items()) {
        Sdk::AdFormatScript* f = key == "banner"         ? &s.banner
                                 : key == "mrec"         ? &s.mrec
                                 : key == "interstitial" ? &s.interstitial
                                 : key == "rewarded"     ? &s.rewarded
                                                         : nullptr;
        // Holds the format's key for the case of an unknown format; ReadFormat overwrites it with
        // its own finding, so {"banner": {"clicks": 101}} reports "clicks". `!f` has to come
        // first, as it keeps the null pointer from being dereferenced.
        std::string bad = "\"" + key + "\"";
        if (!f || !ReadFormat(value, *f, bad)) {
            say("--ads: " + nameOrFile + ": bad entry " + bad);
            return std::nullopt;
        }
    }
    return s;
}
