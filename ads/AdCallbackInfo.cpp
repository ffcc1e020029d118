/*
 * Formats an ad callback record as labelled text, which the manager's paid-event log line embeds.
 */
#include "ads/AdCallbackInfo.h"

namespace Quillfen {

std::string AdCallbackInfo::Display() const {
    std::string out = "\t\n" + ToString(type) + "\t\nAd Unit ID: " + (adUnitId ? *adUnitId : std::string("null"));
    if (error) out += "\t\nError: " + *error;
    return out;
}

}  // namespace Quillfen
