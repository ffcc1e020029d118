/*
 * Turns a string with optional markup into one picture drawn as a quad. The string is parsed into
 * characters that carry weight, colour, link, font face and direction; these are wrapped into
 * lines, put in drawing order and cut into pieces that are shaped whole. CurrentLayout does this
 * on demand and caches the outcome, so queries, measuring and drawing call it before they touch
 * the layout. DrawGraphic blends the pieces into a sprite and rebuilds it only when the placement
 * or a character's colour has changed.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/SdlContext.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Bidi.h"
#include "platform/ui/FontSet.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// The primary face (Comfortaa) of a weight and pixel size: line metrics come from it.
TTF_Font* Font(int px, bool bold) { return FontSet::Open(FontFace::Comfortaa, bold, px); }

// A missing font, an empty string and a failed measurement all count as width 0, so callers need
// no checks of their own.
float Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

// One code point of the visible text. Its index in the character list is also its index in the
// boxes, the colour overrides and the width arrays.
struct Char {
    std::string utf8;
    char32_t code = 0;
    std::optional<Color> markupColor;
    bool bold = false;
    int link = -1;
    FontFace face = FontFace::Comfortaa;
    uint8_t level = 0;         // bidirectional embedding level: odd reads right to left
    bool rightToLeftLine = false;  // the paragraph reads right to left
};

// Takes a colour name, #RRGGBB or #RRGGBBAA, optionally in quotes, and leaves the output untouched
// when it returns false. Alpha is 255 unless given.
bool ParseHexColor(std::string_view v, Color& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    // A few colours by name, as markup writers use them.
    static constexpr std::pair<std::string_view, std::string_view> NAMED[] = {
        {"white", "#FFFFFF"}, {"black", "#000000"}, {"red", "#FF0000"},    {"green", "#008000"},  {"blue", "#0000FF"},
        {"yellow", "#FFFF00"}, {"cyan", "#00FFFF"}, {"magenta", "#FF00FF"}, {"orange", "#FFA500"}, {"pink", "#FFC0CB"},
        {"grey", "#808080"},  {"gray", "#808080"}};
    for (const auto& [name, hex] : NAMED)
        if (v == name) v = hex;
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return false;
    unsigned vals[4] = {0, 0, 0, 255};
    // Each pass reads the two digits after the '#': for #FF8000 the second pass has i = 2, reads
    // '8' and '0', and stores 8 * 16 + 0 = 128 in vals[1].
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        unsigned x = 0;
        for (size_t k = 1 + i; k < 3 + i; ++k) {
            char c = v[k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            x = x * 16 + unsigned(d);
        }
        vals[i / 2] = x;
    }
    out = {vals[0] / 255.f, vals[1] / 255.f, vals[2] / 255.f, vals[3] / 255.f};
    return true;
}

std::string Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Length from the lead byte. A byte that cannot start a sequence counts as 1, so the parser still
// moves forward on malformed text.
size_t Utf8Length(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// Joins the payload bits of one sequence: C3 A9 gives 3 << 6 | 0x29 = 0xE9, which is é. An empty
// string gives the replacement character.
char32_t Decode(const std::string& s) {
    auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
    switch (s.size()) {
        case 1: return b(0);
        case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        case 4: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
        default: return 0xFFFD;
    }
}

// Per paragraph: the direction of every character (bidirectional levels) and its font face.
void Classify(std::vector<Char>& chars) {
    std::vector<char32_t> codes;
    size_t start = 0;
    // The bound includes the size itself, so empty text and an empty last paragraph still get a
    // pass; start then moves beyond the size and ends the loop. Line breaks are in no paragraph
    // and keep their default face and level.
    while (start <= chars.size()) {
        size_t end = start;
        while (end < chars.size() && chars[end].utf8 != "\n") ++end;
        codes.clear();
        for (size_t i = start; i < end; ++i) codes.push_back(chars[i].code);
        Bidi::Paragraph paragraph = Bidi::Levels(codes.data(), codes.size());
        for (size_t i = start; i < end; ++i) {
            Char& c = chars[i];
            c.level = paragraph.levels[i - start];
            c.rightToLeftLine = paragraph.rightToLeft();
            // The face of the character before is handed on within a paragraph; the last argument
            // says whether there is one.
            c.face = FontSet::FaceFor(c.code, i > start ? chars[i - 1].face : FontFace::Comfortaa, i > start);
        }
        start = end + 1;
    }
}

// Removes known tags and records their effect on the characters that follow. An unknown tag, a
// colour that does not parse or a '<' without a '>' stays in the text as ordinary characters. Bold
// counts its nesting and colours form a stack, but links do not nest: a new one replaces the
// current one, and any closing tag ends it.
void Parse(const std::string& text, bool rich, std::vector<Char>& chars, std::vector<TextLinkInfo>& links) {
    std::vector<Color> colors;
    int boldDepth = 0, link = -1;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") ++boldDepth;
                else if (tag == "/b") boldDepth = std::max(0, boldDepth - 1);
                else if (tag.rfind("color=", 0) == 0 && ParseHexColor(tag.substr(6), c)) colors.push_back(c);
                else if (tag == "/color") { if (!colors.empty()) colors.pop_back(); }
                else if (tag.rfind("link=", 0) == 0) {
                    link = static_cast<int>(links.size());
                    // The link starts at the next character to be added; its text and count grow
                    // as characters arrive.
                    links.push_back(TextLinkInfo{Unquote(tag.substr(5)), "", static_cast<int>(chars.size()), 0});
                } else if (tag == "/link") link = -1;
                else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Cut to what is left, so a sequence broken off at the end of the text does not carry i
        // beyond it.
        size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        Char ch;
        ch.utf8 = text.substr(i, n);
        ch.code = Decode(ch.utf8);
        if (!colors.empty()) ch.markupColor = colors.back();
        ch.bold = boldDepth > 0;
        ch.link = link;
        if (link >= 0) {
            links[static_cast<size_t>(link)].text += ch.utf8;
            links[static_cast<size_t>(link)].characterCount++;
        }
        chars.push_back(std::move(ch));
        i += n;
    }
}

}  // namespace

// Two caches in one. The parsed half depends on the text, the rich text flag and the bold setting;
// the placement half depends on the key. Parsing again always forces a new placement, because the
// boxes must match the characters one to one.
struct Text::Layout {
    // Parsed text.
    std::string parsedFrom;
    bool parsedRich = true;
    bool parsed = false;
    std::vector<Char> chars;
    std::string visible;
    std::vector<TextLinkInfo> links;
    // Colours set from code, one slot per character; they win over markup and are lost when the
    // text is parsed again.
    std::vector<std::optional<Color>> overrides;
    // Preferred sizes asked for by layouts every frame, by (pixel size, wrap width).
    std::map<std::pair<int, int>, std::pair<float, float>> measured;
    // Placement, in pixels at `scale` from the rectangle's top-left corner (y down), for the
    // settings in `key`; `generation` counts placements, so a drawn picture knows it is stale.
    struct Key {
        // CurrentLayout compares with a key whose flag is true, so clearing this one is enough to
        // force a new placement.
        bool valid = false;
        int fontSize = 0;
        float width = 0, height = 0, scale = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
        float lineSpacing = 0;
        bool bestFit = false;
        int bestFitMin = 0, bestFitMax = 0;
        bool bold = false;
        bool operator==(const Key&) const = default;
    };
    Key key;
    uint64_t generation = 0;
    // The size in rendered pixels, while usedSize is in the component's own units: 20 at scale 1.5
    // gives 30 here.
    int fontPx = 0;
    int usedSize = 0;
    float scale = 1, lineHeight = 0, ascent = 0;
    struct Box {
        float x, y, w;
        int line;
    };
    // A piece of a line shaped and drawn in one go: logical characters [first, first + count)
    // of one face, weight and direction; x is its left edge on the line.
    struct Piece {
        size_t first, count;
        float x, w;
        int line;
    };
    std::vector<Box> boxes;
    std::vector<Piece> pieces;
    float contentWidth = 0, contentHeight = 0;
};

namespace {
// Outcome of one Place call, with lines starting at x = 0 and the block at y = 0. Alignment is
// added later by CurrentLayout, so the same routine serves trial sizes and preferred sizes.
struct Placed {
    std::vector<Text::Layout::Box> boxes;
    std::vector<Text::Layout::Piece> pieces;
    std::vector<float> lineWidths;
    std::vector<bool> lineRightToLeft;
    float lineHeight = 0, ascent = 0;
    int lines = 0;
    float width = 0, height = 0;
};

bool IsSpace(const std::string& s) { return s == " " || s == "\t"; }

bool RightToLeft(const Char& c) { return c.level & 1; }

// Characters shaped together: one face, weight and direction.
bool SameRun(const Char& a, const Char& b) { return a.face == b.face && a.bold == b.bold && a.level == b.level; }

// The script a run is shaped in: that of its first character with a script of its own.
std::string_view RunScript(const std::vector<Char>& chars, size_t first, size_t count) {
    // Digits, spaces and punctuation in the ASCII range are passed over, since they would say
    // little about the script. The range test comes first, so isalpha sees only values up to 0x7F.
    for (size_t k = first; k < first + count; ++k)
        if (chars[k].code > 0x7F || std::isalpha(static_cast<int>(chars[k].code)))
            return FontSet::ScriptTag(chars[k].face, chars[k].code);
    return FontSet::ScriptTag(chars[first].face, chars[first].code);
}

// The font a run is drawn with, ready to shape it.
TTF_Font* RunFont(const std::vector<Char>& chars, size_t first, size_t count, int px) {
    TTF_Font* f = FontSet::Open(chars[first].face, chars[first].bold, px);
    FontSet::PrepareRun(f, RightToLeft(chars[first]), RunScript(chars, first, count));
    return f;
}

std::string RunText(const std::vector<Char>& chars, size_t first, size_t count) {
    std::string s;
    for (size_t k = first; k < first + count; ++k) s += chars[k].utf8;
    return s;
}

// Line metrics: those of the primary face, grown to the ink of other faces' glyphs (Arabic
// and Devanagari reach further above and below than the fonts' line boxes suggest).
void LineMetrics(const std::vector<Char>& chars, int px, float lineSpacing, Placed& out) {
    TTF_Font* primary = Font(px, false);
    // SDL_ttf gives the descent as a negative number; flipping it makes both values distances from
    // the baseline, so -5 becomes 5. The primary font must exist here, which Place checks before
    // calling.
    float ascent = float(TTF_FontAscent(primary)), descent = float(-TTF_FontDescent(primary));
    for (const Char& c : chars) {
        if (c.face == FontFace::Comfortaa || IsSpace(c.utf8) || c.utf8 == "\n") continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_Font* f = FontSet::Open(c.face, c.bold, px);
        if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(c.code), &minx, &maxx, &miny, &maxy, &advance) == 0) {
            ascent = std::max(ascent, float(maxy));
            descent = std::max(descent, float(-miny));
        }
    }
    out.ascent = ascent;
    // One height serves every line, even if the tall glyph stands in just one of them, which keeps
    // lines evenly spaced and lets y be the line number times this height.
    out.lineHeight = std::max(float(TTF_FontLineSkip(primary)), ascent + descent) * lineSpacing;
}

// Widths of the characters in logical order: each word is measured by runs of one face, weight
// and direction, so shaping (Arabic joining, Devanagari conjuncts) gives the word its real width.
void CharacterWidths(const std::vector<Char>& chars, int px, std::vector<float>& w) {
    w.assign(chars.size(), 0);
    size_t k = 0;
    std::string run;
    while (k < chars.size()) {
        if (chars[k].utf8 == "\n") {
            ++k;
            continue;
        }
        size_t end = k + 1;
        // A space is a run of its own, so word widths do not depend on it and it can be dropped at
        // a line's end.
        if (!IsSpace(chars[k].utf8))
            while (end < chars.size() && chars[end].utf8 != "\n" && !IsSpace(chars[end].utf8) && SameRun(chars[end], chars[k])) ++end;
        TTF_Font* f = RunFont(chars, k, end - k, px);
        run.clear();
        float before = 0;
        // A character's width is how much the shaped prefix grows when it is added. Joining can
        // make the prefix shrink: prefixes of 10, 18 and 17 give widths 10, 8 and 0, whose sum of
        // 18 is then scaled by 17 / 18 to the run's real width.
        for (size_t i = k; i < end; ++i) {
            run += chars[i].utf8;
            float now = Measure(f, run);
            w[i] = std::max(0.f, now - before);
            before = now;
        }
        // The whole run's shaped width; prefix differences may not add up to it exactly.
        float sum = 0;
        for (size_t i = k; i < end; ++i) sum += w[i];
        if (sum > 0 && std::fabs(sum - before) > 0.01f)
            for (size_t i = k; i < end; ++i) w[i] *= before / sum;
        k = end;
    }
}

// Greedy word wrap in logical order; maxWidth < 0 means no wrapping. Each line is then put in
// drawing order (right-to-left runs reversed) and cut into pieces that are shaped whole.
Placed Place(const std::vector<Char>& chars, int px, float maxWidth, float lineSpacing) {
    Placed out;
    out.boxes.resize(chars.size(), {0, 0, 0, 0});
    // Without the primary font the boxes stay at zero and there are no lines or pieces;
    // CurrentLayout checks for the empty line widths before it uses them.
    if (!Font(px, false)) return out;
    LineMetrics(chars, px, lineSpacing, out);
    std::vector<float> w;
    CharacterWidths(chars, px, w);

    // Line of every character, and whether it is drawn (line-end spaces are not).
    std::vector<bool> drawn(chars.size(), false);
    float x = 0;
    int line = 0;
    size_t i = 0;
    while (i < chars.size()) {
        const Char& c = chars[i];
        if (c.utf8 == "\n") {
            out.boxes[i].line = line++;
            x = 0;
            ++i;
            continue;
        }
        // A space never wraps by itself and may run past the edge. Those at the start of the whole
        // text are kept, while those at the start of a later line are dropped, also after an
        // explicit break.
        if (IsSpace(c.utf8)) {
            out.boxes[i].line = line;
            drawn[i] = !(x == 0 && line > 0);  // a wrapped line does not start with a space
            if (drawn[i]) x += w[i];
            ++i;
            continue;
        }
        size_t end = i;
        float wordWidth = 0;
        while (end < chars.size() && chars[end].utf8 != "\n" && !IsSpace(chars[end].utf8)) wordWidth += w[end++];
        // With a limit of 100, a word of 30 at x = 80 would reach 110 and moves down. The half
        // pixel of slack absorbs rounding, and x > 0 stops a word that is too wide from leaving an
        // empty line before it.
        if (maxWidth >= 0 && x > 0 && x + wordWidth > maxWidth + 0.5f) {
            ++line;
            x = 0;
        }
        for (size_t k = i; k < end; ++k) {
            // Only a word wider than a whole line is broken inside. With a limit of 100 and five
            // characters of 30, three fit in 90, the fourth would reach 120 and starts the next
            // line. As x must be above 0, each line takes at least one character.
            if (maxWidth >= 0 && x > 0 && x + w[k] > maxWidth + 0.5f && wordWidth > maxWidth) {
                ++line;
                x = 0;
            }
            out.boxes[k].line = line;
            drawn[k] = true;
            x += w[k];
        }
        i = end;
    }
    // Even empty text has one line, which gives the search for the widest line below something to
    // look at.
    out.lines = line + 1;
    out.lineWidths.assign(static_cast<size_t>(out.lines), 0);
    out.lineRightToLeft.assign(static_cast<size_t>(out.lines), false);

    std::vector<size_t> members;
    std::vector<uint8_t> levels;
    std::vector<int> order;
    std::vector<bool> inPiece(chars.size(), false);
    size_t first = 0;
    for (int l = 0; l < out.lines; ++l) {
        // The line's drawn characters, without the spaces that end it.
        members.clear();
        // Line numbers never fall in logical order, so each line is one unbroken range and the
        // next begins where this one stops.
        size_t last = first;
        while (last < chars.size() && out.boxes[last].line == l) ++last;
        for (size_t k = first; k < last; ++k)
            if (drawn[k]) members.push_back(k);
        while (!members.empty() && IsSpace(chars[members.back()].utf8)) members.pop_back();
        // An empty last line has no character to ask and stays left to right.
        if (first < chars.size()) out.lineRightToLeft[static_cast<size_t>(l)] = chars[first].rightToLeftLine;

        levels.clear();
        for (size_t k : members) levels.push_back(chars[k].level);
        // The order holds positions in members, not in chars, so a drawing position takes two
        // lookups to become a character index.
        Bidi::VisualOrder(levels.data(), levels.size(), order);
        float lx = 0;
        size_t v = 0;
        while (v < order.size()) {
            size_t a = members[static_cast<size_t>(order[v])];
            bool rtl = RightToLeft(chars[a]);
            size_t lo = a, hi = a, n = v + 1;
            // Next in drawing order continues the piece when it is the logical neighbour.
            while (n < order.size()) {
                size_t b = members[static_cast<size_t>(order[n])];
                // A right-to-left run is met from its last character back: 6, 5, 4 lowers lo to 4,
                // keeps hi at 6 and gives first 4, count 3. At lo = 0 the subtraction wraps to a
                // huge value that no character has, which ends the piece.
                size_t expected = rtl ? lo - 1 : hi + 1;
                if (b != expected || !SameRun(chars[b], chars[a])) break;
                (rtl ? lo : hi) = b;
                ++n;
            }
            size_t count = hi - lo + 1;
            // Measured again because a piece may span several words with their spaces, or only
            // part of a broken word, so the widths used for wrapping need not add up to it.
            float pw = Measure(RunFont(chars, lo, count, px), RunText(chars, lo, count));
            out.pieces.push_back({lo, count, lx, pw, l});
            // Characters inside the piece, from its start edge, scaled to its shaped width.
            float sum = 0;
            for (size_t k = lo; k <= hi; ++k) sum += w[k];
            float f = sum > 0 ? pw / sum : 0, cx = 0;
            for (size_t k = lo; k <= hi; ++k) {
                inPiece[k] = true;
                float cw = w[k] * f;
                // In a piece at 50 with width 30, a first character of width 10 sits at 50 when
                // read left to right, but at 50 + 30 - 0 - 10 = 70 when read right to left.
                out.boxes[k].x = rtl ? lx + pw - cx - cw : lx + cx;
                out.boxes[k].w = cw;
                cx += cw;
            }
            lx += pw;
            v = n;
        }
        // Characters not drawn (line breaks, line-end spaces) sit where their line ends.
        for (size_t k = first; k < last; ++k)
            if (!inPiece[k]) out.boxes[k] = {out.lineRightToLeft[static_cast<size_t>(l)] ? 0 : lx, 0, 0, l};
        out.lineWidths[static_cast<size_t>(l)] = lx;
        first = last;
    }
    for (auto& b : out.boxes) b.y = float(b.line) * out.lineHeight;
    out.width = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    out.height = float(out.lines) * out.lineHeight;
    return out;
}

// Where a line sits in its rectangle: 0 left, 0.5 centre, 1 right. A right-to-left line starts
// at the right, so left and right alignment are mirrored for it.
float LineAlign(TextAnchor a, bool rightToLeft) {
    // Relies on the anchors being numbered row by row with three columns: 5 gives 5 % 3 = 2, so 1
    // here, and 5 / 3 = 1, so 0.5 in BlockAlign.
    float at = (static_cast<int>(a) % 3) * 0.5f;
    return rightToLeft ? 1 - at : at;
}
// Vertical counterpart: 0 puts the block at the top, 0.5 in the middle, 1 at the bottom.
float BlockAlign(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

Text::Text() : _layout(std::make_unique<Layout>()) {}
Text::~Text() = default;

void Text::SetText(std::string t) {
    if (t == _text) return;
    _text = std::move(t);
    Invalidate();
}
void Text::SetFontSize(int s) {
    _fontSize = std::max(1, s);
    Invalidate();
}
void Text::SetBold(bool b) {
    _bold = b;
    // The bold setting is merged into the parsed characters, yet the test for parsing again looks
    // only at the text and the rich text flag, so the flag has to be cleared here.
    _layout->parsed = false;
    _layout->measured.clear();
    Invalidate();
}
void Text::SetRichText(bool r) {
    _richText = r;
    Invalidate();
}
// Only the placement is dropped. A changed text or rich text flag is noticed by comparison in
// CurrentLayout.
void Text::Invalidate() { _layout->key.valid = false; }

// Brings the cache up to date in two steps, parsing and then placing, and skips each one whose
// inputs are unchanged. It returns the same object each time, so a later call can change what an
// earlier reference shows.
const Text::Layout& Text::CurrentLayout() const {
    Layout& L = *_layout;
    if (!L.parsed || L.parsedFrom != _text || L.parsedRich != _richText) {
        L.chars.clear();
        L.links.clear();
        Parse(_text, _richText, L.chars, L.links);
        // Has to come before placement, since bold characters use another font and have other
        // widths.
        for (auto& c : L.chars) c.bold = c.bold || _bold;
        Classify(L.chars);
        L.parsed = true;
        L.visible.clear();
        for (auto& c : L.chars) L.visible += c.utf8;
        L.overrides.assign(L.chars.size(), std::nullopt);
        L.measured.clear();
        L.parsedFrom = _text;
        L.parsedRich = _richText;
        L.key.valid = false;
    }
    auto* rt = rectTransform();
    Vector2 size = rt ? rt->size() : Vector2{};
    // Text is laid out at its size on screen, so glyphs are rendered at that size instead of being
    // stretched. The absolute value covers mirrored objects, and the lower bound keeps later
    // divisions by the scale finite.
    float scale = std::max(0.01f, std::fabs(transform().lossyScale().x));
    // Compared field by field every time it is asked for: building a text key here allocated
    // several times per character drawn.
    Layout::Key key{true, _fontSize, size.x, size.y, scale, alignment, horizontalOverflow, lineSpacing, resizeTextForBestFit,
                    resizeTextForBestFit ? resizeTextMinSize : 0, resizeTextForBestFit ? resizeTextMaxSize : 0, _bold};
    // A match leaves the generation alone, which lets DrawGraphic keep its picture. The best fit
    // limits enter the key as 0 while best fit is off, so changing them then costs nothing.
    if (key == L.key) return L;
    L.key = key;
    ++L.generation;
    L.scale = scale;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    float maxW = wrap ? size.x * scale : -1.f;
    int used = _fontSize;
    Placed placed;
    if (resizeTextForBestFit) {
        // The largest size that fits, by halving the range.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        used = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Placed p = Place(L.chars, static_cast<int>(std::lround(mid * scale)), maxW, lineSpacing);
            bool fits = p.height <= size.y * scale + 0.5f && p.width <= size.x * scale + 0.5f;
            if (fits) {
                used = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Placed once more, because the last size tried need not be the one chosen.
    placed = Place(L.chars, static_cast<int>(std::lround(used * scale)), maxW, lineSpacing);
    L.usedSize = used;
    L.fontPx = static_cast<int>(std::lround(used * scale));
    L.lineHeight = placed.lineHeight;
    L.contentWidth = placed.width;
    L.contentHeight = placed.height;
    float boxW = size.x * scale, boxH = size.y * scale;
    // The spare height is shared out by alignment. It is negative for text that is too tall: a
    // block of 140 in a box of 100, aligned to the middle, starts at -20 and overhangs both ends
    // equally.
    float top = (boxH - placed.height) * BlockAlign(alignment);
    // Same for each line's width: 120 in a box of 200, centred, moves right by 40. Boxes and
    // pieces must get the same shift, or hit tests and colour cuts would miss the drawn glyphs.
    auto shift = [&](int line) {
        if (placed.lineWidths.empty()) return 0.f;
        auto l = static_cast<size_t>(line);
        return (boxW - placed.lineWidths[l]) * LineAlign(alignment, placed.lineRightToLeft[l]);
    };
    for (auto& b : placed.boxes) {
        b.x += shift(b.line);
        b.y += top;
    }
    for (auto& p : placed.pieces) p.x += shift(p.line);
    L.boxes = std::move(placed.boxes);
    L.pieces = std::move(placed.pieces);
    L.ascent = placed.ascent;
    return L;
}

int Text::usedFontSize() const { return CurrentLayout().usedSize; }
const std::string& Text::visibleText() const { return CurrentLayout().visible; }
int Text::characterCount() const { return static_cast<int>(CurrentLayout().chars.size()); }
const std::vector<TextLinkInfo>& Text::GetLinks() const { return CurrentLayout().links; }

std::pair<float, float> Text::MeasuredSize(float wrapWidth) const {
    // Called for its side effect: it parses changed text and thereby empties the sizes measured
    // for the old one.
    CurrentLayout();
    // Size 20 with line spacing 1.25 gives 20125. Wrap widths are kept in quarter units, so 100.3
    // becomes 401 and very close widths share an entry.
    auto key = std::make_pair(_fontSize * 1000 + static_cast<int>(std::lround(lineSpacing * 100)), static_cast<int>(std::lround(wrapWidth * 4)));
    auto& cache = _layout->measured;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Bounds the cache when the width keeps changing, as during a resize.
    if (cache.size() > 32) cache.clear();
    // Uses the font size without the screen scale, so the result is in the component's own units.
    Placed p = Place(_layout->chars, _fontSize, wrapWidth, lineSpacing);
    return cache[key] = {p.width, p.height};
}

float Text::preferredWidth() const { return MeasuredSize(-1.f).first; }

// Wrapped height depends on the rectangle's present width, so a layout has to set the width before
// it asks for the height.
float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float w = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->size().x : -1.f;
    return MeasuredSize(w).second;
}

int Text::FindIntersectingLink(Vector2 screen) const {
    const Layout& L = CurrentLayout();
    auto* rt = rectTransform();
    if (!rt || L.links.empty()) return -1;
    Rect r = rt->rect();
    Vector2 local = rt->ScreenToLocalPoint(screen);
    // Converts to layout pixels, where y runs down from the top edge. With r.x = -50, yMax = 20
    // and scale 2, the local point (-40, 15) becomes (20, 10).
    float px = (local.x - r.x) * L.scale, py = (r.yMax() - local.y) * L.scale;
    for (size_t i = 0; i < L.chars.size(); ++i) {
        if (L.chars[i].link < 0) continue;
        const auto& b = L.boxes[i];
        if (px >= b.x && px <= b.x + b.w && py >= b.y && py <= b.y + L.lineHeight) return L.chars[i].link;
    }
    return -1;
}

Color Text::GetCharacterColor(int index) const { return CharacterColor(CurrentLayout(), index); }

// An override comes first, then markup, then the component's colour, which also answers for an
// index out of range. The layout is passed in so that loops over characters do not check the cache
// each time.
Color Text::CharacterColor(const Layout& L, int index) const {
    if (index < 0 || index >= static_cast<int>(L.chars.size())) return color;
    if (L.overrides[static_cast<size_t>(index)]) return *L.overrides[static_cast<size_t>(index)];
    return L.chars[static_cast<size_t>(index)].markupColor.value_or(color);
}

void Text::SetCharacterColor(int index, Color c) {
    // Must come first: with changed text still unparsed, the next parse would wipe the colour just
    // set. The index counts visible characters, without tags.
    CurrentLayout();
    if (index < 0 || index >= static_cast<int>(_layout->overrides.size())) return;
    _layout->overrides[static_cast<size_t>(index)] = c;
}

void Text::ResetCharacterColors() {
    CurrentLayout();
    std::fill(_layout->overrides.begin(), _layout->overrides.end(), std::nullopt);
}

void Text::DrawGraphic(Painter& painter) {
    const Layout& L = CurrentLayout();
    auto* rt = rectTransform();
    if (!rt || L.chars.empty() || L.fontPx <= 0) return;
    Color tint = DrawColor();
    if (tint.a <= 0) return;
    Rect r = rt->rect();

    // The picture is redrawn when the placement, its size or a character's colour changed.
    bool same = _sprite && _spriteGeneration == L.generation && _spriteColors.size() == L.chars.size();
    _spriteColors.resize(L.chars.size());
    // Runs to the end even after a difference is found, because it also stores the colours for the
    // next comparison. They are compared as bytes, so a change too small to alter a byte does not
    // cause a redraw.
    for (size_t i = 0; i < L.chars.size(); ++i) {
        Color c = CharacterColor(L, static_cast<int>(i));
        auto byte = [](float v) { return static_cast<uint32_t>(static_cast<uint8_t>(std::lround(v * 255))); };
        uint32_t packed = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
        same = same && _spriteColors[i] == packed;
        _spriteColors[i] = packed;
    }
    if (!same) {
        // Each piece is shaped whole; a colour change inside it cuts it where the colour changes.
        struct Drawn {
            // Owned by this list from conversion until the blending loop frees it.
            SDL_Surface* surface;
            int x, y;
            Color color;
        };
        std::vector<Drawn> drawn;
        // The picture starts as the whole rectangle and grows to take in boxes and rendered glyphs
        // that reach outside, so overflowing text is not cut off at the rectangle.
        float x0 = 0, y0 = 0, x1 = r.width * L.scale, y1 = r.height * L.scale;
        for (auto& b : L.boxes) {
            x0 = std::min(x0, b.x);
            x1 = std::max(x1, b.x + b.w);
            y0 = std::min(y0, b.y);
            y1 = std::max(y1, b.y + L.lineHeight);
        }
        for (const auto& piece : L.pieces) {
            size_t end = piece.first + piece.count;
            for (size_t i = piece.first; i < end;) {
                Color c = CharacterColor(L, static_cast<int>(i));
                size_t j = i + 1;
                while (j < end && CharacterColor(L, static_cast<int>(j)) == c) ++j;
                float left = piece.x;
                // For part of a piece the left edge is the smallest box x, as the first logical
                // character of a right-to-left run is its rightmost.
                if (j - i != piece.count) {
                    left = L.boxes[i].x;
                    for (size_t k = i; k < j; ++k) left = std::min(left, L.boxes[k].x);
                }
                TTF_Font* f = RunFont(L.chars, i, j - i, L.fontPx);
                std::string text = RunText(L.chars, i, j - i);
                // Rendered in white so that only the alpha, the glyph's coverage, matters; the
                // colour is mixed in below.
                SDL_Surface* glyphs = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
                // This format has the bytes in the order R, G, B, A on every platform, which the
                // blending loop relies on when it reads byte 3 as alpha.
                SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
                if (glyphs) SDL_FreeSurface(glyphs);
                if (rgba) {
                    // Every face meets the line's common baseline.
                    float top = L.boxes[i].y + L.ascent - float(TTF_FontAscent(f));
                    drawn.push_back({rgba, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), c});
                    x0 = std::min(x0, left);
                    x1 = std::max(x1, left + float(rgba->w));
                    y0 = std::min(y0, top);
                    y1 = std::max(y1, top + float(rgba->h));
                }
                i = j;
            }
        }
        // Whole numbers here make the offsets of the surfaces exact: with x0 = -3, a surface at 5
        // lands in column 8.
        x0 = std::floor(x0);
        y0 = std::floor(y0);
        // The size is held between 1 and 8192; glyph pixels that fall outside are skipped by the
        // range checks below.
        int W = std::clamp(static_cast<int>(std::ceil(x1 - x0)), 1, 8192), H = std::clamp(static_cast<int>(std::ceil(y1 - y0)), 1, 8192);
        std::vector<uint32_t> px(static_cast<size_t>(W) * H, 0);
        auto* dst = reinterpret_cast<uint8_t*>(px.data());
        for (const Drawn& d : drawn) {
            SDL_Surface* rgba = d.surface;
            int ox = d.x - static_cast<int>(x0), oy = d.y - static_cast<int>(y0);
            for (int y = 0; y < rgba->h; ++y) {
                int ty = oy + y;
                if (ty < 0 || ty >= H) continue;
                const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) {
                    int tx = ox + x;
                    if (tx < 0 || tx >= W) continue;
                    float sa = src[x * 4 + 3] / 255.f * d.color.a;
                    if (sa <= 0) continue;
                    uint8_t* p = dst + (static_cast<size_t>(ty) * W + tx) * 4;
                    // Source-over blending with colours not multiplied by alpha, hence the
                    // division by oa, which is above 0 because sa is. Red at 0.5 over opaque black
                    // gives oa = 1 and a red of 127.5, stored as 128.
                    float da = p[3] / 255.f, oa = sa + da * (1 - sa);
                    float rgb[3] = {d.color.r, d.color.g, d.color.b};
                    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround((rgb[k] * 255.f * sa + p[k] * da * (1 - sa)) / oa));
                    p[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
                }
            }
            SDL_FreeSurface(rgba);
        }
        _sprite = Sprite::FromPixels("text", W, H, std::move(px));
        // Kept with the sprite, since frames that reuse it still need to know which placement it
        // shows and where it sits.
        _spriteGeneration = L.generation;
        _spriteX0 = x0;
        _spriteY0 = y0;
        _spriteWidth = W;
        _spriteHeight = H;
    }
    // Picture corners back in local units (y up), then to the screen.
    float x0 = _spriteX0, y0 = _spriteY0, x1 = x0 + float(_spriteWidth), y1 = y0 + float(_spriteHeight);
    // Undoes the conversion to layout pixels. With r.x = -50, yMax = 20 and scale 2, a picture of
    // 200 by 80 at (0, 0) spans -50 to 50 across and -20 to 20 up.
    float lx0 = r.x + x0 / L.scale, lx1 = r.x + x1 / L.scale, ly1 = r.yMax() - y0 / L.scale, ly0 = r.yMax() - y1 / L.scale;
    Vector2 corners[4] = {transform().TransformPoint({lx0, ly0, 0}).XY(), transform().TransformPoint({lx0, ly1, 0}).XY(),
                          transform().TransformPoint({lx1, ly1, 0}).XY(), transform().TransformPoint({lx1, ly0, 0}).XY()};
    // The pixels already carry the text colour and its alpha, so only the state tint is passed,
    // and color.a is divided out of the alpha to avoid applying it twice: 0.25 / 0.5 = 0.5. The
    // small minimum prevents division by zero.
    painter.DrawQuad(_sprite.get(), corners, Color{stateTint.r, stateTint.g, stateTint.b, tint.a / std::max(1e-6f, color.a) * 1.f});
}

}  // namespace Engine
