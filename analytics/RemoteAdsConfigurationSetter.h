#pragma once
// Reads the remote "AdSettings" (a JSON object with the field names of AdsConfiguration) and
// hands the record, negatives cleaned, to the ads manager. An unreadable value gives the
// default record.
#include "ads/AdsConfiguration.h"
#include "analytics/RemoteSettingReader.h"

namespace Quillfen {

class RemoteAdsConfigurationSetter : public RemoteSettingReader {
public:
    static constexpr const char* REMOTE_CONFIG_JSON_NAME = "AdSettings";

    // The record a remote text gives: read, or the default with the error line; cleaned, with
    // one warning per negative value replaced.
    static AdsConfiguration FromRemoteText(const std::string& text);

protected:
    void Apply() override;
};

}  // namespace Quillfen
