/*
 * Turns the remote text into collapsible-banner rules and gives them to CollapsibleBannerManager.
 * FromRemoteText does the parsing, fallback and cleaning without needing a component, while Apply
 * fetches the text and delivers the result once the base class finds Firebase ready.
 */
#include "analytics/RemoteCollapsableBannerConfigurationSetter.h"

#include "ads/collapsible/CollapsibleBannerManager.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace Quillfen {

CollapsibleBannerConfiguration RemoteCollapsableBannerConfigurationSetter::FromRemoteText(const std::string& text) {
    const std::string key = REMOTE_CONFIG_JSON_NAME;
    // Begins the warnings about single members, both those of the wrong type and those replaced by
    // the cleaning.
    const std::string subject = "[RemoteCollapsableBannerConfigurationSetter] remote value '" + key + "'";
    CollapsibleBannerConfiguration config;
    std::string why;
    if (!ReadRemoteObject(text, subject, config, why)) {
        Log::Warning("CollapsibleBannerManager: Error retrieving json from RemoteConfig with key '" + key + "': " + why);
        config = CollapsibleBannerConfiguration{};
    }
    // The uncleaned copy supplies the old number in each warning: if a Frequency of -5 became 0,
    // both values would be named.
    const CollapsibleBannerConfiguration read = config;
    config.RemoveNegatives();
    // Each row must point to an int member, Enabled included; an unlisted field would change
    // silently.
    WarnCleaned(subject, read, config,
                {{"Enabled", &CollapsibleBannerConfiguration::Enabled},
                 {"StartingGame", &CollapsibleBannerConfiguration::StartingGame},
                 {"Frequency", &CollapsibleBannerConfiguration::Frequency},
                 {"MaxSecondsInGame", &CollapsibleBannerConfiguration::MaxSecondsInGame}});
    return config;
}

void RemoteCollapsableBannerConfigurationSetter::Apply() {
    CollapsibleBannerConfiguration config = FromRemoteText(RemoteValue(REMOTE_CONFIG_JSON_NAME));
    if (CollapsibleBannerManager* manager = CollapsibleBannerManager::Instance.Get()) manager->SetCollapsibleBannerCofiguration(config);
    else Log::Warning("[RemoteCollapsableBannerConfigurationSetter] no CollapsibleBannerManager: the collapsible-banner rules are not used");
}

}  // namespace Quillfen
