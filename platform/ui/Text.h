#pragma once
// A text field drawn with the Comfortaa font (regular and bold), and with Noto faces for the
// scripts it lacks (see FontSet). Lines are shaped (Arabic joins, Devanagari conjuncts) and
// drawn in bidirectional order; a right-to-left line mirrors left and right alignment. Wraps
// at its width or overflows, aligns to one of nine anchors, and can shrink the font to fit.
// Rich text markup: <color=#RRGGBB[AA]> or <color=white> (a dozen names)..</color>, <b>..</b>, <link="id">..</link>
// (also <link=id>); unknown tags are shown as written.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Graphic.h"

namespace Engine {

class Sprite;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };

struct TextLinkInfo {
    std::string id;
    std::string text;         // the visible characters of the link
    int firstCharacterIndex;  // into the visible characters
    int characterCount;
};

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    bool bold() const { return _bold; }
    void SetBold(bool b);
    bool richText() const { return _richText; }
    void SetRichText(bool r);
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.f;
    // Auto-size: the largest font size in [min, max] whose text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The font size actually used after auto-size.
    int usedFontSize() const;
    // The text without markup.
    const std::string& visibleText() const;
    int characterCount() const;

    // Links of rich text, in order of appearance.
    const std::vector<TextLinkInfo>& GetLinks() const;
    // Index of the link under a screen point, or -1.
    int FindIntersectingLink(Vector2 screen) const;
    // Colour of one visible character (markup colour or the text colour).
    Color GetCharacterColor(int index) const;
    // Overrides one visible character's colour (hover colouring of links).
    void SetCharacterColor(int index, Color c);
    void ResetCharacterColors();

    float preferredWidth() const override;
    float preferredHeight() const override;
    void DrawGraphic(Painter& painter) override;

    Text();
    ~Text() override;

    struct Layout;  // implementation detail, public for the layout code

private:
    const Layout& CurrentLayout() const;
    Color CharacterColor(const Layout& layout, int index) const;
    // Width and height of the text at its font size, wrapped at `wrapWidth` (< 0: no wrapping).
    std::pair<float, float> MeasuredSize(float wrapWidth) const;
    void Invalidate();
    std::string _text;
    int _fontSize = 24;
    bool _bold = false;
    bool _richText = true;
    std::unique_ptr<Layout> _layout;
    mutable std::shared_ptr<Sprite> _sprite;
    // What the picture was drawn from: placement, size and each character's colour (RGBA8).
    uint64_t _spriteGeneration = 0;
    int _spriteWidth = 0, _spriteHeight = 0;
    float _spriteX0 = 0, _spriteY0 = 0;  // the picture's top-left corner in layout pixels
    std::vector<uint32_t> _spriteColors;
};

}  // namespace Engine
