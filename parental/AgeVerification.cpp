/*
 * Checks a typed year of birth and runs the waiting OnOverAge handlers when the age lies in the
 * accepted range. Each key press goes through PutChar, which ends in Pass, in WrongAnswer or in
 * waiting for more digits. GateRest keeps the count of answers and the rest period; this class
 * reports answers to it and mirrors its state on screen. ShowRest does that mirroring from Start,
 * from Update and right after a wrong answer that begins a rest.
 */
#include "parental/AgeVerification.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "localization/Localization.h"
#include "parental/GateRest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"

namespace Quillfen {

void AgeVerification::SetPopup(Popup* popup) { _popup = popup; }

Popup* AgeVerification::popup() const { return _popup.Get(); }

int AgeVerification::LocalYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 stands for 2024.
    return local.tm_year + 1900;
}

void AgeVerification::Start() {
    // A gate built while the previous one was still being destroyed takes its place now.
    Detail::RegisterSingleton(Instance, this);
    for (size_t i = 0; i < num_buttons.size(); ++i)
        if (Engine::Button* b = num_buttons[i].Get()) b->onClick.Subscribe(*this, [this, i] { PutChar(static_cast<int>(i)); });
    if (Popup* p = popup()) {
        p->OnOpen.Subscribe(*this, [this] {
            if (solution) solution->SetText("");
        });
        p->OnClose.Subscribe(*this, [this] {
            // During Pass the flag is set, so the handlers survive the closing and can still be
            // run.
            if (!_passing) OnOverAge.Clear();
        });
    } else {
        Engine::Log::Error("[AgeVerification] no popup set: the gate cannot open");
    }
    ShowRest();
}

void AgeVerification::Update() { ShowRest(); }

bool AgeVerification::IsResting() const {
    GateRest* rest = GateRest::Instance.Get();
    return rest && rest->IsResting();
}

void AgeVerification::PutChar(int i) {
    if (!solution) return;
    if (IsResting()) return;  // the keypad is disabled; a direct call is ignored too
    solution->SetText(solution->text() + std::to_string(i));

    std::string text = solution->text();
    std::erase(text, ' ');
    if (text.find('_') != std::string::npos) return;  // a placeholder is still shown
    int year = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    // The whole text must parse as one number; leftover characters or a value too large for an int
    // make it false.
    const bool number = error == std::errc() && end == text.data() + text.size();
    // With a current year of 2024, typing 1990 gives 34. An unfinished 199 gives 1825; an age out
    // of range counts as wrong only from the fourth character on.
    const int age = currentYear() - year;
    if (number && age >= MIN_AGE_YEARS && age <= MAX_AGE_YEARS) {
        Pass();
    } else if (text.size() >= 4) {
        WrongAnswer();
    }
}

void AgeVerification::Pass() {
    Engine::Log::Info("[AgeVerification] age verified");
    GateRest::Get().NoteCorrectAnswer();
    // Close first (the popup's own close handling), then run what was waiting, once.
    _passing = true;
    if (Popup* p = popup()) p->Close();
    _passing = false;
    OnOverAge.Invoke();
    // Cleared after the run, so the next pass does not repeat handlers from this one.
    OnOverAge.Clear();
}

void AgeVerification::WrongAnswer() {
    if (shakeAnimator) shakeAnimator->SetTrigger("shake");
    solution->SetText("");
    if (GateRest::Get().NoteWrongAnswer(restSettings)) {
        const GateRest& rest = GateRest::Get();
        Engine::Log::Info("[AgeVerification] " + std::to_string(std::max(1, restSettings.wrongAnswersBeforeRest)) +
                          " wrong answers in a row: the keypad rests " + std::to_string(int(std::lround(rest.lastRestSeconds()))) + " s");
        // Disables the keys at once, without waiting for the next Update.
        ShowRest();
    }
}

void AgeVerification::ShowRest() {
    const GateRest* rest = GateRest::Instance.Get();
    const bool resting = rest && rest->IsResting();
    // Buttons and panel are touched only when the state flips, though this runs on every Update.
    if (resting != _restShown) {
        _restShown = resting;
        // No countdown shows -1, so the label is rewritten when a rest begins.
        _restSecondsShown = -1;
        for (auto& b : num_buttons)
            if (b) b->SetInteractable(!resting);
        if (restPanel) restPanel->SetActive(resting);
        if (!resting) Engine::Log::Info("[AgeVerification] the keypad is open again");
    }
    if (resting && restLabel) {
        // Rounded up, so 4.2 seconds left shows 5 and the countdown does not reach 0 while time
        // remains.
        const int seconds = static_cast<int>(std::ceil(rest->RemainingSeconds()));
        if (seconds != _restSecondsShown) {
            _restSecondsShown = seconds;
            restLabel->SetText(RestText(seconds));
        }
    }
    if (placeholder && solution) {
        const bool empty = solution->text().empty();
        if (placeholder->activeSelf() != empty) placeholder->SetActive(empty);
    }
}

std::string AgeVerification::RestText(int seconds) const {
    const std::string number = std::to_string(seconds);
    Localization* localization = Localization::Instance.Get();
    std::string text = localization ? localization->GetText(REST_TEXT_CODE) : std::string();
    // GetText returns the code itself when the text is missing; the bare number is shown then.
    if (text.empty() || text == REST_TEXT_CODE) return number;
    // "Wait {0} s" with 5 gives "Wait 5 s"; a text without the marker, such as "Wait", gives "Wait
    // 5".
    if (auto at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, number);
    return text + " " + number;
}

}  // namespace Quillfen
