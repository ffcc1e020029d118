/*
 * Chooses a font face for each character and hands out opened SDL_ttf fonts. FaceFor tries
 * candidate faces through Provides, which opens them at a small probe size with Open; a run is
 * then shaped with a font from Open at its real size, after PrepareRun has set its direction and
 * the tag from ScriptTag. Opened fonts sit in one cache shared by all callers, with no lock around
 * it, so calls must not overlap between threads.
 */
#include "platform/ui/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/SdlContext.h"

namespace Engine::FontSet {

namespace {

constexpr const char* COMFORTAA = "/usr/share/fonts/truetype/comfortaa/";
constexpr const char* NOTO = "/usr/share/fonts/truetype/noto/";

struct FaceFiles {
    const char* folder;
    const char* regular;
    const char* bold;
};
// Indexed by the numeric value of FontFace, so the rows must stay in the order of the enum.
constexpr std::array<FaceFiles, FONT_FACE_COUNT> FILES = {{
    {COMFORTAA, "Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"},
    {NOTO, "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    {NOTO, "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
    {NOTO, "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
}};

// The order in which faces are tried for a character its own script's face lacks.
constexpr std::array<FontFace, FONT_FACE_COUNT> FALLBACK = {FontFace::Comfortaa, FontFace::NotoSans, FontFace::NotoArabic,
                                                            FontFace::NotoDevanagari};

// Lets the cache own its fonts: dropping an entry closes the font.
struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsDevanagari(char32_t c) { return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF); }
bool IsGreek(char32_t c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }
bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x052F; }

// Spaces, digits, punctuation, joiners and combining marks belong to no script of their own.
bool IsCommon(char32_t c) {
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return (c >= 0x2000 && c <= 0x206F) || (c >= 0x0300 && c <= 0x036F) || c == 0x00A0 || c == 0x00AB || c == 0x00BB ||
           c == 0x00A1 || c == 0x00BF || c == 0x25CC;
}

// A probe size for asking whether a face has a glyph.
constexpr int PROBE_PX = 16;

// A face whose file cannot be opened counts as lacking the character, so the search moves on. The
// regular weight answers for bold text too.
bool Provides(FontFace face, char32_t c) {
    TTF_Font* f = Open(face, false, PROBE_PX);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
}

}  // namespace

std::string_view FilePath(FontFace face, bool bold) {
    // Built on the first call and kept until the program ends, so the returned views stay valid.
    static std::array<std::string, FONT_FACE_COUNT * 2> paths = [] {
        std::array<std::string, FONT_FACE_COUNT * 2> out;
        for (size_t i = 0; i < FILES.size(); ++i) {
            out[i * 2] = std::string(FILES[i].folder) + FILES[i].regular;
            out[i * 2 + 1] = std::string(FILES[i].folder) + FILES[i].bold;
        }
        return out;
    }();
    return paths[static_cast<size_t>(face) * 2 + (bold ? 1 : 0)];
}

TTF_Font* Open(FontFace face, bool bold, int px) {
    static std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    static std::array<bool, FONT_FACE_COUNT * 2> warned{};
    px = std::clamp(px, 1, 512);
    int slot = static_cast<int>(face) * 2 + (bold ? 1 : 0);
    // Eight slots per pixel size keep keys distinct: bold NotoSans (slot 3) at 16 px gives 16 * 4
    // * 2 + 3 = 131.
    int key = px * FONT_FACE_COUNT * 2 + slot;
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    // A file that failed once is not tried again at any size, which keeps the log to one line. A
    // failed SDL start is not remembered, so a later call tries again.
    if (warned[static_cast<size_t>(slot)] || !SdlContext::EnsureImageAndFonts()) return nullptr;
    // Emptying the cache closes the fonts in it, so a pointer from an earlier call must not be
    // kept across further calls, including those FaceFor makes.
    if (fonts.size() > 160) fonts.clear();
    std::string path(FilePath(face, bold));
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        Log::Error("[UI] cannot open the font " + path + ": " + TTF_GetError());
        warned[static_cast<size_t>(slot)] = true;
        return nullptr;
    }
    fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

FontFace FaceFor(char32_t c, FontFace previous, bool hasPrevious) {
    if (IsArabic(c) && Provides(FontFace::NotoArabic, c)) return FontFace::NotoArabic;
    if (IsDevanagari(c) && Provides(FontFace::NotoDevanagari, c)) return FontFace::NotoDevanagari;
    // Must come before the fallback loop, or a space between two Arabic words could go to an
    // earlier face in FALLBACK and split the run.
    if (IsCommon(c) && hasPrevious && Provides(previous, c)) return previous;
    for (FontFace face : FALLBACK)
        if (Provides(face, c)) return face;
    return FontFace::Comfortaa;  // drawn as the font's missing-glyph box
}

// The settings stay on the shared cached font, so they have to be set again for each run.
void PrepareRun(TTF_Font* font, bool rightToLeft, std::string_view script) {
    if (!font) return;
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // The fifth byte is the terminating zero SDL_ttf needs, which a string_view does not promise.
    char tag[5] = {0, 0, 0, 0, 0};
    std::copy_n(script.begin(), std::min<size_t>(script.size(), 4), tag);
    TTF_SetFontScriptName(font, tag);
}

std::string_view ScriptTag(FontFace face, char32_t c) {
    switch (face) {
        case FontFace::NotoArabic: return "Arab";
        case FontFace::NotoDevanagari: return "Deva";
        default: break;
    }
    if (IsGreek(c)) return "Grek";
    if (IsCyrillic(c)) return "Cyrl";
    return "Latn";
}

}  // namespace Engine::FontSet
