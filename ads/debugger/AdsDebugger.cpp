/*
 * Keeps the ads log and draws the part of it that fits the screen text. While the component is
 * enabled, each line from OnLogSent is stamped, coloured and appended by DebugPrint. Changes to
 * the lines or the scroll position only set _dirty, and LateUpdate rebuilds the text once for all
 * of them, because fitting it means measuring it repeatedly.
 */
#include "ads/debugger/AdsDebugger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Quillfen {

std::string AdsDebugger::TimeSinceLaunch(double seconds) {
    // Negative times count as 0 and fractions are cut off: 3725.9 gives ".01:02:05". Hours do not
    // wrap into days.
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, ".%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string AdsDebugger::Stamped(const std::string& log, AdFormat context, double secondsSinceStart) const {
    // The clamp keeps a context value outside the table from indexing past it; such a line takes
    // the first or last colour.
    const int index = std::clamp(static_cast<int>(context) + 1, 0, static_cast<int>(textColors.size()) - 1);
    return textColors[0] + "[" + TimeSinceLaunch(secondsSinceStart) + "] </color>" + textColors[static_cast<size_t>(index)] + log + "</color>";
}

void AdsDebugger::Start() {
    Engine::DontDestroyOnLoad(gameObject());
    // Passing true erases the log first, so lines collected before Start are dropped.
    DebugPrint(Engine::Application::Description().title + " " + Engine::Application::version(), true);
}

void AdsDebugger::OnEnable() {
    if (AdsManager* manager = AdsManager::Instance.Get())
        _subscription = manager->OnLogSent.Subscribe(*this, [this](const std::string& log, AdFormat context) { OnLog(log, context); });
    _dirty = true;
}

void AdsDebugger::OnDisable() {
    if (AdsManager* manager = AdsManager::Instance.Get()) manager->OnLogSent.Unsubscribe(_subscription);
    _subscription = 0;
}

void AdsDebugger::OnLog(const std::string& log, AdFormat context) {
    DebugPrint(Stamped(log, context, Engine::Time::unscaledTimeAsDouble()), false);
}

void AdsDebugger::DebugPrint(const std::string& text, bool eraseFirst) {
    if (eraseFirst) ClearDebug();
    _log += text;
    _log += '\n';
    _lines.push_back(text);
    if (_scrollBack > 0) ++_scrollBack;  // a reader scrolled back keeps their place
    _dirty = true;
}

void AdsDebugger::ClearDebug() {
    _log.clear();
    _lines.clear();
    _scrollBack = 0;
    _dirty = true;
}

void AdsDebugger::SetScrollBack(int lines) {
    // The limit leaves at least one line to show: 10 lines allow scrolling back by 9.
    const int most = std::max(0, static_cast<int>(_lines.size()) - 1);
    const int clamped = std::clamp(lines, 0, most);
    if (clamped == _scrollBack) return;
    _scrollBack = clamped;
    _dirty = true;
}

void AdsDebugger::OnDrag(const Engine::PointerEventData& e) {
    Engine::Text* text = m_debugTexts.Get();
    if (!text) return;
    // Pulling the lines down brings older ones into view, pushing them up newer ones, a line
    // per row of text (screen y grows upwards).
    const float row = static_cast<float>(text->usedFontSize()) * 1.2f * text->lineSpacing;
    // Fractions of a row carry over, so slow drags add up: with 20-unit rows, three moves of 8
    // make 1.2, which scrolls one line and keeps 0.2. The floor of 1 prevents division by zero.
    _dragRemainder += e.delta.y / std::max(row, 1.f);
    const int whole = static_cast<int>(std::trunc(_dragRemainder));
    if (whole == 0) return;
    _dragRemainder -= static_cast<float>(whole);
    SetScrollBack(_scrollBack - whole);
}

void AdsDebugger::LateUpdate() {
    if (_dirty) Refresh();
}

// The text shows the newest lines that fit its rectangle, ending `_scrollBack` lines before the last.
void AdsDebugger::Refresh() {
    _dirty = false;
    Engine::Text* text = m_debugTexts.Get();
    if (!text) return;
    Engine::RectTransform* rect = text->rectTransform();
    const float height = rect ? rect->rect().height : 0.f;
    const int last = static_cast<int>(_lines.size()) - 1 - _scrollBack;
    std::string shown;
    int first = last + 1;
    while (first > 0) {
        // Older lines are put on top one at a time until the text is too tall. The newest line
        // stays even if it alone does not fit, and without a known height nothing is cut.
        std::string candidate = _lines[static_cast<size_t>(first - 1)] + (shown.empty() ? "" : "\n") + shown;
        text->SetText(candidate);
        if (height > 0 && text->preferredHeight() > height && !shown.empty()) break;
        shown = std::move(candidate);
        --first;
    }
    // The last candidate measured may be the one that was too tall, so the accepted text is set
    // again.
    text->SetText(shown);
}

}  // namespace Quillfen
