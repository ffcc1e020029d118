#pragma once
// The build settings of the parental area, in one place: the addresses the panel opens and the
// rest the gate takes after wrong answers. The scene fills them; the "managers" section of a
// settings file may override them, under "ParentalPanel" and "AgeVerification":
//   {"managers": {"ParentalPanel": {"URL_BRISORA": "https://...", "RRSS_URL": ["...", "...", "...", "..."]},
//                 "AgeVerification": {"restAfterWrongAnswers": false}}}
#include <array>
#include <string>

namespace Engine::Json {
class ObjectReader;
}

namespace Quillfen {

// The maker's pages. The store pages take the app's own identifier where "{id}" stands.
struct ParentalLinks {
    std::string URL_MORE_Android = "https://play.google.com/store/apps/developer?id=Brisora";
    std::string URL_MORE_IOS = "https://apps.apple.com/developer/brisora/id1000000000";
    std::string URL_BRISORA = "https://www.brisora.example";
    std::string URL_PRIVACY = "https://www.brisora.example/privacy";
    // Instagram, TikTok, Facebook and Twitter, in the order of ParentalPanel::SocialMediaNetwork.
    std::array<std::string, 4> RRSS_URL{"https://www.instagram.com/brisoragames", "https://www.tiktok.com/@brisoragames",
                                        "https://www.facebook.com/brisoragames", "https://twitter.com/brisoragames"};
    // The app's page on the store, where rating falls back to when no review flow is set.
    std::string URL_STORE_APP = "https://play.google.com/store/apps/details?id={id}";
};

// A child tapping digits at random passes a year check about once in a hundred tries: after a
// few wrong answers in a row the keypad rests, each rest twice as long as the one before.
struct GateRestSettings {
    bool restAfterWrongAnswers = true;
    int wrongAnswersBeforeRest = 3;
    float firstRestSeconds = 5;
    float longestRestSeconds = 300;
};

// Members are the field names; an address that is not a web or store link keeps the default.
void ReadJson(Engine::Json::ObjectReader& r, ParentalLinks& links);
void ReadJson(Engine::Json::ObjectReader& r, GateRestSettings& rest);

// The store page of the app with this identifier.
std::string StorePageFor(const ParentalLinks& links, const std::string& identifier);

}  // namespace Quillfen
