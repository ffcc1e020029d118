/*
 * Writes an analytics record as JSON by appending to the caller's buffer, without building a
 * document tree first. Append lays out the fixed keys and resolves repeated parameter names, then
 * passes texts to AppendString and floating-point numbers to AppendDouble. AppendString checks
 * UTF-8 byte by byte with the ranges from SequenceLength, so the output is valid UTF-8 whatever
 * bytes come in. Nothing here clears the buffer, so several records can be gathered in it.
 */
#include "platform/sdk/common/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Engine::Sdk::RecordJson {

namespace {
constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";

// Bytes a sequence starting with `lead` takes, and the range its second byte must fall in;
// 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    // C0 and C1 are left out: they could only start an overlong form of an ASCII character.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    // After E0, a second byte below A0 would spell a value that fits in two bytes, which UTF-8
    // forbids. F0 has the same kind of limit at 90.
    if (lead == 0xE0) { low = 0xA0; return 3; }
    if (lead >= 0xE1 && lead <= 0xEC) return 3;
    // ED followed by A0 or more would encode a UTF-16 surrogate, which is not a character.
    if (lead == 0xED) { high = 0x9F; return 3; }
    if (lead >= 0xEE && lead <= 0xEF) return 3;
    if (lead == 0xF0) { low = 0x90; return 4; }
    if (lead >= 0xF1 && lead <= 0xF3) return 4;
    // F4 followed by 90 or more would go past U+10FFFF, the end of Unicode.
    if (lead == 0xF4) { high = 0x8F; return 4; }
    return 0;
}
}  // namespace

void AppendString(std::string& out, std::string_view s) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        // Plain printable ASCII goes over in runs.
        size_t run = i;
        while (run < s.size()) {
            const unsigned char b = static_cast<unsigned char>(s[run]);
            if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
            ++run;
        }
        if (run > i) {
            out.append(s.data() + i, run - i);
            i = run;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char esc[8];
                        std::snprintf(esc, sizeof esc, "\\u%04x", c);
                        out += esc;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        unsigned char low, high;
        const int length = SequenceLength(c, low, high);
        if (length == 0) {  // not a lead byte: replaced, and passed
            out += REPLACEMENT;
            ++i;
            continue;
        }
        // The sequence ends at the first byte that cannot continue it; that byte is read again.
        int good = 1;
        while (good < length && i + static_cast<size_t>(good) < s.size()) {
            const unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(good)]);
            // Only the second byte has a range that depends on the lead; later ones take the full
            // 80 to BF.
            const unsigned char lo = good == 1 ? low : 0x80, hi = good == 1 ? high : 0xBF;
            if (next < lo || next > hi) break;
            ++good;
        }
        if (good == length) {
            out.append(s.data() + i, static_cast<size_t>(length));
        } else {
            out += REPLACEMENT;
        }
        // Moves past the accepted bytes only. For E2 82 41, good stops at 2, one replacement is
        // written, and 41 is read next as a plain 'A'.
        i += static_cast<size_t>(good);
    }
    out += '"';
}

// The JSON library's own digit generation (the routine its serialiser calls), so numbers
// read as they always did in these files.
void AppendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, v);
    // The library routine writes no terminating zero, so the length comes from the end pointer.
    out.append(digits, static_cast<size_t>(end - digits));
}

void Append(std::string& out, double time, std::string_view service, std::string_view name, const std::vector<RecordField>& params) {
    out += "{\"time\":";
    // A time of 1.2345678 is written as 1.234568. A NaN or infinite time stays so through the
    // rounding and comes out as null.
    AppendDouble(out, std::round(time * 1e6) / 1e6);  // microseconds are plenty for a log
    out += ",\"service\":";
    AppendString(out, service);
    out += ",\"name\":";
    AppendString(out, name);
    out += ",\"params\":{";
    bool first = true;
    for (size_t i = 0; i < params.size(); ++i) {
        // A name given twice: the first place, the last value.
        bool seen = false;
        // Quadratic in the number of parameters, but needs no allocation. The fields a=1, b=2, a=3
        // give {"a":3,"b":2}: index 0 finds its last value at index 2, and index 2 is then skipped
        // as seen.
        for (size_t j = 0; j < i && !seen; ++j) seen = params[j].name == params[i].name;
        if (seen) continue;
        size_t last = i;
        for (size_t j = i + 1; j < params.size(); ++j)
            if (params[j].name == params[i].name) last = j;
        // The comma hangs on what was written, not on i, because skipped duplicates write nothing.
        if (!first) out += ',';
        first = false;
        AppendString(out, params[i].name);
        out += ':';
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    AppendString(out, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    AppendDouble(out, v);
                } else if constexpr (std::is_same_v<V, bool>) {
                    out += v ? "true" : "false";
                } else {
                    char buf[24];
                    // The longest 64-bit integer takes 20 characters with its sign, so 24 are
                    // enough.
                    auto r = std::to_chars(buf, buf + sizeof buf, v);
                    out.append(buf, static_cast<size_t>(r.ptr - buf));
                }
            },
            params[last].value);
    }
    out += "}}";
}

}  // namespace Engine::Sdk::RecordJson
