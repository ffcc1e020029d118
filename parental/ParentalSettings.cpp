/*
 * Reads settings-file values onto structs that already hold some, and builds store addresses from
 * a template. An address replaces the one already held only after it passes the openable check,
 * while the gate's rest settings go straight from the reader into their fields with no range check
 * here.
 */
#include "parental/ParentalSettings.h"

#include "platform/device/Application.h"
#include "platform/json/JsonReader.h"

namespace Quillfen {

namespace {

// An address member: kept as it was (with a warning) unless it is a web or store page.
void Address(Engine::Json::ObjectReader& r, const char* key, std::string& out) {
    // Field reads into a copy, so a rejected address never reaches out.
    std::string url = out;
    if (!r.Field(key, url)) return;
    if (Engine::Application::IsOpenableUrl(url))
        out = url;
    else
        r.Warn(key, "is not a web or store address");
}

}  // namespace

void ReadJson(Engine::Json::ObjectReader& r, ParentalLinks& links) {
    Address(r, "URL_MORE_Android", links.URL_MORE_Android);
    Address(r, "URL_MORE_IOS", links.URL_MORE_IOS);
    Address(r, "URL_BRISORA", links.URL_BRISORA);
    Address(r, "URL_PRIVACY", links.URL_PRIVACY);
    Address(r, "URL_STORE_APP", links.URL_STORE_APP);
    // The four social addresses are checked one by one: if only the second is bad, the other three
    // are still replaced and the warning names RRSS_URL[1].
    std::array<std::string, 4> social = links.RRSS_URL;
    if (r.Field("RRSS_URL", social)) {
        for (size_t i = 0; i < social.size(); ++i) {
            if (Engine::Application::IsOpenableUrl(social[i]))
                links.RRSS_URL[i] = social[i];
            else
                r.Warn("RRSS_URL[" + std::to_string(i) + "]", "is not a web or store address");
        }
    }
    r.WarnUnknownMembers();
}

void ReadJson(Engine::Json::ObjectReader& r, GateRestSettings& rest) {
    r.Field("restAfterWrongAnswers", rest.restAfterWrongAnswers);
    r.Field("wrongAnswersBeforeRest", rest.wrongAnswersBeforeRest);
    r.Field("firstRestSeconds", rest.firstRestSeconds);
    r.Field("longestRestSeconds", rest.longestRestSeconds);
    r.WarnUnknownMembers();
}

std::string StorePageFor(const ParentalLinks& links, const std::string& identifier) {
    std::string url = links.URL_STORE_APP;
    // Only the first "{id}" is replaced; an address without one comes back unchanged.
    if (auto at = url.find("{id}"); at != std::string::npos) url.replace(at, 4, identifier);
    return url;
}

}  // namespace Quillfen
