/*
 * Builds the menu's interface pieces in code. Each factory creates an object under the given
 * parent, adds and sets up its components, and returns a reference so that the caller can place it
 * or change it further. The pieces stack: a button contains a label, and the localized forms start
 * with empty text and add a SetText component for the text code. Button faces, balloons and the
 * sky are sprites made from SVG text.
 */
#include "game/menu/MenuWidgets.h"
#include <cstdio>
#include "localization/SetText.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"

using namespace Engine;

namespace MenuWidgets {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128, written 80. The buffer holds "#", six digits and
// the terminator, which requires components from 0 to 1. Alpha is left out; RoundedRect writes the
// fill's alpha separately.
std::string Hex(Color c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
    return buffer;
}
std::string Opacity(Color c) { return std::to_string(c.a); }
// Scales the colour channels and keeps alpha: factor 0.75 turns #FF0000 into #BF0000.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
}  // namespace

// Both anchors meet in one point, so the size is the object's own and does not grow with the
// parent. With the pivot in the middle, the offset runs from the anchor point to the object's
// centre.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
    auto& rect = object.UseTransform<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Canvas& CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    auto& object = UI::CreateUIObject(name, parent);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Sizes and offsets below this canvas are written for a 1280 x 720 screen.
    canvas.SetReferenceResolution({1280, 720}, 0.5f);
    return canvas;
}

// Fills its parent, so it covers the screen only if the parent does. No sprite is set here; the
// colour is all it is given.
Image& FullScreenImage(const std::string& name, Transform& parent, Color color) {
    auto& object = UI::CreateUIObject(name, &parent);
    UI::RectOf(object)->StretchToParent();
    auto& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

// Sets no size or position, which is left to the caller, for instance through Place. The aspect is
// preserved, so a rectangle of another shape does not distort the picture.
Image& CreateImage(const std::string& name, Transform& parent, std::shared_ptr<Sprite> sprite, Color color) {
    auto& object = UI::CreateUIObject(name, &parent);
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.preserveAspect = true;
    return image;
}

// Stretches over the parent and lets the text shrink to fit, from maxSize down to 10, so maxSize
// should not be below 10. Long translations get smaller letters instead of needing a wider box.
Text& Label(const std::string& name, Transform& parent, const std::string& value, int maxSize, Color color) {
    auto& object = UI::CreateUIObject(name, &parent);
    UI::RectOf(object)->StretchToParent();
    auto& text = object.AddComponent<Text>();
    text.SetText(value);
    text.SetBold(true);
    text.SetFontSize(maxSize);
    text.alignment = TextAnchor::MiddleCenter;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = maxSize;
    text.color = color;
    // Keeps the text from catching taps meant for the button beneath it.
    text.raycastTarget = false;
    return text;
}

// The image is the face that takes the press, since the label ignores pointers. Its border is the
// same colour at 80 percent brightness.
Button& LabelButton(const std::string& name, Transform& parent, Color color, const std::string& value, int textSize) {
    auto& object = UI::CreateUIObject(name, &parent);
    auto& image = object.AddComponent<Image>();
    image.sprite = RoundedRect(color, 0.3f, Darker(color, 0.8f));
    auto& button = object.AddComponent<Button>();
    auto& label = Label("Label", object.transform(), value, textSize, {1, 1, 1, 1});
    auto* labelRect = UI::RectOf(label.gameObject());
    // Label stretched the text over the whole button; these offsets then pull it in by 16 at the
    // sides and 8 at top and bottom. A 200 x 80 button leaves 168 x 64 for the text.
    labelRect->SetOffsetMin({16, 8});
    labelRect->SetOffsetMax({-16, -8});
    return button;
}

// The label starts empty and leaves its text to the SetText component, which is given the code and
// not the words.
Text& LocalizedLabel(const std::string& name, Transform& parent, const std::string& textCode, int maxSize, Color color) {
    Text& text = Label(name, parent, "", maxSize, color);
    text.gameObject().AddComponent<Quillfen::SetText>(textCode);
    return text;
}

Button& LocalizedButton(const std::string& name, Transform& parent, Color color, const std::string& textCode, int textSize) {
    Button& button = LabelButton(name, parent, color, "", textSize);
    // Relies on LabelButton naming its child "Label". The result of Find is used unchecked, so a
    // new name there has to be changed here too.
    button.transform().Find("Label")->gameObject().AddComponent<Quillfen::SetText>(textCode);
    return button;
}

// Resolving first means a path with no picture returns null and never reaches Load.
std::shared_ptr<Sprite> ArtOrNull(const std::string& path) {
    return Resources::ResolveFor<Sprite>(path) ? Resources::Load<Sprite>(path) : nullptr;
}

// The radius is a share of half the 200-unit picture, so 0.3 gives rx = 30. From 0.96 up it
// reaches half of the 192-unit square, where SVG limits it, and the shape is a circle. The 4-unit
// inset leaves room for the outer half of the 5-unit stroke, 2.5 units.
std::shared_ptr<Sprite> RoundedRect(Color fill, float radius, Color border) {
    int r = int(radius * 100);
    // A border with alpha 0 means no outline; with any higher alpha it is drawn fully opaque,
    // since Hex carries no alpha.
    std::string stroke = border.a > 0 ? " stroke=\"" + Hex(border) + "\" stroke-width=\"5\"" : "";
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
                      "<rect x=\"4\" y=\"4\" width=\"192\" height=\"192\" rx=\"" + std::to_string(r) + "\" fill=\"" + Hex(fill) +
                      "\" fill-opacity=\"" + Opacity(fill) + "\"" + stroke + "/></svg>";
    return Sprite::FromSvg("rounded" + Hex(fill), svg);
}

// Has the same shapes and name prefix as MenuArt::Balloon, so a change to one belongs in both. The
// body's alpha has no effect: the fill is written as an opaque colour.
std::shared_ptr<Sprite> Balloon(Color body) {
    std::string fill = Hex(body), dark = Hex(Darker(body, 0.75f));
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"180\" viewBox=\"0 0 120 180\">"
                      "<path d=\"M60 128 Q58 150 66 178\" stroke=\"#8A8A8A\" stroke-width=\"2\" fill=\"none\"/>"
                      "<ellipse cx=\"60\" cy=\"62\" rx=\"52\" ry=\"60\" fill=\"" + fill + "\" stroke=\"" + dark + "\" stroke-width=\"3\"/>"
                      "<path d=\"M52 121 L68 121 L64 130 L56 130 Z\" fill=\"" + dark + "\"/>"
                      "<ellipse cx=\"40\" cy=\"38\" rx=\"11\" ry=\"18\" fill=\"#FFFFFF\" fill-opacity=\"0.55\"/></svg>";
    return Sprite::FromSvg("balloon" + fill, svg);
}

// Shares its drawing and the name "menu-sky" with MenuArt::SkyGradient; keep the two alike, or one
// name would stand for two pictures.
std::shared_ptr<Sprite> SkyGradient() {
    // Drawn stretched over the view, so it is laid out for a wide screen: sky, clouds, hills.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\" viewBox=\"0 0 320 180\">"
                      "<defs><linearGradient id=\"sky\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
                      "<stop offset=\"0%\" stop-color=\"#7EC8F5\"/><stop offset=\"100%\" stop-color=\"#E3F6FF\"/>"
                      "</linearGradient></defs><rect width=\"320\" height=\"180\" fill=\"url(#sky)\"/>"
                      "<g fill=\"#FFFFFF\" fill-opacity=\"0.85\"><ellipse cx=\"50\" cy=\"30\" rx=\"30\" ry=\"9\"/>"
                      "<ellipse cx=\"66\" cy=\"24\" rx=\"18\" ry=\"9\"/><ellipse cx=\"250\" cy=\"40\" rx=\"34\" ry=\"10\"/>"
                      "<ellipse cx=\"232\" cy=\"34\" rx=\"18\" ry=\"9\"/></g>"
                      "<path d=\"M0 150 Q80 128 160 146 T320 140 L320 180 L0 180 Z\" fill=\"#8BCB6A\"/>"
                      "<path d=\"M0 162 Q100 146 200 162 T320 158 L320 180 L0 180 Z\" fill=\"#6DB54E\"/></svg>";
    return Sprite::FromSvg("menu-sky", svg);
}

}  // namespace MenuWidgets
