// Fuzzing the cross promotion's readers of outside text: the catalogue document
// ("CrossPromoOffer") with its reordering, names, colours and tracking links, the URL utilities,
// and the header reader of downloaded pictures. Any input must read without a crash, a hang, a
// sanitizer report or an unbounded allocation, and:
//   - every game kept has a package id and only picture URLs the promotion may load;
//   - every link built for a game is a web or store page;
//   - a parameter added to a URL is there once, escaped, and the URL's fragment stays last;
//   - escaping leaves only unreserved characters and percent escapes.
// The first byte chooses what the rest of the input is.
//
// Links: engine_core, engine_render, engine_net, and of the libraries above them only
// crosspromo/UrlUtilities.cpp, crosspromo/CatalogueRecords.cpp and crosspromo/Utilities.cpp.
// Seeds: fuzz/corpus/CrossPromo/.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crosspromo/CatalogueRecords.h"
#include "crosspromo/Utilities.h"
#include "platform/core/Log.h"
#include "platform/net/ImageFormat.h"

using namespace Quillfen::CrossPromo;

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

bool OnlyEscapedOrUnreserved(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') continue;
        if (c != '%' || i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) || !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

void Catalogue(const std::string& text) {
    auto read = ReadCatalogue(text, "[Fuzz] catalogue");
    if (!read) return;
    Check(read->info.GameInfoList.size() <= MAX_GAMES);
    Reordered order = Reorder(read->info.GameInfoList);
    Check(order.barGames >= 0 && static_cast<size_t>(order.barGames) <= order.games.size());
    if (order.featured)
        for (int32_t i : *order.featured) Check(i >= 0 && static_cast<size_t>(i) < order.games.size() && order.games[static_cast<size_t>(i)].hasFeatured());
    for (size_t i = 0; i < order.games.size(); ++i) {
        const RetrievedGameInfo& g = order.games[i];
        Check(Utilities::IsPackageId(g.Android_Bundle));
        for (const auto& url : g.Icon) Check(Utilities::IsPictureURL(url));
        if (g.Featured)
            for (const auto& f : *g.Featured) Check(Utilities::IsPictureURL(f[1]));
        CrossPromoGameInfo info = GetGameInfo(g, static_cast<int32_t>(i), read->info.GameName);
        for (const auto& link : info.m_links) Check(Utilities::CheckValidURL(link));
        LocalisedEntry(g.Titles, LanguageCode::RU);
    }
}

void Url(const std::string& text) {
    // "url\nkey\nvalue": a parameter added to an outside URL.
    size_t a = text.find('\n');
    size_t b = a == std::string::npos ? std::string::npos : text.find('\n', a + 1);
    std::string url = text.substr(0, a);
    std::string key = a == std::string::npos ? "pcn" : text.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    std::string value = b == std::string::npos ? "CP_BNR.x" : text.substr(b + 1);
    Utilities::GetURLParams(url);
    Utilities::GetNonParamsURL(url);
    Utilities::IsPackageId(url);
    Utilities::IsPictureURL(url);
    Utilities::IsStoreSchemeURL(url);
    ParseHtmlColor(url);
    const std::string escapedKey = Utilities::Escape(key), escapedValue = Utilities::Escape(value);
    Check(OnlyEscapedOrUnreserved(escapedKey) && OnlyEscapedOrUnreserved(escapedValue));
    std::string added = Utilities::AddParamsToURL(url, {{key, value}});
    int found = 0;
    for (const auto& p : Utilities::GetURLParams(added))
        if (p.key == escapedKey) {
            ++found;
            Check(p.value && *p.value == escapedValue);
        }
    Check(found == 1);
    if (size_t hash = url.find('#'); hash != std::string::npos) Check(added.size() >= url.size() - hash && added.compare(added.size() - (url.size() - hash), std::string::npos, url, hash) == 0);
    // What was a web page stays one with the parameter added.
    if (Utilities::CheckValidURL(url)) Check(Utilities::CheckValidURL(added));
    if (Utilities::CheckValidURL(url))
        for (unsigned char c : url) Check(c > 0x20 && c != 0x7f);
}

void Picture(const std::string& bytes) {
    if (auto header = Engine::Net::ReadImageHeader(bytes)) Engine::Net::CheckImageBounds(*header, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetEcho(false);  // the lines are still made, only not printed
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: Catalogue(text); break;
        case 1: Url(text); break;
        default: Picture(text); break;
    }
    return 0;
}
