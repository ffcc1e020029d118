/*
 * Checks the components that put localized text into UI fields. SetText writes its code's text on
 * the first frame and again whenever Localization announces a change, ExtendedSetText adds a
 * prefix and a suffix, and SetLanguageCallbacks passes calls on to Localization. The fixture
 * creates Localization before any of them, with English and Spanish and a small table.
 */
#include <gtest/gtest.h>

#include "localization/ExtendedSetText.h"
#include "localization/Localization.h"
#include "localization/SetLanguageCallbacks.h"
#include "localization/SetText.h"
#include "platform/ui/Text.h"
#include "tests/localization/TextFixtures.h"
#include "tests/support/Harness.h"

using Engine::SystemLanguage;
using namespace Quillfen;

namespace {

class SetTextTest : public testing::Test {
protected:
    Testing::Harness h;
    Testing::ResourceRoot root{"settext"};
    Localization* loc = nullptr;

    SetTextTest() {
        // The doubled backslashes put a backslash and a letter into the file, not a real break, so
        // the row stays on one CSV line; SetText turns them into breaks when it shows the text.
        root.Write("Texts.csv", ",English,Spanish\nplay,Play,Jugar\nlines,Line one\\nLine two,Uno\\r\\nDos\nhome,Home,Inicio");
        Localization::Setup setup;
        setup.languages = {SystemLanguage::English, SystemLanguage::Spanish};
        loc = &h.Create("Localization").AddComponent<Localization>(setup);
    }
    Engine::Text& Field(const std::string& name) { return h.Create(name).AddComponent<Engine::Text>(); }
};

TEST_F(SetTextTest, ShowsTheTextAtStartAndFollowsTheLanguage) {
    auto& text = Field("Title");
    text.gameObject().AddComponent<SetText>("play");
    // Adding the component does not write yet; the text appears when the first frame runs.
    EXPECT_EQ(text.text(), "");
    h.Step();
    EXPECT_EQ(text.text(), "Play");
    loc->SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(text.text(), "Jugar");
}

TEST_F(SetTextTest, EscapedBreaksBecomeLineBreaks) {
    auto& text = Field("Lines");
    auto& setText = text.gameObject().AddComponent<SetText>("lines");
    h.Step();
    EXPECT_EQ(text.text(), "Line one\nLine two");
    loc->NextLanguage();
    EXPECT_EQ(text.text(), "Uno\r\nDos");
    // A new code is shown at once and in the current language, which is Spanish after the step
    // above.
    setText.SetTextCode("home");
    EXPECT_EQ(setText.GetTextCode(), "home");
    EXPECT_EQ(text.text(), "Inicio");
}

// The plain field is added first, so filling the second one shows that rich text counts for more
// than component order.
TEST_F(SetTextTest, ExtendedWrapsTheTextAndRichFieldsComeFirst) {
    auto& go = h.Create("Both");
    auto& plain = go.AddComponent<Engine::Text>();
    plain.SetRichText(false);
    auto& rich = go.AddComponent<Engine::Text>();
    go.AddComponent<ExtendedSetText>("play", "(", ")");
    h.Step();
    EXPECT_EQ(rich.text(), "(Play)");
    EXPECT_EQ(plain.text(), "");
}

// The subscription appears with the first frame and must go with the object, or a later language
// change would call into a destroyed component.
TEST_F(SetTextTest, ADestroyedFieldStopsListening) {
    size_t before = loc->OnChangeLanguage.Count();
    auto& text = Field("Gone");
    text.gameObject().AddComponent<SetText>("play");
    h.Step();
    EXPECT_EQ(loc->OnChangeLanguage.Count(), before + 1);
    Engine::Destroy(text.gameObject());
    h.Step();
    EXPECT_EQ(loc->OnChangeLanguage.Count(), before);
}

// With two languages, one step forward and one back return to English; the number stored at the
// end is the enumeration value of Spanish.
TEST_F(SetTextTest, CallbacksReachTheLocalization) {
    auto& callbacks = h.Create("Buttons").AddComponent<SetLanguageCallbacks>();
    callbacks.NextLanguage();
    EXPECT_EQ(loc->language(), SystemLanguage::Spanish);
    callbacks.PrevLanguage();
    EXPECT_EQ(loc->language(), SystemLanguage::English);
    callbacks.SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(loc->language(), SystemLanguage::Spanish);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Language", -1), 34);
}

}  // namespace
