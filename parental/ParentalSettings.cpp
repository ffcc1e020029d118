#include "parental/ParentalSettings.h"

namespace Quillfen {

std::string StorePageFor(const ParentalLinks& links, const std::string& identifier) {
    std::string url = links.URL_STORE_APP;
    if (auto at = url.find("{id}"); at != std::string::npos) url.replace(at, 4, identifier);
    return url;
}

}  // namespace Quillfen
