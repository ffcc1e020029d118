/*
 * Tells whether bytes are a PNG, JPEG or SVG and what size they declare, without decoding the
 * picture. ReadImageHeader tries the three parsers in turn, and CheckImageBounds turns the
 * declared size into an empty string or a reason for refusal. An SVG without a usable size keeps 0
 * x 0, which the bounds check refuses.
 */
#include "platform/net/ImageFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Engine::Net {

namespace {

// The first byte is the highest: 0x01, 0x02 gives 1 * 256 + 2 = 258. There is no range check here,
// so callers make sure that at + bytes lies within `b`.
uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::optional<ImageHeader> Png(std::string_view b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes are needed because the height takes up bytes 20 to 23.
    if (b.size() < 24 || b.substr(0, 8) != SIGNATURE || b.substr(12, 4) != "IHDR") return std::nullopt;
    return ImageHeader{ImageKind::Png, double(BigEndian(b, 16, 4)), double(BigEndian(b, 20, 4))};
}

std::optional<ImageHeader> Jpeg(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        unsigned char marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        // The length counts its own two bytes but not the marker, so less than 2 is impossible and
        // the step is 2 + length: from 2 with length 16 to 20.
        uint32_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie among the frame markers but carry no picture size. In a frame header a
        // precision byte follows the length, then the height at +5 and the width at +7.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return ImageHeader{ImageKind::Jpeg, double(BigEndian(b, at + 7, 2)), double(BigEndian(b, at + 5, 2))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// The value of attribute `name` inside the tag text, or nullopt.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Without the white space test, "width" would also be found inside stroke-width="2". The
        // view returned points into `tag`, so it lives no longer than that text.
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// A length in pixels ("120", "120px", "3in", ...); nullopt for percentages and unknown units.
std::optional<double> Length(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v) || v < 0) return std::nullopt;
    // What follows the number is the unit, at 96 pixels to the inch: "3in" is 288, "72pt" is 96.
    // "50%" leaves "%", which matches nothing.
    std::string unit(end);
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 96.0 / 72.0;
    if (unit == "pc") return v * 16.0;
    if (unit == "mm") return v * 96.0 / 25.4;
    if (unit == "cm") return v * 96.0 / 2.54;
    if (unit == "in") return v * 96.0;
    return std::nullopt;
}

std::optional<ImageHeader> Svg(std::string_view b) {
    // Text that starts (after white space, an XML declaration or comments) with an svg element.
    size_t open = b.find("<svg");
    if (open == std::string_view::npos || open > 4096) return std::nullopt;
    std::string_view before = b.substr(0, open);
    for (char c : before)
        if (c == '\0') return std::nullopt;
    size_t close = b.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = b.substr(open, close - open);
    ImageHeader h{ImageKind::Svg, 0, 0};
    auto w = Attribute(tag, "width"), hh = Attribute(tag, "height");
    // Both must be usable lengths, otherwise the viewBox decides: width="100%" with
    // viewBox="0,0,24,24" gives 24 x 24.
    if (w && hh) {
        auto wl = Length(*w), hl = Length(*hh);
        if (wl && hl) {
            h.width = *wl;
            h.height = *hl;
            return h;
        }
    }
    if (auto box = Attribute(tag, "viewBox")) {
        std::string s(*box);
        for (char& c : s)
            if (c == ',') c = ' ';
        double x = 0, y = 0, bw = 0, bh = 0;
        if (std::sscanf(s.c_str(), "%lf %lf %lf %lf", &x, &y, &bw, &bh) == 4 && std::isfinite(bw) && std::isfinite(bh) && bw > 0 && bh > 0) {
            h.width = bw;
            h.height = bh;
        }
    }
    return h;
}

std::string Pixels(double w, double h) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0fx%.0f px", w, h);
    return buf;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::string_view bytes) {
    // SVG comes last because it is searched for, not matched at the start: a PNG or JPEG that
    // happens to hold "<svg" near its beginning must be recognised first.
    if (auto h = Png(bytes)) return h;
    if (auto h = Jpeg(bytes)) return h;
    return Svg(bytes);
}

const char* ToString(ImageKind kind) {
    switch (kind) {
        case ImageKind::Png: return "PNG";
        case ImageKind::Jpeg: return "JPEG";
        case ImageKind::Svg: return "SVG";
    }
    return "?";
}

std::string CheckImageBounds(const ImageHeader& header, const ImageBounds& bounds) {
    // An SVG that declares no size would be drawn at whatever its shapes reach: refused too.
    if (header.width < 1 || header.height < 1) return std::string(ToString(header.kind)) + " declares no size";
    // The product is taken in double, where 32-bit integers would overflow: 65536 x 65536 is
    // 4294967296.
    if (std::max(header.width, header.height) > bounds.maxSide || header.width * header.height > bounds.maxPixels)
        return Pixels(header.width, header.height) + ", more than a picture may be (" + std::to_string(bounds.maxSide) + " a side, " +
               std::to_string(static_cast<long long>(bounds.maxPixels)) + " pixels)";
    return {};
}

}  // namespace Engine::Net
