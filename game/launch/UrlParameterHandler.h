#pragma once
// Applies the launch URL's "optout" parameter to the stored consent answer: "optout=1" stores
// not approved, any other value approved, and either settles the question. Runs once at launch
// and again on each resume, but only for a text other than the one it last applied in this run,
// so a resume never undoes the consent toggle with the same old URL.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace Zu::Kesh {

class UrlParameterHandler : public Engine::Component {
  public:
    static constexpr const char* OptoutKey = "optout";

    // Reads the parameter text and applies it (see above). A failing native call is passed on.
    void CheckUrlParameter();

    // The value of the last "optout" pair in `text`, if any: pieces split at "&", then at "=";
    // only pieces of exactly two parts count, used as they stand.
    static std::optional<std::string> FindOptout(const std::string& text);
    // `text` with control characters written as \xNN, for a log line.
    static std::string Escape(const std::string& text);

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

  private:
    std::optional<std::string> lastApplied_;
};

}  // namespace Zu::Kesh
