#pragma once
// The language of the game's texts, chosen once from the device's system language: "jp" for
// Japanese, "us" for everything else. Texts come from the tab-separated table "Text/" + language,
// read afresh on every lookup.
#include <optional>
#include <string>

#include "game/foundation/Singleton.h"

namespace VantorLib {

class LocalizeManager : public Singleton<LocalizeManager> {
  public:
    static constexpr const char* kTextFolder = "Text/";
    static constexpr const char* kDefaultLang = "us";

    // The language code, "us" or "jp".
    const std::string& Lang() const { return _lang; }
    // The language code whose table holds the texts of `systemLanguage`: "jp" for "Japanese",
    // "us" for any other.
    static std::string LangFor(const std::string& systemLanguage);
    // True when `systemLanguage` has a table of its own ("English", "Japanese"); the others get
    // the English one.
    static bool HasOwnTable(const std::string& systemLanguage);
    // The current language's text for `key`, else the key itself.
    std::string GetText(const std::string& key);

    // The text of `key` in a table's content (lines of key, tab, text; the first line of a key
    // wins; "\n" in the text is a line break), or none when no line holds the key.
    static std::optional<std::string> FindInTable(const std::string& table, const std::string& key);

  protected:
    void Awake() override;

  private:
    std::optional<std::string> LoadTable();

    std::string _lang = kDefaultLang;
    // Each missing table is told once, not at every lookup.
    bool _toldMissingLang = false;
    bool _toldMissingDefault = false;
};

}  // namespace VantorLib
