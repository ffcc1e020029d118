#pragma once
// Reads the remote "CollapsibleSettings" (a JSON object with the field names of
// CollapsibleBannerConfiguration) and gives the rules, negatives cleaned, to the collapsible-
// banner manager. An unreadable value gives the default rules.
#include "ads/collapsible/CollapsibleBannerConfiguration.h"
#include "analytics/RemoteSettingReader.h"

namespace Quillfen {

class RemoteCollapsableBannerConfigurationSetter : public RemoteSettingReader {
public:
    static constexpr const char* REMOTE_CONFIG_JSON_NAME = "CollapsibleSettings";

    // The rules a remote text gives: read, or the default with the warning line; cleaned, with
    // one warning per negative value replaced.
    static CollapsibleBannerConfiguration FromRemoteText(const std::string& text);

protected:
    void Apply() override;
};

}  // namespace Quillfen
