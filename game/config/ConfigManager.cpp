/*
 * Checks and parses the tuning text, keeps it as one JSON object, and answers typed lookups from
 * it. SetJson replaces that object or leaves it null; the getters reach it through Find and turn
 * the value into text with TextForm before reading it as a number, word or string. This detour
 * lets a quoted "12" and a plain 12 give the same result. Values are converted anew on every call,
 * so a later SetJson takes effect at once.
 */
#include "game/config/ConfigManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/JsonLimit.h"

ENGINE_REGISTER_COMPONENT(App::Core::Manager::ConfigManager, "App.Core.Manager.ConfigManager");

namespace App::Core::Manager {
namespace {

using Json = nlohmann::json;

// Rejects what the tuning format forbids but the JSON parser would quietly turn into a float:
// integers beyond 64 bits and integers in exponent form.
class PlainNumberCheck : public nlohmann::json_sax<Json> {
  public:
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    // Receives negative integers that fit in 64 bits. The parser hands smaller ones over as
    // floats, so number_float catches them.
    bool number_integer(number_integer_t) override { return true; }
    // Non-negative integers arrive here. 9223372036854775807 passes, and one more stops the parse,
    // since returning false ends it.
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return true;
        problem = "the integer " + std::to_string(v) + " does not fit in 64 bits";
        return false;
    }
    // The check needs the original token, because the double no longer shows how it was written:
    // "1.5e3" has a point and passes, while "1e3" or a 30-digit integer stops the parse.
    bool number_float(number_float_t, const string_t& text) override {
        if (text.find('.') != string_t::npos) return true;
        problem = "the number " + text + " is not a plain integer";
        return false;
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) override {
        problem = e.what();
        return false;
    }
};

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result points into the caller's characters, so that string must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Accepts " +12 " as 12 and refuses "12.5", "12abc" and blank text. `out` is written only on
// success, so callers may preset it.
bool ParseInt32(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, hence the stripping above; without this test "+-5"
        // would be read as -5.
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "true" does not match "trueish". The casts
    // matter because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Shortest round-trip digits; positional for decimal exponents -4 to 14, else "1.5E+20".
std::string FloatText(double v) {
    char buf[64];
    auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string text(buf, sci.ptr);
    // Parsed JSON numbers are finite, so the exponent mark is present: "1.5e+20" yields 20.
    size_t e = text.find('e');
    int exponent = std::stoi(text.substr(e + 1));
    if (exponent >= 15 || exponent < -4) {
        text[e] = 'E';
        return text;
    }
    // Whole floats lose their point here: 5.0 becomes "5" and 1.5e3 becomes "1500", so GetInt
    // accepts both, while 5.5 falls back to the default. The exponent limits above also keep this
    // form well within the buffer.
    auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, fixed.ptr);
}

std::string TextForm(const Json& v) {
    switch (v.type()) {
        case Json::value_t::string:
            return v.get<std::string>();
        case Json::value_t::boolean:
            return v.get<bool>() ? "True" : "False";
        case Json::value_t::number_float:
            return FloatText(v.get<double>());
        // Integers become their digits, and arrays and objects their compact JSON text. Null does
        // not get this far because Find filters it out.
        default:
            return v.dump();
    }
}

}  // namespace

ConfigManager::ConfigManager() : _configData(std::make_unique<Json>(Json::object())) {}

ConfigManager::~ConfigManager() = default;

void ConfigManager::SetJson(const std::string& json) {
    // Dropping the old data first means a failed load cannot leave values of an earlier file in
    // force.
    _configData.reset();
    std::string problem;
    PlainNumberCheck check;
    // Depth is tested before either parser sees the text, so deeply nested input is refused
    // without being parsed.
    if (!Engine::JsonDepthWithin(json)) {
        problem = Engine::JsonTooDeep().what();
    } else if (!Json::sax_parse(json, &check)) {
        problem = check.problem.empty() ? "it is not JSON" : check.problem;
    } else {
        // A second pass builds the tree, as the first only checks. Text such as [1] is valid JSON
        // and gets this far, but is refused as an "array".
        Json parsed = Json::parse(json, nullptr, false);
        if (parsed.is_object())
            _configData = std::make_unique<Json>(std::move(parsed));
        else
            problem = std::string("it is JSON of another kind: ") + parsed.type_name();
    }
    if (!problem.empty())
        world().log().Warning("ConfigManager: the tuning data is not usable (" + problem +
                              "); every tuning value keeps its default");
}

// The pointer refers into the stored object and is invalid after the next SetJson.
const nlohmann::json* ConfigManager::Find(const std::string& key) const {
    if (!_configData) return nullptr;
    auto it = _configData->find(key);
    if (it == _configData->end() || it->is_null()) return nullptr;
    return &*it;
}

int ConfigManager::GetInt(const std::string& key, int def) const {
    const Json* v = Find(key);
    int result = def;
    // The 64-bit check in SetJson is wider than this one: 3000000000 loads without a warning, yet
    // gives `def` here.
    if (!v || !ParseInt32(TextForm(*v), result)) return def;
    return result;
}

std::string ConfigManager::GetString(const std::string& key, const std::string& def) const {
    const Json* v = Find(key);
    return v ? TextForm(*v) : def;
}

bool ConfigManager::GetBool(const std::string& key, bool def) const {
    const Json* v = Find(key);
    if (!v) return def;
    std::string text = TextForm(*v);
    std::string_view word = Trim(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    // Numbers do not count as truth values: 1 becomes "1", matches neither word and gives `def`.
    return def;
}

// Like the other named getters, this pairs a key with its default and checks no range, so a 0 or
// negative number in the file reaches the caller as it is.
int ConfigManager::GetFirstReviewStage() const {
    return GetInt(Key::FirstReviewStage, DefaultValue::FirstReviewStage);
}
int ConfigManager::GetReviewFrequency() const {
    return GetInt(Key::ReviewFrequency, DefaultValue::ReviewFrequency);
}
std::string ConfigManager::GetTestName() const {
    return GetString(Key::TestName, DefaultValue::TestName);
}
int ConfigManager::GetErrorNumForAd() const {
    return GetInt(Key::ErrorNumForAd, DefaultValue::ErrorNumForAd);
}
int ConfigManager::GetAdInterval() const {
    return GetInt(Key::AdInterval, DefaultValue::AdInterval);
}
int ConfigManager::GetCompassTutorialStageNo() const {
    return GetInt(Key::CompassTutorialStageNo, DefaultValue::CompassTutorialStageNo);
}
int ConfigManager::GetCompassTutorialItemCount() const {
    return GetInt(Key::CompassTutorialItemCount, DefaultValue::CompassTutorialItemCount);
}
int ConfigManager::GetPresentMagnifyLensSecond() const {
    return GetInt(Key::PresentMagnifyLensSecond, DefaultValue::PresentMagnifyLensSecond);
}
int ConfigManager::GetPresentMagnifyLensCount() const {
    return GetInt(Key::PresentMagnifyLensCount, DefaultValue::PresentMagnifyLensCount);
}

bool ConfigManager::ContainsCpeClearStageCount(int clearCount) const {
    std::string list = GetString(Key::CpeClearStageCountList, DefaultValue::CpeClearStageCountList);
    // The view needs `list` as a named variable; taken from the temporary result, it would dangle.
    std::string_view rest = list;
    while (true) {
        size_t comma = rest.find(',');
        int value = 0;
        // With "5, x,10" and 10, the entry 5 differs, "x" is skipped as unreadable and 10 matches.
        // After the last comma, substr takes all that remains. The empty default list is one
        // unreadable entry, so the answer is false.
        if (ParseInt32(rest.substr(0, comma), value) && value == clearCount) return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace App::Core::Manager
