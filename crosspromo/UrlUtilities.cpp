// The URL utilities of the cross promotion. They touch no engine state, so the fuzz target
// builds them alone.
#include <algorithm>
#include <cctype>

#include "crosspromo/Utilities.h"

namespace Quillfen::CrossPromo {

namespace {

// The pieces are views into the string given to Split, so they must not outlive it. The flags tell
// an empty part from an absent one: "a#" has a fragment, "a" has none.
struct Parts {
    std::string_view base, query, fragment;  // without the "?" and "#"
    bool hasQuery = false, hasFragment = false;
};

// base?query#fragment; the query ends at a second "?" (what follows it is dropped, as the query
// of the first "?" is what the link means).
Parts Split(std::string_view url) {
    Parts p;
    // The fragment is cut first, since a "?" after the "#" belongs to it and starts no query.
    // "a?x=1?y=2#z" splits into base "a", query "x=1" and fragment "z".
    size_t hash = url.find('#');
    if (hash != std::string_view::npos) {
        p.fragment = url.substr(hash + 1);
        p.hasFragment = true;
        url = url.substr(0, hash);
    }
    size_t q = url.find('?');
    if (q == std::string_view::npos) {
        p.base = url;
        return p;
    }
    p.base = url.substr(0, q);
    p.hasQuery = true;
    std::string_view rest = url.substr(q + 1);
    size_t second = rest.find('?');
    p.query = second == std::string_view::npos ? rest : rest.substr(0, second);
    return p;
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool IsHex(unsigned char c) { return std::isxdigit(c) != 0; }

// Characters a URI may hold as written (RFC 3986), with percent signs followed by two digits.
bool UriCharacters(std::string_view s) {
    static constexpr std::string_view ALLOWED = "-._~:/?#[]@!$&'()*+,;=";
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must lie within the text: a final "%4" is refused, "%41" passes.
            if (i + 2 >= s.size() || !IsHex(static_cast<unsigned char>(s[i + 1])) || !IsHex(static_cast<unsigned char>(s[i + 2]))) return false;
            i += 2;
            continue;
        }
        if (!std::isalnum(c) && ALLOWED.find(static_cast<char>(c)) == std::string_view::npos) return false;
    }
    return true;
}

// The prefix must be in lower case, since only s is lowered.
bool StartsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// Keys and values are copied as written, without decoding. "a=1&&b&c=" gives a with "1", b with no
// value and c with an empty one; the empty piece between the two "&" is skipped.
Utilities::UrlParams Utilities::GetURLParams(std::string_view url) {
    UrlParams out;
    Parts p = Split(url);
    if (!p.hasQuery) return out;
    std::string_view q = p.query;
    for (;;) {
        size_t amp = q.find('&');
        std::string_view piece = q.substr(0, amp);
        if (!piece.empty()) {
            // Only the first "=" splits, so "k=1=2" has the value "1=2".
            size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                out.push_back({std::string(piece), std::nullopt});
            else
                out.push_back({std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1))});
        }
        if (amp == std::string_view::npos) break;
        q = q.substr(amp + 1);
    }
    return out;
}

// The fragment goes even without a query: "a#z" gives "a".
std::string Utilities::GetNonParamsURL(std::string_view url) { return std::string(Split(url).base); }

// Works byte by byte, so a two-byte UTF-8 letter becomes two escapes. "%" is escaped as well, so
// text must come in unescaped: "%20" would turn into "%2520".
std::string Utilities::Escape(std::string_view text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // For "/", 0x2F, the halves are 2 and 15, giving "%2F". The byte is unsigned, so the
            // index stays within 0 to 15.
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// Splits the query into pieces, edits that list and joins it again. Setting k to "x y" on
// "a?k=1&b&k=2#f" rewrites the first k, drops the second and returns "a?k=x%20y&b#f".
std::string Utilities::AddParamsToURL(std::string_view url, const std::vector<std::pair<std::string, std::string>>& parameters) {
    Parts p = Split(url);
    // Pairs already there are kept as written; a key set here takes the place of its first
    // appearance, and later repeats of that key go (one value per key).
    struct Piece {
        std::string key, text;
    };
    std::vector<Piece> pieces;
    for (const UrlParam& param : GetURLParams(url))
        pieces.push_back({param.key, param.value ? param.key + "=" + *param.value : param.key});
    for (const auto& parameter : parameters) {
        const std::string& key = parameter.first;
        const std::string escapedKey = Escape(key);
        const std::string text = escapedKey + "=" + Escape(parameter.second);
        // Existing keys are held as written, so both spellings of the new key are tried, such as
        // "a b" and "a%20b".
        auto first = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& x) { return x.key == escapedKey || x.key == key; });
        if (first == pieces.end()) {
            // Later parameters search this piece too, so a key given twice ends up with its last
            // value.
            pieces.push_back({escapedKey, text});
            continue;
        }
        first->text = text;
        first->key = escapedKey;
        auto index = static_cast<size_t>(first - pieces.begin());
        // Starts one past the replaced piece, which matches the key itself and would otherwise be
        // erased.
        pieces.erase(std::remove_if(pieces.begin() + static_cast<std::ptrdiff_t>(index) + 1, pieces.end(),
                                    [&](const Piece& x) { return x.key == escapedKey || x.key == key; }),
                     pieces.end());
    }
    std::string out(p.base);
    // Without pieces no "?" is written: "a?" with no parameters comes back as "a".
    for (size_t i = 0; i < pieces.size(); ++i) {
        out += i == 0 ? '?' : '&';
        out += pieces[i].text;
    }
    if (p.hasFragment) {
        out += '#';
        out += p.fragment;
    }
    return out;
}

bool Utilities::CheckValidURL(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (!UriCharacters(url)) return false;
    std::string_view rest = url.substr(schemeLength);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A host is needed; a user name before it ("good.example@elsewhere") is refused: it only
    // serves to disguise where a link goes.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    // The authority is known not to be empty here, so front() has a character to read. A bracketed
    // IPv6 address contains colons of its own, so it skips the port split.
    if (host.front() != '[') {
        size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            std::string_view port = host.substr(colon + 1);
            // all_of holds for an empty range, so "host:" with no digits passes.
            if (!std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) return false;
            host = host.substr(0, colon);
        }
    }
    // An authority such as ":80" leaves no host and is refused here.
    return !host.empty();
}

bool Utilities::IsStoreSchemeURL(std::string_view url) {
    if (!StartsNoCase(url, "market://")) return false;
    std::string_view rest = url.substr(9);
    return !rest.empty() && UriCharacters(url) && rest.front() != '/';
}

// Walks the text from dot to dot. "com.example.app" has three parts and passes; "app" has one and
// fails, as does "com..app" with its empty part.
bool Utilities::IsPackageId(std::string_view text) {
    if (text.empty() || text.size() > 255) return false;
    int parts = 0;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        // After a trailing dot start equals the size, which substr allows; the empty part then
        // fails.
        start = dot + 1;
    }
    return parts >= 2;
}

bool Utilities::IsPictureURL(std::string_view url) {
    if (StartsNoCase(url, "resource://")) {
        std::string_view path = url.substr(11);
        // Any ".." refuses the path, even inside a name such as "a..b".
        return !path.empty() && UriCharacters(path) && path.find("..") == std::string_view::npos;
    }
    return CheckValidURL(url);
}

}  // namespace Quillfen::CrossPromo
