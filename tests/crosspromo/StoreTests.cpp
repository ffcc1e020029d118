/*
 * The promotion store is driven here as a player would: a menu with the promotion bar and the
 * store button, a tap that loads the store scene, then taps on its entries, its More Games button
 * and its home button. Open sets up the catalogue, managers and scenes, and WaitForStore holds
 * until the entries have faded in. Most checks look at which game is featured, how the boxes fall
 * into rows, and what the opened links say about where the visit began. Pure layout arithmetic and
 * two small screen helpers are tested apart from that path.
 */
#include <string>
#include <vector>

#include "crosspromo/CrossPromoBar.h"
#include "crosspromo/CrossPromoBarGameBox.h"
#include "crosspromo/CrossPromoStoreButton.h"
#include "crosspromo/CrossPromoStoreGameBox.h"
#include "crosspromo/CrossPromoStoreManager.h"
#include "crosspromo/CrossPromoViews.h"
#include "crosspromo/StoreScreenHelpers.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/crosspromo/CrossPromoFixture.h"

using namespace Engine;
using namespace Quillfen::CrossPromo;
using nlohmann::json;

namespace {

constexpr const char* STORE = Utilities::_DefaultCrossPromoStoreSceneName;

class Store : public Testing::CrossPromoTest {
protected:
    // The scene builders fill these pointers, and each points into the scene that was built last.
    // Once the store has replaced the menu, the bar and the store button are no longer usable.
    CrossPromoBar* bar = nullptr;
    CrossPromoStoreButton* storeButton = nullptr;
    CrossPromoStoreManager* store = nullptr;
    Quillfen::AgeGate gate;

    // The catalogue, then a screen "Menu" with the bar and the store button, and the store.
    // A portrait phone unless the test turns it: the store is laid out for portrait.
    void Open(const json& games, json catalogue = nullptr, bool portrait = true) {
        // This must precede the scene load, because the screens are laid out for the size they
        // find.
        if (portrait) Screen::SetSize(720, 1280);
        // A catalogue passed in wins and games is then ignored, so a test with its own document
        // can pass nullptr for it.
        if (catalogue.is_null()) catalogue = Testing::Catalogue(games);
        RemoteCatalogue(catalogue);
        // ASSERT macros return without a value, so helpers that use them have to be void.
        ASSERT_TRUE(StartManagers());
        // The builders run at each load, after Open may have returned. They capture by reference
        // and therefore may touch the fixture's fields but none of Open's parameters or locals.
        SceneManager::RegisterScene("Menu", 1, [&](Scene&) {
            EventSystem::EnsureExists();
            Canvas& canvas = UI::Canvas({.name = "Menu", .scaler = Testing::SCREEN});
            storeButton = &BuildStoreButton(canvas.transform(), {.rect = {.name = "CrossPromoStoreButton", .anchor = UI::Anchor::BottomLeft, .pos = {130, 60}, .size = {220, 88}}});
            bar = &BuildCrossPromoBar(canvas.transform(), {.rect = {.anchor = UI::Anchor::TopStretch, .pivot = UI::Pivot::TopCenter, .size = {0, 120}}});
        });
        // An empty scene is enough: it is where home leads when the stored scene cannot be used.
        SceneManager::RegisterScene("01_Menu", 2, [](Scene&) {});
        SceneManager::RegisterScene(STORE, 4, [&](Scene&) {
            EventSystem::EnsureExists();
            store = &BuildStoreScreen({.scaler = Testing::SCREEN});
            // The menu has no gate of its own, so the taps that open pages happen in the store.
            gate = Gate();
        });
        SceneManager::LoadScene("Menu");
        h.Step();
        // The bar fills only once the catalogue has arrived, and a tap on the store button before
        // it is clickable would do nothing.
        ASSERT_TRUE(RunUntil([&] { return storeButton && storeButton->clickable() && !bar->gameBoxes().empty(); }));
        h.RunSeconds(0.6f);
    }
    // The store, once every entry has faded in.
    void WaitForStore() {
        // The entries exist only after the store is built, so this wait has to come before the one
        // on their fading. An entry whose icon fails never counts as shown, and a test with one
        // has to wait in its own way.
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == STORE && store && store->built(); }));
        ASSERT_TRUE(RunUntil([&] {
            for (auto* e : Entries())
                if (!e->shown()) return false;
            return true;
        }));
    }
    // Featured entry and boxes share the StoreEntry base and come in the store's own order. Empty
    // handles are skipped.
    std::vector<StoreEntry*> Entries() {
        std::vector<StoreEntry*> out;
        for (auto& o : store->gameBoxes())
            if (o)
                if (auto* e = o->GetComponent<StoreEntry>()) out.push_back(e);
        return out;
    }
    // Null means that the store shows no featured game, which one test expects.
    CrossPromoStoreFeatured* Featured() {
        for (auto* e : Entries())
            if (auto* f = dynamic_cast<CrossPromoStoreFeatured*>(e)) return f;
        return nullptr;
    }
    std::vector<CrossPromoStoreGameBox*> Boxes() {
        std::vector<CrossPromoStoreGameBox*> out;
        for (auto* e : Entries())
            if (auto* b = dynamic_cast<CrossPromoStoreGameBox*>(e)) out.push_back(b);
        return out;
    }
    // The numbers are positions in the catalogue: with game 2 featured out of four, the boxes give
    // 0, 1, 3.
    std::vector<int> BoxIndexes() {
        std::vector<int> out;
        for (auto* b : Boxes()) out.push_back(b->Index());
        return out;
    }
    std::vector<size_t> RowSizes() {
        std::vector<size_t> out;
        // Children with other names are not rows and are passed over. A row's size is its number
        // of children, so seven boxes give 3, 3, 1.
        for (Transform* child : store->m_gridGO->transform().children())
            if (child->gameObject().name() == "Row") out.push_back(child->children().size());
        return out;
    }
    // Taps the entry (or button) and answers the gate as an adult; the page opened, if any.
    std::string TapThroughTheGate(const Component& c) {
        size_t before = Application::OpenedUrls().size();
        Tap(c);
        EXPECT_TRUE(gate.popup->isOpen());
        // The tap alone must open nothing; the page may come only after the gate's answer.
        EXPECT_EQ(Application::OpenedUrls().size(), before);
        AnswerAsAnAdult(gate);
        return Application::OpenedUrls().size() > before ? Application::OpenedUrls().back() : std::string();
    }
    json Games(int bar, int storeOnly, std::initializer_list<int> featured) {
        json games = json::array();
        for (int i = 0; i < bar + storeOnly; ++i) {
            // Games(3, 3, {1, 4}) gives g0 to g2 the bar positions 1 to 3 and g3 to g5 position 0,
            // with featured pictures for g1 and g4. Position 0 still earns a box in the store.
            bool f = std::find(featured.begin(), featured.end(), i) != featured.end();
            games.push_back(Testing::Game("com.store.g" + std::to_string(i), i < bar ? i + 1 : 0, f));
        }
        return games;
    }
};

}  // namespace

TEST(CrossPromoStoreLayout, GridSizesAndMarginsFollowTheWidth) {
    // A twentieth of 900 is the gap of 45. Four gaps leave 720 for three cells of 240, whose
    // height is 1.3 times that, 312. The featured entry spans the width less two gaps, 810.
    auto g = CrossPromoStoreManager::ComputeGridSizes(900);
    EXPECT_FLOAT_EQ(g.spacing, 45);
    EXPECT_FLOAT_EQ(g.cell.x, 240);
    EXPECT_FLOAT_EQ(g.cell.y, 312);
    EXPECT_FLOAT_EQ(g.featured.x, 810);
    EXPECT_NEAR(g.featured.y, 474.6, 0.05);
    EXPECT_EQ(g.padding.left, 45);
    EXPECT_EQ(g.padding.right, 45);
    EXPECT_EQ(g.padding.top, 45);
    EXPECT_EQ(g.padding.bottom, 400);
    // Above 1000 units the surplus is split between both sides: 1200 leaves 200, so 100 of 1200 on
    // each. At 800 there is no surplus, and the given margin stays unless the screen was turned.
    EXPECT_NEAR(CrossPromoStoreManager::SideMargin(1200, 0.025f, false), 200 * 0.5 / 1200, 1e-5);
    EXPECT_FLOAT_EQ(CrossPromoStoreManager::SideMargin(800, 0.025f, false), 0.025f);
    EXPECT_FLOAT_EQ(CrossPromoStoreManager::SideMargin(800, 0.025f, true), 0.f);  // turned: never wider than 1000
    EXPECT_NEAR(CrossPromoStoreManager::SideMargin(1280, 0.025f, true), 280 * 0.5 / 1280, 1e-5);
}

TEST_F(Store, FromTheBarTheTappedGameIsFeaturedAndItsLinksSayWhereTheVisitCameFrom) {
    // Games 0, 2 and 3 could all be featured, so the choice below depends on the tap and not on
    // the order.
    Open(Games(5, 2, {0, 2, 3}));
    CrossPromoBarGameBox* third = bar->gameBoxes()[2].Get();
    Tap(*third->m_button);
    WaitForStore();
    ASSERT_TRUE(Featured());
    EXPECT_EQ(Featured()->Index(), 2);
    // A game that could have been featured but was not chosen gets an ordinary box, as 0 and 3 do
    // here.
    EXPECT_EQ(BoxIndexes(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(RowSizes(), (std::vector<size_t>{3, 3}));
    // The third box is game 3, because game 2 has moved out of the boxes. pcn names the bar and
    // the host game, while pscn keeps the game tapped on the bar, whichever entry is opened.
    EXPECT_EQ(TapThroughTheGate(*Boxes()[2]->m_button), "https://play.example/details?id=com.store.g3&pcn=CP_BNR.balloons&pscn=com.store.g2");
    EXPECT_EQ(TapThroughTheGate(*Featured()->m_button), "https://play.example/details?id=com.store.g2&pcn=CP_BNR.balloons&pscn=com.store.g2");
    // Names in the promotion language, boxes in the game's colour, under the square icon.
    EXPECT_EQ(Boxes()[0]->m_gameNameText->text(), "com.store.g0 EN");
    // The catalogue colour is #3366CC, so blue is 204 of 255, or 0.8.
    EXPECT_NEAR(Boxes()[0]->m_background->color.b, 0xCC / 255.f, 1e-4);
    auto* nameRect = dynamic_cast<RectTransform*>(&Boxes()[0]->m_gameNameText->transform());
    // The square icon takes the cell's width from the top. For a cell of 240 by 312 that leaves
    // the lowest 1 - 240/312, about 0.23, for the name.
    EXPECT_NEAR(nameRect->anchorMax().y, 1 - store->cellSize().x / store->cellSize().y, 1e-4);
}

TEST_F(Store, FromTheStoreButtonTheFirstFeaturedGameShowsAndLinksSayStoreButton) {
    Open(Games(3, 3, {1, 4}));
    // The screen is already portrait, so nothing has to be turned.
    EXPECT_FALSE(Loader()->OrientationChanged());
    EXPECT_EQ(storeButton->m_moreGamesText->text(), "More Games");
    Tap(*storeButton->m_button);
    WaitForStore();
    EXPECT_EQ(Loader()->StoreThrough(), Utilities::StoreThrough::StoreButton);
    ASSERT_TRUE(Featured());
    // Without a tapped game the first one with a featured picture is taken, 1 before 4.
    EXPECT_EQ(Featured()->Index(), 1);
    EXPECT_EQ(BoxIndexes(), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(RowSizes(), (std::vector<size_t>{3, 2}));
    // With no game to name, pscn carries the word StoreButton, and pcn changes from CP_BNR to
    // CP_STR.
    EXPECT_EQ(TapThroughTheGate(*Boxes()[0]->m_button), "https://play.example/details?id=com.store.g0&pcn=CP_STR.balloons&pscn=StoreButton");
    EXPECT_EQ(store->m_moreGamesText->text(), "More Games");
    // Home goes back to the screen the button stood on.
    Tap(*store->m_homeButton);
    // The scene change is looked at only after a step.
    h.Step();
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(Store, WithoutFeaturedGamesEveryGameGetsABoxAndSevenFillThreeRows) {
    Open(Games(4, 3, {}));
    Tap(*bar->gameBoxes()[1]->m_button);
    WaitForStore();
    // A tap on the bar does not by itself make a game featured: game 1 has no featured picture and
    // stays among the boxes.
    EXPECT_FALSE(Featured());
    EXPECT_EQ(BoxIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(RowSizes(), (std::vector<size_t>{3, 3, 1}));
    // Rows are as wide as the grid, of three cells with the grid's gaps.
    auto* row = store->m_gridGO->transform().children()[0];
    auto* grid = row->gameObject().GetComponent<GridLayoutGroup>();
    // The column count stays three even where a row holds fewer boxes, so a single box in the last
    // row keeps its normal cell.
    EXPECT_EQ(grid->constraintCount, 3);
    EXPECT_EQ(grid->cellSize, store->cellSize());
    EXPECT_FLOAT_EQ(grid->spacing.x, store->gameBoxSpacing());
}

TEST_F(Store, GamesDroppedFromTheCatalogueDoNotHoldUpTheGrid) {
    json games = Games(3, 1, {0});
    // Position -1 takes a game out of the store, and the bundle name below is no package id, so
    // both drop out for different reasons.
    games.push_back(Testing::Game("com.store.hidden", -1));
    games.push_back(Testing::Game("not a bundle/..", 1));
    Open(games);
    // The total still counts the two dropped games, four plus two. A grid that waited for six
    // entries would never finish, which the wait below would show.
    EXPECT_EQ(Loader()->TotalGamesAmount(), 6);
    Tap(*storeButton->m_button);
    WaitForStore();
    EXPECT_EQ(BoxIndexes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Featured()->Index(), 0);
}

TEST_F(Store, TheHomeButtonReturnsWhereverTheStoreWasEnteredFrom) {
    Open(Games(3, 0, {}));
    Tap(*bar->gameBoxes()[0]->m_button);
    WaitForStore();
    // Entering the store records the scene to go back to under this key.
    EXPECT_EQ(PlayerPrefs::GetString(Utilities::_PP_backSceneKey), "Menu");
    Tap(*store->m_homeButton);
    h.Step();
    EXPECT_EQ(ActiveScene(), "Menu");

    // Nothing stored, or a scene that is not there: the menu.
    for (const char* stored : {"", "NoSuchScene", STORE}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetString(Utilities::_PP_backSceneKey, stored);
        // Loading the scene directly skips the tap that would have stored a return scene over the
        // value just set.
        SceneManager::LoadScene(STORE);
        h.Step();
        ASSERT_TRUE(RunUntil([&] { return store && store->built(); }));
        // The handler is called directly since only the choice of scene matters in this loop; the
        // tap on home is covered above.
        store->ClickBackButton();
        h.Step();
        EXPECT_EQ(ActiveScene(), "01_Menu");
    }
    EXPECT_TRUE(h.Log().Contains("[QFN-CrossPromo] no scene 'NoSuchScene' to go back to; going to 01_Menu"));
}

TEST_F(Store, MoreGamesSendsWhereItCameFromAndOpensTheDeveloperPageBehindTheGate) {
    json catalogue = Testing::Catalogue(Games(2, 0, {}));
    // A script address is refused, so the constant page has to be opened in its place.
    catalogue["Android_StoreURL"] = "javascript:window.location='https://evil.example'";
    Open(nullptr, catalogue);
    Tap(*bar->gameBoxes()[1]->m_button);
    WaitForStore();
    EXPECT_EQ(TapThroughTheGate(*store->m_moreGamesButton), Utilities::URL_DEVELOPER_ANDROID);
    auto clicks = Events("MoreGamesClick");
    ASSERT_EQ(clicks.size(), 1u);
    // The event names the game tapped on the bar, although the button pressed in the store belongs
    // to no game.
    EXPECT_EQ(clicks[0]["params"]["From"], "com.store.g1");
    EXPECT_TRUE(h.Log().Contains("Android_StoreURL is not a web or store link; the maker's page is used"));
}

TEST_F(Store, ClosingTheGateOpensNothingAndAnEntryWithoutItsIconStaysUnderItsOverlay) {
    json games = Games(3, 0, {});
    // The address is well formed but no such picture is packaged, so the failure comes at loading.
    games[1]["Icon"] = {"resource://crosspromo/games/missing"};
    Open(games);
    Tap(*storeButton->m_button);
    // WaitForStore would never finish here because the middle box does not show. The two good
    // boxes are waited for instead.
    ASSERT_TRUE(RunUntil([&] { return store && store->built() && Boxes().size() == 3 && Boxes()[0]->shown() && Boxes()[2]->shown(); }));
    // The extra time gives the broken box a chance to fade in wrongly before it is checked.
    h.RunSeconds(0.6f);
    CrossPromoStoreGameBox* broken = Boxes()[1];
    EXPECT_FALSE(broken->HasIcon());
    EXPECT_FALSE(broken->shown());
    EXPECT_TRUE(broken->m_fadeImg->gameObject().activeSelf());
    EXPECT_FALSE(broken->m_button->interactable());
    // The default icon is in place under the overlay, but it does not count as the game's own
    // icon, so HasIcon stays false.
    EXPECT_EQ(broken->m_gameIcon->sprite, Utilities::GetDefaultIcon());
    // The gate closed without an answer: no page, also not after a later answer.
    Tap(*Boxes()[0]->m_button);
    ASSERT_TRUE(gate.popup->isOpen());
    // Closing must drop the page that was waiting on the gate. If it were kept, the answer to the
    // next tap would open it as well.
    gate.popup->Close();
    h.Step();
    Tap(*store->m_moreGamesButton);
    AnswerAsAnAdult(gate);
    // One page, and it is the second tap's: the count proves that the game of the first tap was
    // not opened late.
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Application::OpenedUrls()[0], "https://play.example/developer?id=Maker");
}

TEST_F(Store, InLandscapeTheStoreAsksForPortraitAndHomeTurnsBack) {
    // With portrait off, the screen keeps the 1280 by 720 of SetUp.
    Open(Games(7, 3, {0}), nullptr, false);
    ASSERT_EQ(Loader()->BaseOrientation(), ScreenOrientation::LandscapeLeft);
    Tap(*storeButton->m_button);
    WaitForStore();
    EXPECT_TRUE(Loader()->OrientationChanged());
    // Only the request is checked. The simulated screen stays 1280 wide, which is why the width
    // check below works with that number.
    EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::Portrait);
    // The list keeps to 1000 units in the middle of the 1280-unit screen.
    auto* scroll = dynamic_cast<RectTransform*>(&store->m_scrollAreaRT->transform());
    // Margins of 140 on both sides of 1280 leave 1000.
    EXPECT_NEAR(scroll->size().x, 1000, 1);
    // A swipe up scrolls the list within its ends; a tap still clicks.
    auto* content = dynamic_cast<RectTransform*>(&store->m_gridGO->transform());
    Vector2 from = UI::PointerDriver::CenterOf(*scroll);
    UI::PointerDriver::Press(from);
    // Each move follows a step, so the drag is seen as twenty small movements of 40 units and not
    // as one jump of 800.
    for (int i = 1; i <= 20; ++i) {
        h.Step();
        UI::PointerDriver::Move(from + Vector2{0, 40.f * static_cast<float>(i)});
    }
    h.Step();
    UI::PointerDriver::Release(from + Vector2{0, 800});
    h.Step();
    EXPECT_GT(content->anchoredPosition().y, 300);
    // Time for the list to come to rest after the release; its position is then held against the
    // scroll range.
    h.RunSeconds(2);
    auto* view = scroll->gameObject().GetComponent<ScrollRect>();
    EXPECT_LE(content->anchoredPosition().y, view->ScrollRange() + 0.01f);
    EXPECT_TRUE(Application::OpenedUrls().empty()) << "a swipe is no tap";
    Tap(*store->m_homeButton);
    h.Step();
    // Leaving the store has to ask for the orientation the loader noted as its base, or the menu
    // would stay in portrait.
    EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(Store, TheDragThresholdFollowsTheScreenDensity) {
    auto& go = h.Create("Events");
    auto& events = go.AddComponent<EventSystem>();
    // The event system on the same object is not picked up by adding the component, and the
    // threshold stays at 10.
    auto& adapt = go.AddComponent<AdaptingEventSystemDragThreshold>();  // no event system set: a warning
    EXPECT_TRUE(h.Log().Contains("Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script"));
    EXPECT_EQ(events.pixelDragThreshold(), 10);
    // From here on the updates reach the event system beside it.
    adapt.Reset();
    // The threshold is 8 for each 100 dpi: 150 gives 12, and 160 gives 12.8, rounded to 13. Halves
    // go to the even number, so 106.25 gives 8.5 and then 8, while 318.75 gives 25.5 and then 26.
    // Zero and negative densities leave 8.
    const std::pair<float, int> cases[] = {{160, 13}, {100, 8}, {150, 12}, {106.25f, 8}, {318.75f, 26}, {0, 8}, {-10, 8}};
    for (auto [dpi, threshold] : cases) {
        // Each case starts from the same base, so no result depends on the one before.
        events.SetPixelDragThreshold(8);
        adapt.UpdatePixelDrag(dpi);
        EXPECT_EQ(events.pixelDragThreshold(), threshold) << dpi;
    }
    // A plain object has no RectTransform, and the resizer is expected to log that and do nothing
    // worse.
    auto& plain = h.Create("NotInterface");
    plain.AddComponent<SafeAreaResizer>();
    EXPECT_TRUE(h.Log().Contains("Cannot apply safe area - no RectTransform found on NotInterface"));
}
