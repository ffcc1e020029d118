// "01_Menu": the sky, floating balloons, the eleven mode buttons with their titles, the parents'
// button with the age gate and the parental panel behind it, the language selector, the bar of
// the maker's other games with the store button, the version text, the exit question and the
// menu music.
#include <string>
#include <vector>
#include "ads/native/NativeAdDisplay.h"
#include "audio/AudioManager.h"
#include "audio/OnClickSound.h"
#include "crosspromo/CrossPromoViews.h"
#include "foundation/InitializableSystem.h"
#include "analytics/FirebaseManager.h"
#include "game/main/GameMode.h"
#include "game/main/CoverBackground.h"
#include "game/main/LanguageContent.h"
#include "game/main/LocalizedVoices.h"
#include "game/main/ScreenLayout.h"
#include "game/menu/GameManager.h"
#include "game/menu/LogScreenViewOnStart.h"
#include "game/menu/MatchWidth.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuButton.h"
#include "game/menu/MenuButtonsManager.h"
#include "game/menu/MenuGrid.h"
#include "game/menu/MinimumWidth.h"
#include "game/menu/MenuReadyProbe.h"
#include "game/menu/MenuArt.h"
#include "game/menu/RandomDelayDoPath.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/LaunchOptions.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/tween/PathAnimation.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "parental/AgeVerificationButton.h"
#include "parental/ParentalPanel.h"
#include "parental/ParentalPanelView.h"
#include "popups/Popup.h"
#include "popups/RateNativo.h"
#include "scenes/ExitQuestion.h"
#include "scenes/ManagerSettings.h"
#include "scenes/AgeGate.h"
#include "scenes/Managers.h"
#include "scenes/RemotePopups.h"
#include "scenes/Scenes.h"
#include "widgets/Label.h"
#include "widgets/LanguageSelector.h"
#include "widgets/PopupWindow.h"
#include "widgets/RoundedRect.h"

using namespace Engine;
using namespace MenuArt;
using namespace Quillfen::Widgets;
using MainGame::SCREEN_LAYOUT;
namespace Anchor = Engine::UI::Anchor;
namespace Pivot = Engine::UI::Pivot;

namespace {

constexpr const char* SCREEN_NAME = "menu_screen";

// Every tap of a menu button clicks and is reported under the button's object name.
void ReportTaps(Button& button) {
    button.gameObject().AddComponent<Quillfen::OnClickSound>("click");
    std::string name = button.gameObject().name();
    button.onClick.Subscribe(button, [name] { GameManager::LogButtonTap(name, SCREEN_NAME); });
}

using TitlePicture = MainGame::SpriteRef MainGame::SO_LanguageContent::*;
using SpokenName = MainGame::ClipRef MainGame::SO_LanguageContent::*;
using MainGame::SO_LanguageContent;

struct ModeButton {
    const char* id;         // object name, as in "games_settings"
    GameMode mode;
    TitlePicture title;     // its title picture in the language content
    const char* titleCode;  // the title's text, for a language without the picture
    Color color;
    const char* glyph;      // drawn on its generated balloon when the art is missing
    const char* art;        // its card in the menu art
    const char* voice;      // its spoken name among the language's button clips
    SpokenName spoken;      // the same clip in the language content, where the record has it
};

const ModeButton MODE_BUTTONS[] = {
    {"faces", GameMode::faces, &SO_LanguageContent::colorsTitle, "mode_colors", {0.90f, 0.22f, 0.21f, 1}, "", "colors", "buttons/colors", &SO_LanguageContent::colorsButton},
    {"shapes", GameMode::shapes, &SO_LanguageContent::shapesTitle, "mode_shapes", {0.26f, 0.63f, 0.28f, 1}, "\xE2\x97\x8F\xE2\x96\xB2", "shapes", "buttons/shapes", nullptr},
    {"letters", GameMode::letters, &SO_LanguageContent::lettersTitle, "mode_letters", {0.12f, 0.53f, 0.90f, 1}, "ABC", "letters", "buttons/letters", nullptr},
    {"numbers", GameMode::numbers, &SO_LanguageContent::numbersTitle, "mode_numbers", {0.98f, 0.55f, 0.0f, 1}, "123", "numbers", "buttons/numbers", nullptr},
    {"animals", GameMode::animals, &SO_LanguageContent::animalsTitle, "mode_animals", {0.55f, 0.38f, 0.27f, 1}, "", "animals", "buttons/animals", nullptr},
    {"classic", GameMode::classic, &SO_LanguageContent::classicTitle, "mode_classic", {0.94f, 0.38f, 0.57f, 1}, "", "classic", "buttons/classic", nullptr},
    {"frutas", GameMode::frutas, &SO_LanguageContent::frutasTitle, "mode_frutas", {0.99f, 0.85f, 0.21f, 1}, "", "frutas", "buttons/frutas", &SO_LanguageContent::frutasButton},
    {"coches", GameMode::coches, &SO_LanguageContent::transportesTitle, "mode_transportes", {0.0f, 0.59f, 0.65f, 1}, "", "transportes", "buttons/transportes", &SO_LanguageContent::transportesButton},
    {"instrumentos", GameMode::instrumentos, &SO_LanguageContent::instrumentosTitle, "mode_instrumentos", {0.56f, 0.14f, 0.67f, 1}, "", "instrumentos", "buttons/instrumentos", &SO_LanguageContent::instrumentosButton},
    {"juguetes", GameMode::juguetes, &SO_LanguageContent::juguetesTitle, "mode_juguetes", {0.40f, 0.73f, 0.42f, 1}, "", "juguetes", "buttons/juguetes", &SO_LanguageContent::juguetesButton},
    {"profesiones", GameMode::profesiones, &SO_LanguageContent::profesionesTitle, "mode_profesiones", {0.36f, 0.42f, 0.75f, 1}, "", "profesiones", "buttons/profesiones", &SO_LanguageContent::profesionesButton},
};

// The mode's card from the menu art, or a generated balloon when the art is missing.
std::shared_ptr<Sprite> ModeCard(const ModeButton& b) {
    return ArtOrNull(std::string("menu/button_") + b.art);
}

void AddCameraAndSky() {
    auto& cameraObject = World::Get().CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>().backgroundColor = {0.49f, 0.78f, 0.96f, 1};
    cameraObject.AddComponent<MatchWidth>().sceneWidth = 13;

    // The packaged sky, tall or wide as the screen is, scaled to cover it; the generated one
    // when the content lacks it.
    auto& sky = World::Get().CreateObject("Sky");
    auto& renderer = sky.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = -100;
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (const char* art : {"menu/background", "menu/background_wide"})
        if (auto picture = ArtOrNull(art)) pictures.push_back(picture);
    if (pictures.empty()) pictures.push_back(SkyGradient());
    sky.AddComponent<MainGame::CoverBackground>(std::move(pictures));

    // Balloons drifting up behind the buttons, each on its own schedule.
    const Color colors[] = {{0.90f, 0.22f, 0.21f, 1}, {0.99f, 0.85f, 0.21f, 1}, {0.12f, 0.53f, 0.90f, 1},
                            {0.26f, 0.63f, 0.28f, 1}, {0.94f, 0.38f, 0.57f, 1}};
    for (int i = 0; i < 5; ++i) {
        auto& balloon = World::Get().CreateObject("FloatingBalloon" + std::to_string(i));
        auto& r = balloon.AddComponent<SpriteRenderer>();
        r.sprite = Balloon(colors[i]);
        r.sortingOrder = -50;
        r.color.a = 0.8f;
        float x = -5.5f + 2.75f * static_cast<float>(i);
        balloon.transform().SetPosition({x, -6, 0});
        auto& path = balloon.AddComponent<PathAnimation>();
        path.waypoints = {{x, -6, 0}, {x + 0.6f, -1, 0}, {x - 0.4f, 3, 0}, {x + 0.3f, 7, 0}};
        path.shape = PathAnimation::Shape::Smooth;
        path.duration = 9 + static_cast<float>(i);
        path.ease = Ease::Linear;
        path.autoPlay = false;
        balloon.AddComponent<RandomDelayDoPath>().pathAnimation = &path;
    }
}

// Where a card's title band is (the menu art keeps it light), as anchors of the card.
constexpr UI::Anchors TITLE_BAND{Vector2{0.0667f, 0.075f}, Vector2{0.9333f, 0.355f}};

Button& AddModeButton(const ModeButton& entry, Transform& grid, Menu& menu) {
    auto card = ModeCard(entry);
    Button& button = UI::Button(grid, {.rect = {.name = entry.id},
                                       .sprite = card ? card : RoundedRect({.fill = {1, 1, 1, 0.92f}, .radius = 0.18f, .border = entry.color})});
    GameObject& object = button.gameObject();
    auto& modeButton = object.AddComponent<MenuButton>();
    modeButton.gameMode = entry.mode;
    Ref<MenuButton> modeRef(&modeButton);
    button.onClick.Subscribe(modeButton, [modeRef] {
        if (modeRef) modeRef->ClickButton();
    });
    ReportTaps(button);

    if (!card) {
        Image& picture = UI::Image(object.transform(), {.rect = {.name = "Picture", .anchor = {{0.1f, 0.30f}, {0.9f, 0.95f}}},
                                                        .sprite = Balloon(entry.color),
                                                        .preserveAspect = true,
                                                        .raycastTarget = false});
        // On the balloon's body: 30 units above the bottom of the picture, 10 below its top.
        if (*entry.glyph) Label(picture.transform(), {.rect = {.name = "Glyph", .pos = {0, 10}, .size = {0, -40}}, .text = entry.glyph, .size = 40, .color = Color::White()});
    }
    // The title picture of the language fills the band with its proportions kept; a language
    // without one shows its text there.
    Image& title = UI::Image(object.transform(), {.rect = {.name = "Title", .anchor = TITLE_BAND}, .preserveAspect = true, .raycastTarget = false});
    Text& text = Label(title.transform(), {.size = 30, .minSize = 12, .wrap = false});
    menu.titles.push_back({.images = {&title}, .picture = entry.title, .fields = {&text}, .textKey = entry.titleCode});
    return button;
}

// The parents' button is the language's whole picture of it (lock and words); without one, the
// wordless button with the text on it.
Button& AddParentsButton(Transform& area, Menu& menu) {
    Button& parents = UI::Button(area, {.rect = {.name = "ForParentsButton", .anchor = Anchor::TopLeft, .pivot = Pivot::MiddleLeft, .pos = {20, -55}, .size = {240, 82}},
                                        .preserveAspect = true});
    GameObject& words = UI::Rect(parents.transform(), {.name = "Label", .anchor = {{0.3f, 0.15f}, {0.95f, 0.85f}}});
    Text& text = Label(words.transform(), {.size = 28, .minSize = 12, .color = Color::White()});
    menu.titles.push_back({.images = {parents.GetComponent<Image>()},
                           .picture = &SO_LanguageContent::forParents,
                           .fields = {&text},
                           .textKey = "for_parents",
                           .fallback = ArtOrNull("menu/button_parents")});
    return parents;
}

void AddLanguageSelector(Transform& canvas) {
    // Wide enough for the longest language name between the arrows.
    LanguageSelectorParts selector = LanguageSelector(canvas, {.rect = {.name = "LanguageSelector", .anchor = Anchor::TopRight, .pivot = Pivot::MiddleRight, .pos = {-20, -55}, .size = {340, 80}}, .nameSize = 26});
    ReportTaps(*selector.previous);
    ReportTaps(*selector.next);
}

// The parents' button opens the age gate; a correct year opens the parental panel. The gate
// is the scene's: the exit question of a kiosk run asks it too.
Quillfen::AgeVerification& AddParentalArea(Button& parentsButton) {
    Quillfen::AgeVerification& gate = *AddAgeGate().gate;
    Quillfen::ParentalLinks links;
    ApplyManagerSettings("ParentalPanel", links);

    Quillfen::ParentalPanelParts panel = Quillfen::BuildParentalPanel({.scaler = SCREEN_LAYOUT, .links = links});
    ClickOnEveryButton(panel.canvas->gameObject());
    // Rating goes through the store's review card, its page only when no card comes.
    panel.panel->rateFlow = [] {
        if (auto* rate = Quillfen::RateNativo::Instance.Get()) rate->Rate();
    };

    auto& gated = parentsButton.gameObject().AddComponent<Quillfen::AgeVerificationButton>();
    gated.button = &parentsButton;
    Ref<Quillfen::Popup> panelPopup(panel.popup);
    gated.onClickAfterAgeVerification.Subscribe(gated, [panelPopup] {
        if (panelPopup) panelPopup->Open();
    });
    return gate;
}

// The top bar (parents' button, language selector), a strip kept free along the bottom edge for
// the bar of the maker's other games, and the side margins, in canvas units.
constexpr float TOP_BAR = 112, BOTTOM_STRIP = 104, SIDE_MARGIN = 24;
// The parents' button (20 to 260), the rating star (293 to 377), a gap, the language selector
// (340) and the margin.
constexpr float TOP_BAR_WIDTH = 377 + 12 + 340 + 20;

// Every mode button speaks its name: the language record's clip where it has one, else the
// language's own clip of that button.
std::shared_ptr<const AudioClip> SpokenNameOf(GameMode mode) {
    for (const auto& entry : MODE_BUTTONS) {
        if (entry.mode != mode) continue;
        auto* contents = LanguageContentManager::Instance.Get();
        const SO_LanguageContent* c = contents ? contents->Get(MainGame::LocalizedVoices::CurrentLanguage()) : nullptr;
        if (c && entry.spoken && c->*entry.spoken) return c->*entry.spoken;
        return MainGame::LocalizedVoices::Clip(entry.voice);
    }
    return nullptr;
}

void BuildMenu(Scene&) {
    InstantiateManagers();
    EventSystem::EnsureExists();
    AddCameraAndSky();
    auto& gameManager = World::Get().CreateObject("GameManager");
    gameManager.AddComponent<GameManager>();
    gameManager.AddComponent<LogScreenViewOnStart>(SCREEN_NAME);

    Canvas& canvas = UI::Canvas({.name = "MenuCanvas", .scaler = SCREEN_LAYOUT});
    auto& menu = canvas.gameObject().AddComponent<Menu>();
    menu.menuMusic = Resources::Load<AudioClip>("audio/music_menu");
    menu.playMusic = [](const std::shared_ptr<const AudioClip>& clip) {
        if (auto* audio = Quillfen::AudioManager::Instance.Get()) {
            audio->StopMusic();
            audio->PlayMusic(clip, 1);
        }
    };
    // Voices stand above the music: it is turned down while one plays.
    menu.playSound = [](const std::shared_ptr<const AudioClip>& clip) {
        if (auto* audio = Quillfen::AudioManager::Instance.Get()) audio->PlayVoice(clip);
    };
    menu.buttonName = SpokenNameOf;

    // Everything but the sky keeps inside the screen's safe area. The grid takes the room
    // between the top bar and a strip kept free along the bottom edge.
    GameObject& safe = UI::Rect(canvas.transform(), {.name = "SafeArea"});
    safe.AddComponent<SafeAreaFitter>();
    GameObject& grid = UI::Rect(safe.transform(), {.name = "ModeButtons", .pos = {0, (BOTTOM_STRIP - TOP_BAR) / 2}, .size = {-2 * SIDE_MARGIN, -(TOP_BAR + BOTTOM_STRIP)}});
    grid.AddComponent<MenuGrid>();
    std::vector<MenuButton*> buttons;
    std::vector<MenuButtonSettings> defaults;
    for (const auto& entry : MODE_BUTTONS) {
        buttons.push_back(AddModeButton(entry, grid.transform(), menu).GetComponent<MenuButton>());
        defaults.push_back({entry.id, false});
    }
    auto& buttonsManager = canvas.gameObject().AddComponent<MenuButtonsManager>();
    buttonsManager.SetMenuButtons(buttons);
    buttonsManager.SetDefaultSettings(defaults);
    // The native ad's place among the mode buttons, at the remote order; hidden, as no network
    // fills native ads in this build (an inactive element takes no cell of the grid).
    GameObject& nativeAd = UI::Rect(grid.transform(), {.name = "NativeAd"});
    nativeAd.SetActive(false);
    auto& nativeDisplay = nativeAd.AddComponent<Quillfen::NativeAdDisplay>();
    nativeDisplay.m_nativeAdGO = Ref<GameObject>(&nativeAd);
    auto& nativeOrder = canvas.gameObject().AddComponent<Quillfen::NativeAdRemoteMenuOrder>();
    nativeOrder.m_nativeAdDisplay = Ref<Quillfen::NativeAdDisplay>(&nativeDisplay);
    nativeOrder.m_nativeAdMenuElementGO = Ref<GameObject>(&nativeAd);
    buttonsManager.SetRemoteConfig([]() -> Quillfen::InitializableSystem* { return Quillfen::FirebaseManager::Instance.Get(); },
                                   [](const std::string& key) {
                                       auto* f = Quillfen::FirebaseManager::Instance.Get();
                                       return f ? f->GetValue(key) : std::string();
                                   });

    // The top bar: the parents' button at its left end (the rating star beside it), the language
    // selector at its right end; shrunk as a whole on a screen too narrow for the three.
    GameObject& topBar = UI::Rect(safe.transform(), {.name = "TopBar", .anchor = Anchor::TopStretch, .pivot = Pivot::TopCenter, .size = {0, TOP_BAR}});
    topBar.AddComponent<MinimumWidth>(TOP_BAR_WIDTH);
    Button& parents = AddParentsButton(topBar.transform(), menu);
    ReportTaps(parents);
    Quillfen::AgeVerification& gate = AddParentalArea(parents);

    AddLanguageSelector(topBar.transform());
    GameObject& version = UI::Rect(canvas.transform(), {.name = "Version", .anchor = Anchor::BottomRight, .pos = {-120, 26}, .size = {220, 40}});
    Text& versionText = Label(version.transform(), {.size = 20, .bold = false, .color = {0.2f, 0.2f, 0.35f, 0.7f}});
    menu.verNumber = &versionText;

    // The maker's other games along the bottom: the store button, then the bar.
    Quillfen::CrossPromo::BuildStoreButton(canvas.transform(), {.rect = {.name = "CrossPromoStoreButton", .anchor = Anchor::BottomLeft, .pivot = Pivot::BottomLeft, .pos = {16, 8}, .size = {220, 88}}});
    Quillfen::CrossPromo::BuildCrossPromoBar(canvas.transform(), {.rect = {.name = "CrossPromoBar", .anchor = Anchor::BottomStretch, .pivot = Pivot::BottomCenter, .pos = {0, 8}, .size = {-500, 88}}});

    AddExitQuestion({.gate = &gate});
    AddMenuRemotePopups(topBar.transform());
    if (LaunchOptions::Current().extra.count("quit-when-menu-ready")) gameManager.AddComponent<MenuReadyProbe>();
}

}  // namespace

void RegisterMenuScene() { SceneManager::RegisterScene("01_Menu", 1, BuildMenu); }
