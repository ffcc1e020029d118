#pragma once
// The fonts text is drawn with: Comfortaa for Latin, Greek and Cyrillic, and Debian's Noto
// families for the scripts Comfortaa lacks (Arabic, Devanagari) and for any other character it
// has no glyph for. Each character picks a face by its script, then the first face that has it.
#include <cstdint>
#include <string_view>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

enum class FontFace : uint8_t { Comfortaa, NotoSans, NotoArabic, NotoDevanagari };
constexpr int FONT_FACE_COUNT = 4;

namespace FontSet {

// The file of a face and weight.
std::string_view FilePath(FontFace face, bool bold);
// The face a character is drawn with. `previous` is the face of the character before it in
// the same line, so spaces and punctuation inside Arabic or Hindi words stay with their run.
FontFace FaceFor(char32_t c, FontFace previous, bool hasPrevious);
// An opened font of a face, weight and pixel size, kept for reuse; null (with one error line)
// when the font file cannot be opened.
TTF_Font* Open(FontFace face, bool bold, int px);
// Prepares a font for shaping one run: its direction and the four-letter script tag.
void PrepareRun(TTF_Font* font, bool rightToLeft, std::string_view script);
// The script tag HarfBuzz shapes a run of this face starting with character c in.
std::string_view ScriptTag(FontFace face, char32_t c);

}  // namespace FontSet
}  // namespace Engine
