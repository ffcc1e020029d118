#pragma once
// A button that promotes one other game with a picture and a link, both of which remote values
// can change: the built-in promotion shows until the remote picture has loaded, then the
// remote picture and link. Every remote link is checked before use: only web and store pages.
//
// SingleCrossPromotionButton reads the link and the picture URL from two remote keys;
// MultipleCrossPromotionButton reads a JSON list of promotions under one key and picks one at
// random by weight, naming the chosen game in the "more_games" event of a tap.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/json/JsonReader.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class CrossPromotionButton : public Engine::Component {
public:
    // Scene set-up.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Sprite> default_sprite;
    std::string default_android_link;
    std::string default_ios_link;

    // The link a tap opens.
    std::string link;
    const std::string& default_link() const { return default_android_link; }

    void Start() override;
    void OnDestroy() override;

protected:
    // Both values, when they could be read.
    virtual bool GetRemoteConfigInfo(std::string& link, std::string& img_url) = 0;
    virtual void OpenLink();
    // A remote value as text ("" when missing).
    static std::string RemoteValue(const std::string& key);

private:
    void RemoteStep();
    Engine::SubscriptionId _firebasePass = 0;
};

class SingleCrossPromotionButton : public CrossPromotionButton {
public:
    struct CrossPromoData {
        std::string m_link;   // remote key of the link
        std::string m_image;  // remote key of the picture URL
    };
    CrossPromoData m_crossPromo_Android;
    CrossPromoData m_crossPromo_iOS;
    const CrossPromoData& m_crossPromo() const { return m_crossPromo_Android; }

protected:
    bool GetRemoteConfigInfo(std::string& link, std::string& img_url) override;
};

struct CrossPromotionJson {
    std::string link;
    std::string img;
    int32_t prob = 0;
    std::string nombre;
};
void ReadJson(Engine::Json::ObjectReader& r, CrossPromotionJson& p);

class MultipleCrossPromotionButton : public CrossPromotionButton {
public:
    std::string remoteConfig_key_android;
    std::string remoteConfig_key_ios;
    const std::string& remoteConfig_key() const { return remoteConfig_key_android; }

    std::vector<CrossPromotionJson> crossPromotions;
    std::optional<CrossPromotionJson> currentCrossPromotion;

    // The weighted choice over a list sorted by weight, for a draw u in [0, 1): negative
    // weights count as nothing, and the last entry is taken when the walk ends without one.
    static size_t ChooseWeighted(const std::vector<CrossPromotionJson>& sorted, float u);
    // Seeds the generator of each draw (the platform's random device unless set).
    static inline std::function<uint32_t()> seedSource;

protected:
    bool GetRemoteConfigInfo(std::string& link, std::string& img_url) override;
    void OpenLink() override;
};

}  // namespace Quillfen::CrossPromo
