/*
 * Fills the rule record from JSON and replaces negative values; reading does not call
 * RemoveNegatives.
 */
#include "ads/collapsible/CollapsibleBannerConfiguration.h"

#include "platform/json/JsonReader.h"

namespace Quillfen {

// Zero is kept: with Frequency 0 the manager's countdown starts at -1, so each allowed new game is
// due.
void CollapsibleBannerConfiguration::RemoveNegatives() {
    for (int* v : {&Enabled, &StartingGame, &Frequency})
        if (*v < 0) *v = 1;
    if (MaxSecondsInGame < 0) MaxSecondsInGame = 30;
}

void ReadJson(Engine::Json::ObjectReader& r, CollapsibleBannerConfiguration& c) {
    r.Field("Enabled", c.Enabled);
    r.Field("StartingGame", c.StartingGame);
    r.Field("Frequency", c.Frequency);
    r.Field("MaxSecondsInGame", c.MaxSecondsInGame);
}

}  // namespace Quillfen
