/*
 * Shows a built-in promotion and replaces it with a remotely configured one when that can be read
 * and its picture loads. Start sets the built-in values, wires the tap and runs the remote step,
 * at once if Firebase is ready and otherwise on its initialization passes. The remote step gets a
 * link and a picture URL from the subclass, which reads two keys or draws from a weighted list.
 * Taps go through OpenOutsideLink, which checks the link again and asks the age gate.
 */
#include "crosspromo/CrossPromotionButton.h"

#include <algorithm>
#include <random>

#include "analytics/EventManager.h"
#include "analytics/FirebaseManager.h"
#include "crosspromo/OutsideLink.h"
#include "crosspromo/Utilities.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/ui/ImageDownload.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace Quillfen::CrossPromo {

namespace {
// Text of nothing but whitespace gives an empty string. Both indexes are inclusive, hence the + 1:
// for " ab " they are 1 and 2, which gives a length of 2.
std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    size_t a = s.find_first_not_of(space);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(space);
    return s.substr(a, b - a + 1);
}
void MissingKey(const std::string& key) { Log::Error("RemoteConfig key '" + key + "' does not exist"); }
}  // namespace

void CrossPromotionButton::Start() {
    // The built-in promotion is put in place before any early return, so the button also has its
    // picture and link when there is no Firebase manager.
    if (image) image->sprite = default_sprite;
    link = default_android_link;
    if (button) button->onClick.Subscribe(*this, [this] { OpenLink(); });
    auto* firebase = FirebaseManager::Instance.Get();
    if (!firebase) return;
    if (firebase->IsInitialized()) {
        RemoteStep();
        return;
    }
    // Every pass from now on runs the step, for as long as the button lives.
    _firebasePass = firebase->OnInitializationPass.Subscribe(*this, [this] { RemoteStep(); });
}

void CrossPromotionButton::OnDestroy() {
    if (auto* firebase = FirebaseManager::Instance.Get()) firebase->OnInitializationPass.Unsubscribe(_firebasePass);
}

std::string CrossPromotionButton::RemoteValue(const std::string& key) {
    auto* firebase = FirebaseManager::Instance.Get();
    return firebase ? firebase->GetValue(key) : std::string();
}

void CrossPromotionButton::RemoteStep() {
    std::string remoteLink, imgUrl;
    if (!GetRemoteConfigInfo(remoteLink, imgUrl)) return;
    remoteLink = Trim(remoteLink);
    imgUrl = Trim(imgUrl);
    // A remote link could send the tap anywhere: only web and store pages are taken.
    if (!Utilities::IsOpenableURL(remoteLink)) {
        Log::Warning("[CrossPromotionButton] the remote link is not a web or store page; the built-in promotion stays");
        return;
    }
    if (!image) return;
    // The download can finish after the button is destroyed, so the callback holds a Ref it can
    // test. The link changes only once the picture has loaded; setting it earlier would send a tap
    // to the remote game while the built-in picture still shows.
    Ref<CrossPromotionButton> self(this);
    UI::LoadImageInto(*image, imgUrl,
                       {.onLoaded =
                            [self, remoteLink] {
                                if (self) self->link = remoteLink;
                            },
                        .onError = [imgUrl](const std::string& why) {
                            Log::Warning("[CrossPromotionButton] picture " + imgUrl + " not loaded (" + why + "); the built-in promotion stays");
                        }});
}

void CrossPromotionButton::OpenLink() { OpenOutsideLink(link); }

// Both values must be present. On false the link may already be filled in, so callers must ignore
// the outputs then, as RemoteStep does.
bool SingleCrossPromotionButton::GetRemoteConfigInfo(std::string& outLink, std::string& imgUrl) {
    outLink = RemoteValue(m_crossPromo_Android.m_link);
    if (outLink.empty()) {
        MissingKey(m_crossPromo_Android.m_link);
        return false;
    }
    imgUrl = RemoteValue(m_crossPromo_Android.m_image);
    if (imgUrl.empty()) {
        MissingKey(m_crossPromo_Android.m_image);
        return false;
    }
    return true;
}

void ReadJson(Json::ObjectReader& r, CrossPromotionJson& p) {
    r.Field("link", p.link);
    r.Field("img", p.img);
    r.Field("prob", p.prob);
    r.Field("nombre", p.nombre);
}

// Walks the list, taking each weight off the draw until nothing is left. With weights 1, 3, 6 and
// u = 0.35 the draw is 3.5, then 2.5, then -0.5, so index 1 is chosen. Weights need not add up to
// 100. If none is positive the first entry wins. An empty list gives 0, which is no valid index,
// so callers must rule that out.
size_t MultipleCrossPromotionButton::ChooseWeighted(const std::vector<CrossPromotionJson>& sorted, float u) {
    if (sorted.empty()) return 0;
    float total = 0;
    for (const auto& p : sorted) total += static_cast<float>(std::max(p.prob, 0));
    float r = total * u;
    for (size_t i = 0; i < sorted.size(); ++i) {
        r -= static_cast<float>(std::max(sorted[i].prob, 0));
        if (r <= 0) return i;
    }
    // Rounding of the float total can leave a crumb: the walk ends on the last entry.
    return sorted.size() - 1;
}

bool MultipleCrossPromotionButton::GetRemoteConfigInfo(std::string& outLink, std::string& imgUrl) {
    const std::string text = RemoteValue(remoteConfig_key_android);
    std::vector<CrossPromotionJson> list;
    Json::Document doc = Json::Document::Parse(text, "[MultipleCrossPromotionButton] remote value '" + remoteConfig_key_android + "'");
    // A missing value, unreadable JSON and an empty list all end here, which also guarantees
    // ChooseWeighted at least one entry.
    if (text.empty() || !Json::Read(doc, list) || list.empty()) {
        MissingKey(remoteConfig_key_android);
        return false;
    }
    // A stable sort keeps entries of equal weight in their remote order, so the entry a draw lands
    // on does not depend on the sort's implementation.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.prob < b.prob; });
    std::mt19937 generator(seedSource ? seedSource() : std::random_device{}());
    float u = std::uniform_real_distribution<float>(0.f, 1.f)(generator);
    // Some standard libraries can round a float draw up to exactly 1.
    if (u >= 1.f) u = 0.f;  // [0, 1)
    crossPromotions = std::move(list);
    currentCrossPromotion = crossPromotions[ChooseWeighted(crossPromotions, u)];
    outLink = currentCrossPromotion->link;
    imgUrl = currentCrossPromotion->img;
    return true;
}

void MultipleCrossPromotionButton::OpenLink() {
    // With no entry chosen yet the built-in link opens and no game is named.
    std::optional<std::string> game;
    if (currentCrossPromotion) game = currentCrossPromotion->nombre;
    // The name is captured by value at the tap, because the callback waits for the age gate and
    // must not depend on the button still being there.
    OpenOutsideLink(link, [game] {
        if (!game) return;
        if (auto* events = EventManager::Instance.Get()) events->Send("more_games", "game", *game);
    });
}

}  // namespace Quillfen::CrossPromo
