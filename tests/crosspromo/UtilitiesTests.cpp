/*
 * These tests pin down the promotion's helper functions without any scene: reading, extending and
 * judging addresses, checking package ids, choosing the promotion language, shuffling, and picking
 * a store page by account. Most are tables of input and expected result, with the input printed on
 * failure. The address tests matter together, since the tracking parameters are added to links
 * that come from remote data and must neither damage what is there nor let an unwanted scheme
 * through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crosspromo/Utilities.h"
#include "platform/device/Application.h"

using Quillfen::CrossPromo::LanguageCode;
using Quillfen::CrossPromo::Utilities;

namespace {
// Writes the pairs as one string so that a table row can hold them. A key without an equals sign
// has no value and prints as [flag], while an empty value prints as [a=], so the two stay
// distinct.
std::string Params(const std::string& url) {
    std::string out;
    for (const auto& p : Utilities::GetURLParams(url)) out += "[" + p.key + (p.value ? "=" + *p.value : "") + "]";
    return out;
}
}  // namespace

TEST(CrossPromoUrls, QueryPairsAreReadUpToTheFragmentAndValuesKeepTheirEqualsSigns) {
    // Order is part of the result, and an empty pair, as between two ampersands, is left out.
    const std::pair<const char*, const char*> cases[] = {
        {"https://a.example/p", ""},
        {"https://a.example/p?", ""},
        {"https://a.example/p?a=1&b=2", "[a=1][b=2]"},
        {"https://a.example/p?flag&a=", "[flag][a=]"},
        {"https://a.example/p?ref=x=y=z", "[ref=x=y=z]"},   // the whole value after the first "="
        {"https://a.example/p?a=1?b=2", "[a=1]"},            // a second "?" ends the query
        {"https://a.example/p?a=1#frag?x=2", "[a=1]"},       // the fragment is not part of it
        {"https://a.example/p?a=1&&b=2", "[a=1][b=2]"},
    };
    for (auto [url, expected] : cases) EXPECT_EQ(Params(url), expected) << url;
    // The bare address loses both the query and the fragment, also when there is a fragment but no
    // query.
    EXPECT_EQ(Utilities::GetNonParamsURL("https://a.example/p?a=1#f"), "https://a.example/p");
    EXPECT_EQ(Utilities::GetNonParamsURL("https://a.example/p#f"), "https://a.example/p");
}

TEST(CrossPromoUrls, AddingParametersKeepsWhatIsThereAndEscapesOnlyWhatItAdds) {
    struct Case {
        // The additions are a vector of pairs and not a map, because new keys are appended in the
        // order given.
        const char* url;
        std::vector<std::pair<std::string, std::string>> add;
        const char* expected;
    };
    // In the escaping row the space becomes %20, the ampersand %26, the equals sign %3D and the
    // slash %2F. The accented letter is two bytes in UTF-8, C3 and A9, and each byte is escaped on
    // its own.
    const Case cases[] = {
        // A key already there keeps its place; new keys follow.
        {"https://s.example/x?a=1&pcn=old", {{"pcn", "CP_BNR.balloons"}}, "https://s.example/x?a=1&pcn=CP_BNR.balloons"},
        {"https://s.example/x?a=1", {{"pcn", "CP_STR.balloons"}, {"pscn", "StoreButton"}}, "https://s.example/x?a=1&pcn=CP_STR.balloons&pscn=StoreButton"},
        // Existing pairs stay as written, escapes and equals signs included.
        {"https://s.example/x?ref=utm%3Dcp&sig=ab==", {{"pcn", "g"}}, "https://s.example/x?ref=utm%3Dcp&sig=ab==&pcn=g"},
        // Only the added text is escaped (RFC 3986 unreserved stay).
        {"https://s.example/x", {{"pscn", "a b&c=d/é"}}, "https://s.example/x?pscn=a%20b%26c%3Dd%2F%C3%A9"},
        {"https://s.example/x", {{"k", "A-Z_a.z~0"}}, "https://s.example/x?k=A-Z_a.z~0"},
        // The fragment stays last.
        {"https://s.example/x?a=1#top", {{"pcn", "g"}}, "https://s.example/x?a=1&pcn=g#top"},
        {"https://s.example/x#top", {{"pcn", "g"}}, "https://s.example/x?pcn=g#top"},
        // A key that repeats: the first place takes the value, later repeats go.
        {"https://s.example/x?pcn=1&b=2&pcn=3", {{"pcn", "g"}}, "https://s.example/x?pcn=g&b=2"},
    };
    // The whole address is compared as text, so a changed order, a doubled separator or an escape
    // applied twice would show.
    for (const auto& c : cases) EXPECT_EQ(Utilities::AddParamsToURL(c.url, c.add), c.expected) << c.url;
}

TEST(CrossPromoUrls, OnlyAbsoluteWebAddressesWithAHostAreValid) {
    // Scheme and host are compared without regard to case. Among the refused are blanks and
    // control characters, a name before an @ that hides the real host, a port that is not a
    // number, and a percent sign without two hex digits.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example/store/apps/details?id=com.a.b", true},
        {"http://a.example", true},
        {"HTTPS://A.EXAMPLE/x", true},
        {"https://a.example:8080/x", true},
        {"ftp://a.example/x", false},
        {"/store/apps/details?id=x", false},
        {"details?id=x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/\x01", false},
        {"https://good.example@evil.example/", false},
        {"https://a.example:80x/", false},
        {"https://a.example/%zz", false},
        {"", false},
    };
    for (auto [url, valid] : cases) EXPECT_EQ(Utilities::CheckValidURL(url), valid) << url;
    // A market link passes as openable only with something after the scheme, and an intent link
    // does not pass at all.
    EXPECT_TRUE(Utilities::IsOpenableURL("market://details?id=com.a.b"));
    EXPECT_FALSE(Utilities::IsOpenableURL("market://"));
    EXPECT_FALSE(Utilities::IsOpenableURL("intent://x#Intent;end"));
    EXPECT_TRUE(Utilities::IsPictureURL("resource://crosspromo/games/x"));
    // Packaged pictures are named by path, so a path that climbs out with two dots is refused.
    EXPECT_FALSE(Utilities::IsPictureURL("resource://../secret"));
    EXPECT_FALSE(Utilities::IsPictureURL("data:image/png;base64,AAAA"));
}

TEST(CrossPromoUrls, PackageIdsAreDottedNamesOfLettersDigitsAndUnderscores) {
    // At least two parts are needed, and capitals and underscores are allowed.
    for (const char* ok : {"com.brisora.pianopets", "a.b", "com.Brisora_Games.x2"}) EXPECT_TRUE(Utilities::IsPackageId(ok)) << ok;
    // Empty parts, a part that starts with a digit, and characters with a meaning in a path or
    // query are refused. An id like com.x&y=1 would otherwise add a parameter of its own to a
    // store address.
    for (const char* bad : {"", "single", "com..x", ".com.x", "com.x.", "com/x.y", "../../etc", "com.1x", "com.x&y=1", "com.x y", "com.x?z"})
        EXPECT_FALSE(Utilities::IsPackageId(bad)) << bad;
}

TEST(CrossPromoLanguages, ThePromotionLanguageFollowsTheSystemLanguageByName) {
    using Engine::SystemLanguage;
    // Languages without a promotion text of their own, here Chinese and Dutch, fall back to
    // English.
    const std::pair<SystemLanguage, LanguageCode> cases[] = {
        {SystemLanguage::Portuguese, LanguageCode::PT}, {SystemLanguage::Chinese, LanguageCode::EN}, {SystemLanguage::Indonesian, LanguageCode::ID},
        {SystemLanguage::German, LanguageCode::DE},     {SystemLanguage::Dutch, LanguageCode::EN},
    };
    for (auto [system, code] : cases) {
        // This setting is global to the process, which is why the test resets the application at
        // its end.
        Engine::Application::Settings().systemLanguage = system;
        EXPECT_EQ(Utilities::GetSystemLanguage(), code) << Engine::ToString(system);
    }
    // French makes the fallback visible: an unknown code gives the system language, and with an
    // English system that could not be told from a fixed default.
    Engine::Application::Settings().systemLanguage = SystemLanguage::French;
    EXPECT_EQ(Utilities::GetLanguageCodeFromString("RU"), LanguageCode::RU);
    EXPECT_EQ(Utilities::GetLanguageCodeFromString("ru"), LanguageCode::FR);  // exact names only
    EXPECT_EQ(Utilities::MoreGamesLocalization().at(LanguageCode::DE), "Mehr Spiele");
    Engine::Application::Reset();
}

TEST(CrossPromoUtilities, ShuffleKeepsEveryElementAndStoreUrlsFollowTheAccount) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Utilities::Shuffle(v);
    // The shuffled order is random and is not checked. Sorting a copy shows that no element was
    // lost or doubled.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // One second out of two comes out as half of pi.
    EXPECT_NEAR(Utilities::Sec2Rad(1, 2), 3.14159265f / 2, 1e-5f);
    EXPECT_EQ(Utilities::GetStoreURL(Utilities::QuillfenAccounts::TORVANE_GAMES), Utilities::URL_TORVANE_ANDROID);
    EXPECT_EQ(Utilities::GetStoreURL(Utilities::QuillfenAccounts::BRISORA), Utilities::URL_DEVELOPER_ANDROID);
    // 42 is no listed account, and such a value gets the developer page rather than an empty
    // address.
    EXPECT_EQ(Utilities::GetStoreURL(static_cast<Utilities::QuillfenAccounts>(42)), Utilities::URL_DEVELOPER_ANDROID);
}
