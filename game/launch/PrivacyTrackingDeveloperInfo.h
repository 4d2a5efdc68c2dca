#pragma once
// The developer information asset: name, domain (the tracking endpoint's host) and policy
// links, and the texts of the consent dialog built from them.
#include <string>

#include "engine/scene/Resources.h"

namespace Zu::Kesh {

class PrivacyTrackingDeveloperInfo : public Engine::Asset {
  public:
    static constexpr const char* NameSpecifier = "%D_NAME%";
    static constexpr const char* PrivacyPolicyUrlSpecifier = "%P_LINK%";
    static constexpr const char* TermsOfServiceUrlSpecifier = "%T_LINK%";
    static constexpr const char* DeveloperLinksFormat =
        "<line-height=110%><b>%D_NAME%</b><size=80%>\n<link=%T_LINK%><#0000FF><u>Terms of "
        "Service</u></link>\n<link=%P_LINK%><#0000FF><u>Privacy Policy</u></link><#000>";

    const std::string& Name() const { return _name; }
    const std::string& Domain() const { return _domain; }
    const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
    const std::string& TermsOfServiceUrl() const { return _termsOfServiceUrl; }

    // "<root>/apps/tracking/?nocache=<0..999>", the root from the launch settings ("https://"
    // and the domain unless a run points elsewhere), the number the millisecond part of the
    // current local time, which keeps caches from answering.
    std::string TrackingUrl() const;
    // TrackingUrl() followed by "&debug_area=FR".
    std::string DebugTrackingUrl() const;
    // `format` with every "%D_NAME%", then "%P_LINK%", then "%T_LINK%" replaced.
    std::string ApplyDeveloperInfoToDialogFormatText(const std::string& format) const;
    // The same replacements applied to DeveloperLinksFormat.
    std::string GetDeveloperLinksText() const;

    void BindFields(Engine::FieldReader& r) override;

  private:
    std::string _name;
    std::string _domain;
    std::string _privacyPolicyUrl;
    std::string _termsOfServiceUrl;
};

}  // namespace Zu::Kesh
