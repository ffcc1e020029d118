#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/SdlContext.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Fonts by pixel size and weight, opened on first use and kept.
TTF_Font* Font(int px, bool bold) {
    static std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    static bool warned = false;
    px = std::clamp(px, 1, 512);
    int key = px * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (!SdlContext::EnsureImageAndFonts()) return nullptr;
    if (fonts.size() > 96) fonts.clear();
    TTF_Font* f = TTF_OpenFont(bold ? Text::FONT_BOLD : Text::FONT_REGULAR, px);
    if (!f) {
        if (!warned) Log::Error(std::string("[UI] cannot open the font ") + (bold ? Text::FONT_BOLD : Text::FONT_REGULAR) + ": " + TTF_GetError());
        warned = true;
        return nullptr;
    }
    fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

float Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

struct Char {
    std::string utf8;
    std::optional<Color> markupColor;
    bool bold = false;
    int link = -1;
};

bool ParseHexColor(std::string_view v, Color& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return false;
    unsigned vals[4] = {0, 0, 0, 255};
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

size_t Utf8Length(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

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
                    links.push_back(TextLinkInfo{Unquote(tag.substr(5)), "", static_cast<int>(chars.size()), 0});
                } else if (tag == "/link") link = -1;
                else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        Char ch;
        ch.utf8 = text.substr(i, n);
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

struct Text::Layout {
    // Parsed text.
    std::string parsedFrom;
    bool parsedRich = true;
    bool parsed = false;
    std::vector<Char> chars;
    std::string visible;
    std::vector<TextLinkInfo> links;
    std::vector<std::optional<Color>> overrides;
    // Preferred sizes asked for by layouts every frame, by (pixel size, wrap width).
    std::map<std::pair<int, int>, std::pair<float, float>> measured;
    // Placement, in pixels at `scale` from the rectangle's top-left corner (y down), for the
    // settings in `key`; `generation` counts placements, so a drawn picture knows it is stale.
    struct Key {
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
    int fontPx = 0;
    int usedSize = 0;
    float scale = 1, lineHeight = 0;
    struct Box {
        float x, y, w;
        int line;
    };
    std::vector<Box> boxes;
    float contentWidth = 0, contentHeight = 0;
};

namespace {
struct Placed {
    std::vector<Text::Layout::Box> boxes;
    std::vector<float> lineWidths;
    float lineHeight = 0;
    int lines = 0;
    float width = 0, height = 0;
};

bool IsSpace(const std::string& s) { return s == " " || s == "\t"; }

// Greedy word wrap of the characters at a pixel size; maxWidth < 0 means no wrapping.
Placed Place(const std::vector<Char>& chars, int px, float maxWidth, float lineSpacing) {
    Placed out;
    out.boxes.resize(chars.size(), {0, 0, 0, 0});
    TTF_Font* regular = Font(px, false);
    if (!regular) return out;
    out.lineHeight = float(TTF_FontLineSkip(regular)) * lineSpacing;
    float x = 0;
    int line = 0;
    out.lineWidths.push_back(0);
    auto newLine = [&] {
        ++line;
        x = 0;
        out.lineWidths.push_back(0);
    };
    size_t i = 0;
    while (i < chars.size()) {
        const Char& c = chars[i];
        if (c.utf8 == "\n") {
            out.boxes[i] = {x, 0, 0, line};
            newLine();
            ++i;
            continue;
        }
        if (IsSpace(c.utf8)) {
            float w = Measure(Font(px, c.bold), c.utf8);
            out.boxes[i] = {x, 0, x == 0 && line > 0 ? 0 : w, line};
            x += out.boxes[i].w;
            ++i;
            continue;
        }
        // A word: characters up to the next space or line break; widths from prefix measures.
        size_t end = i;
        while (end < chars.size() && chars[end].utf8 != "\n" && !IsSpace(chars[end].utf8)) ++end;
        std::vector<float> w(end - i);
        float wordWidth = 0;
        for (size_t k = i; k < end;) {
            size_t runEnd = k;
            std::string run;
            float before = 0;
            while (runEnd < end && chars[runEnd].bold == chars[k].bold) {
                run += chars[runEnd].utf8;
                float now = Measure(Font(px, chars[k].bold), run);
                w[runEnd - i] = now - before;
                before = now;
                ++runEnd;
            }
            wordWidth += before;
            k = runEnd;
        }
        if (maxWidth >= 0 && x > 0 && x + wordWidth > maxWidth + 0.5f) newLine();
        for (size_t k = i; k < end; ++k) {
            if (maxWidth >= 0 && x > 0 && x + w[k - i] > maxWidth + 0.5f && wordWidth > maxWidth) newLine();
            out.boxes[k] = {x, 0, w[k - i], line};
            x += w[k - i];
            out.lineWidths[static_cast<size_t>(line)] = x;
        }
        i = end;
    }
    out.lines = line + 1;
    for (auto& b : out.boxes) b.y = float(b.line) * out.lineHeight;
    out.width = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    out.height = float(out.lines) * out.lineHeight;
    return out;
}

float LineAlign(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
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
    _layout->parsed = false;
    _layout->measured.clear();
    Invalidate();
}
void Text::SetRichText(bool r) {
    _richText = r;
    Invalidate();
}
void Text::Invalidate() { _layout->key.valid = false; }

const Text::Layout& Text::CurrentLayout() const {
    Layout& L = *_layout;
    if (!L.parsed || L.parsedFrom != _text || L.parsedRich != _richText) {
        L.chars.clear();
        L.links.clear();
        Parse(_text, _richText, L.chars, L.links);
        for (auto& c : L.chars) c.bold = c.bold || _bold;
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
    float scale = std::max(0.01f, std::fabs(transform().lossyScale().x));
    // Compared field by field every time it is asked for: building a text key here allocated
    // several times per character drawn.
    Layout::Key key{true, _fontSize, size.x, size.y, scale, alignment, horizontalOverflow, lineSpacing, resizeTextForBestFit,
                    resizeTextForBestFit ? resizeTextMinSize : 0, resizeTextForBestFit ? resizeTextMaxSize : 0, _bold};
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
    placed = Place(L.chars, static_cast<int>(std::lround(used * scale)), maxW, lineSpacing);
    L.usedSize = used;
    L.fontPx = static_cast<int>(std::lround(used * scale));
    L.lineHeight = placed.lineHeight;
    L.contentWidth = placed.width;
    L.contentHeight = placed.height;
    float boxW = size.x * scale, boxH = size.y * scale;
    float top = (boxH - placed.height) * BlockAlign(alignment);
    for (auto& b : placed.boxes) {
        float lw = placed.lineWidths.empty() ? 0 : placed.lineWidths[static_cast<size_t>(b.line)];
        b.x += (boxW - lw) * LineAlign(alignment);
        b.y += top;
    }
    L.boxes = std::move(placed.boxes);
    return L;
}

int Text::usedFontSize() const { return CurrentLayout().usedSize; }
const std::string& Text::visibleText() const { return CurrentLayout().visible; }
int Text::characterCount() const { return static_cast<int>(CurrentLayout().chars.size()); }
const std::vector<TextLinkInfo>& Text::GetLinks() const { return CurrentLayout().links; }

std::pair<float, float> Text::MeasuredSize(float wrapWidth) const {
    CurrentLayout();
    auto key = std::make_pair(_fontSize * 1000 + static_cast<int>(std::lround(lineSpacing * 100)), static_cast<int>(std::lround(wrapWidth * 4)));
    auto& cache = _layout->measured;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > 32) cache.clear();
    Placed p = Place(_layout->chars, _fontSize, wrapWidth, lineSpacing);
    return cache[key] = {p.width, p.height};
}

float Text::preferredWidth() const { return MeasuredSize(-1.f).first; }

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
    float px = (local.x - r.x) * L.scale, py = (r.yMax() - local.y) * L.scale;
    for (size_t i = 0; i < L.chars.size(); ++i) {
        if (L.chars[i].link < 0) continue;
        const auto& b = L.boxes[i];
        if (px >= b.x && px <= b.x + b.w && py >= b.y && py <= b.y + L.lineHeight) return L.chars[i].link;
    }
    return -1;
}

Color Text::GetCharacterColor(int index) const { return CharacterColor(CurrentLayout(), index); }

Color Text::CharacterColor(const Layout& L, int index) const {
    if (index < 0 || index >= static_cast<int>(L.chars.size())) return color;
    if (L.overrides[static_cast<size_t>(index)]) return *L.overrides[static_cast<size_t>(index)];
    return L.chars[static_cast<size_t>(index)].markupColor.value_or(color);
}

void Text::SetCharacterColor(int index, Color c) {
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
    // The picture covers the rectangle and any text that overflows it.
    float x0 = 0, y0 = 0, x1 = r.width * L.scale, y1 = r.height * L.scale;
    for (auto& b : L.boxes) {
        x0 = std::min(x0, b.x);
        x1 = std::max(x1, b.x + b.w);
        y0 = std::min(y0, b.y);
        y1 = std::max(y1, b.y + L.lineHeight);
    }
    int W = std::clamp(static_cast<int>(std::ceil(x1 - x0)), 1, 8192), H = std::clamp(static_cast<int>(std::ceil(y1 - y0)), 1, 8192);

    // The picture is redrawn when the placement, its size or a character's colour changed.
    bool same = _sprite && _spriteGeneration == L.generation && _spriteWidth == W && _spriteHeight == H && _spriteColors.size() == L.chars.size();
    _spriteColors.resize(L.chars.size());
    for (size_t i = 0; i < L.chars.size(); ++i) {
        Color c = CharacterColor(L, static_cast<int>(i));
        auto byte = [](float v) { return static_cast<uint32_t>(static_cast<uint8_t>(std::lround(v * 255))); };
        uint32_t packed = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
        same = same && _spriteColors[i] == packed;
        _spriteColors[i] = packed;
    }
    if (!same) {
        std::vector<uint32_t> px(static_cast<size_t>(W) * H, 0);
        auto* dst = reinterpret_cast<uint8_t*>(px.data());
        size_t i = 0;
        while (i < L.chars.size()) {
            // Pieces of one line, weight and colour are drawn in one go (keeps kerning).
            size_t j = i;
            std::string piece;
            Color c = CharacterColor(L, static_cast<int>(i));
            while (j < L.chars.size() && L.boxes[j].line == L.boxes[i].line && L.chars[j].bold == L.chars[i].bold &&
                   CharacterColor(L, static_cast<int>(j)) == c && L.chars[j].utf8 != "\n") {
                piece += L.chars[j].utf8;
                ++j;
            }
            if (j == i) {
                ++i;
                continue;
            }
            TTF_Font* f = Font(L.fontPx, L.chars[i].bold);
            SDL_Surface* glyphs = f ? TTF_RenderUTF8_Blended(f, piece.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (rgba) {
                int ox = static_cast<int>(std::lround(L.boxes[i].x - x0)), oy = static_cast<int>(std::lround(L.boxes[i].y - y0));
                for (int y = 0; y < rgba->h; ++y) {
                    int ty = oy + y;
                    if (ty < 0 || ty >= H) continue;
                    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                    for (int x = 0; x < rgba->w; ++x) {
                        int tx = ox + x;
                        if (tx < 0 || tx >= W) continue;
                        float sa = src[x * 4 + 3] / 255.f * c.a;
                        if (sa <= 0) continue;
                        uint8_t* d = dst + (static_cast<size_t>(ty) * W + tx) * 4;
                        float da = d[3] / 255.f, oa = sa + da * (1 - sa);
                        float rgb[3] = {c.r, c.g, c.b};
                        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::lround((rgb[k] * 255.f * sa + d[k] * da * (1 - sa)) / oa));
                        d[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
                    }
                }
            }
            if (rgba) SDL_FreeSurface(rgba);
            if (glyphs) SDL_FreeSurface(glyphs);
            i = j;
        }
        _sprite = Sprite::FromPixels("text", W, H, std::move(px));
        _spriteGeneration = L.generation;
        _spriteWidth = W;
        _spriteHeight = H;
    }
    // Picture corners back in local units (y up), then to the screen.
    float lx0 = r.x + x0 / L.scale, lx1 = r.x + x1 / L.scale, ly1 = r.yMax() - y0 / L.scale, ly0 = r.yMax() - y1 / L.scale;
    Vector2 corners[4] = {transform().TransformPoint({lx0, ly0, 0}).XY(), transform().TransformPoint({lx0, ly1, 0}).XY(),
                          transform().TransformPoint({lx1, ly1, 0}).XY(), transform().TransformPoint({lx1, ly0, 0}).XY()};
    painter.DrawQuad(_sprite.get(), corners, Color{stateTint.r, stateTint.g, stateTint.b, tint.a / std::max(1e-6f, color.a) * 1.f});
}

}  // namespace Engine
