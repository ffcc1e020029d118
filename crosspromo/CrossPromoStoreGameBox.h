#pragma once
// The entries of the store screen: a game box of the grid (icon, name, the game's colour) and
// the featured slot above the grid (the featured picture). Both start under a white overlay,
// which fades out once their picture has arrived; only then can they be tapped. A tap opens
// the game's tracking link, marked with where the visit came from.
#include <cstdint>

#include "crosspromo/Utilities.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class StoreEntry : public Engine::Component {
public:
    // Scene set-up (the templates).
    Engine::Ref<Engine::Image> m_gameIcon;
    Engine::Ref<Engine::Image> m_background;  // tinted with the game's colour
    Engine::Ref<Engine::Text> m_gameNameText;
    Engine::Ref<Engine::Image> m_fadeImg;     // the white overlay
    Engine::Ref<Engine::Button> m_button;

    int32_t Index() const { return _index; }
    // Fills the entry with game `index` in `systemLanguage`.
    void Initialize(int32_t index, LanguageCode systemLanguage);
    // The overlay fades out and the entry becomes tappable.
    void Show();
    void Click();
    bool shown() const { return _shown; }

    void Awake() override;
    void OnEnable() override;

protected:
    // The name strip's upper edge, as a share of the entry's height.
    virtual float NameTop() const = 0;
    // Starts fetching the entry's picture.
    virtual void LoadPicture(int32_t index) = 0;
    virtual void StartFrames(int32_t) {}

    int32_t _index = 0;
    LanguageCode m_systemLanguage = LanguageCode::EN;
    Engine::RectTransform* m_RT = nullptr;  // its own rectangle
    Engine::RectTransform* NameRect() const;

private:
    Engine::Sequence InitializeAfterFrame(int32_t index);
    bool _shown = false;
};

class CrossPromoStoreGameBox : public StoreEntry {
public:
    bool HasIcon() const { return m_hasIcon; }

protected:
    float NameTop() const override;
    void LoadPicture(int32_t index) override;
    void StartFrames(int32_t index) override;

private:
    bool m_hasIcon = true;
};

class CrossPromoStoreFeatured : public StoreEntry {
public:
    bool HasFeatured() const { return m_hasFeatured; }

protected:
    float NameTop() const override { return 0.2f; }
    void LoadPicture(int32_t index) override;

private:
    bool m_hasFeatured = true;
};

}  // namespace Quillfen::CrossPromo
