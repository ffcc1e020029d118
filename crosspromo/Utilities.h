#pragma once
// Names, constants, language tables and URL utilities of the cross promotion.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/device/SystemLanguage.h"

namespace Engine {
class Sprite;
}

namespace Quillfen::CrossPromo {

class Utilities {
public:
    enum class AssetDownloadHandler : int32_t { CrossPromo = 0, DownloadCache = 1 };
    enum class StoreThrough : int32_t { StoreButton = 0, BannerGame = 1 };
    enum class BannerGameClickAction : int32_t { GAME = 0, STORE = 1 };
    enum class LanguageCode : int32_t { EN = 0, ES = 1, FR = 2, IT = 3, PT = 4, DE = 5, RU = 6, ID = 7 };
    enum class Orientation : int32_t { HORIZONTAL = 0, VERTICAL = 1 };
    enum class QuillfenAccounts : int32_t { BRISORA = 0, TORVANE_GAMES = 1, ZENTARO_GAMES = 2 };
    enum class DataSource : int32_t { REMOTE_CONFIG = 0, FILE = 1 };

    static constexpr const char* _DefaultCrossPromoStoreSceneName = "QFN_CrossPromoStore";
    static constexpr const char* _AndroidLinkRoot = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* _iOSLinkRoot = "https://apps.apple.com/app/id";
    static constexpr const char* _RemoteConfigJson = "CrossPromoOffer";
    static constexpr const char* _localJsonName = "CrossPromoOfferJsonDefault";
    static constexpr const char* _crossPromoInfoLoaderName = "QFN_CrossPromoInfoLoader";
    static constexpr const char* _crossPromoBarGameBoxName = "QFN_CrossPromoBarGameBox";
    static constexpr const char* _crossPromoStoreGameBoxName = "QFN_CrossPromoStoreGameBox";
    static constexpr const char* _crossPromoStoreFeaturedName = "QFN_CrossPromoStoreFeatured";
    static constexpr float _featuredImageAspectRatio = 250.f / 512.f;
    static constexpr const char* _DefaultIconName = "QFN_DefaultIcon";
    static constexpr const char* _DefaultFeaturedName = "QFN_DefaultFeatured";
    static constexpr const char* _PP_backSceneKey = "HNWUUU-j554421dknahlsudysuy%7twdgwkbdkwgkgw";
    // Packaged pictures and texts of the cross promotion live in this resource folder.
    static constexpr const char* RESOURCE_FOLDER = "crosspromo";
    // Where the store's home button goes when no other scene is known.
    static constexpr const char* FALLBACK_BACK_SCENE = "01_Menu";

    // The developer pages.
    static constexpr const char* URL_DEVELOPER_ANDROID = "https://play.google.com/store/apps/developer?id=Brisora";
    static constexpr const char* URL_BRISORA_ANDROID = "https://play.google.com/store/apps/developer?id=Brisora+Games";
    static constexpr const char* URL_TORVANE_ANDROID = "https://play.google.com/store/apps/developer?id=Torvane+Games";
    static constexpr const char* URL_ZENTARO_ANDROID = "https://play.google.com/store/apps/developer?id=Zentaro+Games";
    static constexpr const char* URL_BRISORA_IOS = "https://apps.apple.com/developer/brisora/id1000000000";
    static constexpr const char* URL_TORVANE_IOS = "https://apps.apple.com/developer/torvane-games/id1000000001";
    static constexpr const char* URL_ZENTARO_IOS = "https://apps.apple.com/developer/zentaro-games/id1000000002";

    static const char* Name(LanguageCode code);
    // The more-games title per promotion language.
    static const std::map<LanguageCode, std::string>& MoreGamesLocalization();
    // The engine's system language as a promotion language, if it is one of the eight.
    static std::optional<LanguageCode> FromSystemLanguage(Engine::SystemLanguage language);

    static LanguageCode GetSystemLanguage();
    // The code whose name equals the text exactly, else GetSystemLanguage().
    static LanguageCode GetLanguageCodeFromString(std::string_view text);

    // ---- URLs (UrlUtilities.cpp) ----
    // One query pair as written in the URL: the key and, after the first "=", the value.
    struct UrlParam {
        std::string key;
        std::optional<std::string> value;
    };
    using UrlParams = std::vector<UrlParam>;
    // The pairs of the query (between the first "?" and the next "?", "#" or the end), in order.
    static UrlParams GetURLParams(std::string_view url);
    // The URL before its query (and fragment).
    static std::string GetNonParamsURL(std::string_view url);
    // The URL with `parameters` set: pairs already there stay as written, a key given here
    // replaces the value of the same key, new keys follow in their order; only what is added is
    // escaped, and the fragment stays last.
    static std::string AddParamsToURL(std::string_view url, const std::vector<std::pair<std::string, std::string>>& parameters);
    // Query-component escaping: unreserved characters stay, everything else becomes %XX.
    static std::string Escape(std::string_view text);
    // An absolute http or https URL with a host (no spaces, no control characters).
    static bool CheckValidURL(std::string_view url);
    // A page of the Android store in its own scheme ("market://details?id=...").
    static bool IsStoreSchemeURL(std::string_view url);
    // What an outside link may be: a web page or a store page.
    static bool IsOpenableURL(std::string_view url) { return CheckValidURL(url) || IsStoreSchemeURL(url); }
    // An Android package id: letters, digits and underscores in two or more dot-separated
    // parts, each starting with a letter.
    static bool IsPackageId(std::string_view text);
    // A picture URL the cross promotion loads: http, https, or a packaged picture.
    static bool IsPictureURL(std::string_view url);

    static std::string GetStoreURL(QuillfenAccounts account);
    static std::shared_ptr<Engine::Sprite> GetDefaultIcon();
    static std::shared_ptr<Engine::Sprite> GetDefaultFeatured();

    // The subsystem's shared random source, seeded on first use from the run's seed.
    static std::mt19937& rand();
    template <class T> static void Shuffle(std::vector<T>& values) {
        for (size_t n = values.size(); n-- > 1;) {
            size_t k = std::uniform_int_distribution<size_t>(0, n)(rand());
            std::swap(values[n], values[k]);
        }
    }
    static float Sec2Rad(float seconds, float piValueInSeconds);
    template <class C> static std::vector<Engine::Transform*> GetImmediateChildrenWithComponent(Engine::Transform& parent) {
        std::vector<Engine::Transform*> out;
        for (Engine::Transform* child : parent.children())
            if (child->gameObject().GetComponent<C>()) out.push_back(child);
        return out;
    }
};

using LanguageCode = Utilities::LanguageCode;

}  // namespace Quillfen::CrossPromo
