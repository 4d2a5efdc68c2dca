/*
 * Finds display texts by key in tab-separated tables, one table per language code. Awake picks the
 * code from the system language; GetText then requests the table through LoadTable and scans it
 * from the top on every call, keeping no parsed form.
 */
#include "game/foundation/LocalizeManager.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"

ENGINE_REGISTER_COMPONENT(VantorLib::LocalizeManager, "VantorLib.LocalizeManager");

namespace VantorLib {

namespace {
// A row ends at a real line break, so a text holds its breaks as a backslash followed by n; the
// pair becomes one character here. Any other backslash, even a final one, is kept.
std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

void LocalizeManager::Awake() {
    Singleton<LocalizeManager>::Awake();
    _lang = LangFor(world().platform().systemLanguage);
}

std::string LocalizeManager::LangFor(const std::string& systemLanguage) {
    return systemLanguage == "Japanese" ? "jp" : kDefaultLang;
}

// Goes by the language name alone and does not look for the table itself.
bool LocalizeManager::HasOwnTable(const std::string& systemLanguage) {
    return systemLanguage == "Japanese" || systemLanguage == "English";
}

std::optional<std::string> LocalizeManager::FindInTable(const std::string& table,
                                                        const std::string& key) {
    std::string_view rest(table);
    while (!rest.empty()) {
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos)
            rest = {};
        else
            rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
        // A line without a tab has no text and matches nothing.
        const size_t tab = line.find('\t');
        // The whole key must match, case included, and the first matching row wins over later
        // duplicates.
        if (tab == std::string_view::npos || line.substr(0, tab) != key) continue;
        const std::string_view text = line.substr(tab + 1);
        // The text stops at the next tab: a row of key, "Yes" and a note gives "Yes". An empty
        // text still counts as found.
        return ExpandLineBreaks(text.substr(0, text.find('\t')));
    }
    return std::nullopt;
}

std::optional<std::string> LocalizeManager::LoadTable() {
    Engine::Resources& resources = world().resources();
    if (auto table = resources.LoadText(kTextFolder + _lang)) return table;
    // With the default language the fallback would only repeat the load that just failed.
    if (_lang != kDefaultLang) {
        if (!_toldMissingLang)
            world().log().Warning("LocalizeManager: no text table '" + std::string(kTextFolder) +
                                  _lang + "'; using '" + kTextFolder + kDefaultLang + "'");
        _toldMissingLang = true;
        if (auto table = resources.LoadText(std::string(kTextFolder) + kDefaultLang)) return table;
    }
    // The flag limits this to one log entry, as every lookup comes through here.
    if (!_toldMissingDefault)
        world().log().Error("LocalizeManager: no text table '" + std::string(kTextFolder) +
                            kDefaultLang + "'; texts show their keys");
    _toldMissingDefault = true;
    return std::nullopt;
}

std::string LocalizeManager::GetText(const std::string& key) {
    if (auto table = LoadTable())
        if (auto text = FindInTable(*table, key)) return *text;
    return key;
}

}  // namespace VantorLib
