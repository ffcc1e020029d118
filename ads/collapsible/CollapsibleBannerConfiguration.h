#pragma once
// The rules of collapsible banners: from which new game they begin, how often they come, and
// how long one may stay on screen. Field names are the keys of its remote JSON form.
namespace Engine::Json {
class ObjectReader;
}

namespace Quillfen {

struct CollapsibleBannerConfiguration {
    int Enabled = 1;           // 1: the rules decide; any other value leaves the choice to the caller
    int StartingGame = 2;      // new games after which collapsible banners begin
    int Frequency = 2;         // then one on every n-th new game
    int MaxSecondsInGame = 30;  // longest visible time of one collapsible banner

    // A negative Enabled, StartingGame or Frequency becomes 1, a negative MaxSecondsInGame 30.
    void RemoveNegatives();
};

// The record from JSON by field name; a missing or unreadable member keeps its value.
void ReadJson(Engine::Json::ObjectReader& r, CollapsibleBannerConfiguration& c);

}  // namespace Quillfen
