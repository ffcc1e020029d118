/*
 * Reads a picture's declared size straight from its text or bytes, without decoding the picture.
 * For SVG, each start tag is cut out as a view into the text, its attributes are looked up by name
 * and their lengths turned into pixels, with the viewBox filling in what is missing. Number
 * consumes the front of the view it is given, so Length can go on to the unit and a viewBox can be
 * read as four numbers in a row. A length of 0 stands for unknown. For PNG, fixed header offsets
 * are enough.
 */
#include "platform/render/ImageSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace Engine::ImageSize {

namespace {

// The comma counts as space so that a viewBox written 0,0,200,100 reads the same as one with
// blanks.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// A number at the front of `text`, consumed.
std::optional<double> Number(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    // std::from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

// A length in pixels; a relative one (percent) says nothing about the size.
double Length(std::string_view text) {
    auto value = Number(text);
    if (!value || *value <= 0) return 0;
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    auto unit = [&](std::string_view u) { return text.substr(0, u.size()) == u; };
    if (unit("%")) return 0;
    // CSS puts 96 pixels and 72 points in an inch, so 12pt gives 12 * 96 / 72 = 16.
    if (unit("pt")) return *value * 96 / 72;
    if (unit("pc")) return *value * 16;
    if (unit("mm")) return *value * 96 / 25.4;
    if (unit("cm")) return *value * 96 / 2.54;
    if (unit("in")) return *value * 96;
    if (unit("em")) return *value * 16;
    if (unit("ex")) return *value * 8;
    return *value;
}

// The value of attribute `name` inside one start tag's text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = 0; (at = tag.find(name, at)) != std::string_view::npos; at += name.size()) {
        // A match inside a longer name such as stroke-width has no space before it and is passed
        // over.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return {};
        return tag.substr(i + 1, close - i - 1);
    }
    return {};
}

}  // namespace

std::optional<Size> DeclaredBySvg(std::string_view svg) {
    std::optional<Size> largest;
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        if (svg.substr(at, 4) == "<!--") {
            size_t end = svg.find("-->", at + 4);
            if (end == std::string_view::npos) break;
            at = end + 3;
            continue;
        }
        bool isSvg = svg.substr(at + 1, 3) == "svg" && at + 4 < svg.size() &&
                     (std::isspace(static_cast<unsigned char>(svg[at + 4])) || svg[at + 4] == '>' || svg[at + 4] == '/');
        size_t end = svg.find('>', at + 1);
        std::string_view tag = svg.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? svg.size() : end + 1;
        if (!isSvg) continue;
        Size size{Length(Attribute(tag, "width")), Length(Attribute(tag, "height"))};
        std::string_view box = Attribute(tag, "viewBox");
        auto minX = Number(box), minY = Number(box), boxWidth = Number(box), boxHeight = Number(box);
        if (minX && minY && boxWidth && boxHeight) {
            // Each side is filled on its own: width 50 with viewBox 0 0 200 100 gives 50 x 100.
            if (size.width <= 0) size.width = std::max(0.0, *boxWidth);
            if (size.height <= 0) size.height = std::max(0.0, *boxHeight);
        }
        if (size.width <= 0 && size.height <= 0) continue;
        if (!largest) largest = Size{};
        // The sides are maximised separately, so elements of 100 x 50 and 20 x 300 give 100 x 300.
        largest->width = std::max(largest->width, size.width);
        largest->height = std::max(largest->height, size.height);
    }
    return largest;
}

std::optional<Size> DeclaredByPng(std::string_view bytes) {
    static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then two 4-byte numbers.
    if (bytes.size() < 24 || bytes.substr(0, 8) != SIGNATURE || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto big = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first, so 00 00 01 00 is 256; the cast stops bytes from 0x80 up
        // from sign-extending.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return Size{static_cast<double>(big(16)), static_cast<double>(big(20))};
}

}  // namespace Engine::ImageSize
