/*
 * Counts wrong answers and turns every full run of them into a rest that doubles in length until a
 * correct answer resets the record.
 */
#include "parental/GateRest.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Quillfen {

GateRest& GateRest::Get() {
    if (GateRest* rest = Instance.Get()) return *rest;
    auto& object = Engine::World::Get().CreateObject("AgeVerificationRest");
    Engine::DontDestroyOnLoad(object);
    return object.AddComponent<GateRest>();
}

bool GateRest::NoteWrongAnswer(const GateRestSettings& settings) {
    if (!settings.restAfterWrongAnswers) return false;
    // A setting of 0 or less counts as 1, so every wrong answer then starts a rest.
    if (++_wrongAnswersInRow < std::max(1, settings.wrongAnswersBeforeRest)) return false;
    // 5 s, 10 s, 20 s, ... up to the longest rest.
    const double first = std::max(0.f, settings.firstRestSeconds);
    // With 5 s first and 60 s longest, the fifth rest would be 5 * 16 = 80 s and is cut to 60. A
    // longest rest below the first one is raised to the first. The exponent stops at 30.
    _lastRestSeconds = std::min<double>(first * std::exp2(std::min(_restsTaken, 30)), std::max(first, double(settings.longestRestSeconds)));
    _restUntil = Engine::Time::unscaledTimeAsDouble() + _lastRestSeconds;
    ++_restsTaken;
    _wrongAnswersInRow = 0;
    return _lastRestSeconds > 0;
}

void GateRest::NoteCorrectAnswer() {
    _wrongAnswersInRow = 0;
    _restsTaken = 0;
    _restUntil = 0;
}

double GateRest::RemainingSeconds() const { return std::max(0.0, _restUntil - Engine::Time::unscaledTimeAsDouble()); }

}  // namespace Quillfen
