#pragma once
// How the age gate's keypad rests after wrong answers. The record lives on an object of its own
// that survives scene changes, so leaving the menu and coming back neither ends a rest nor
// forgets the wrong answers counted so far. Rests run in real (unscaled) time.
#include "foundation/Singleton.h"
#include "parental/ParentalSettings.h"

namespace Quillfen {

class GateRest : public Singleton<GateRest> {
public:
    // The app's record, made on first use.
    static GateRest& Get();

    // A wrong answer; true when it starts a rest.
    bool NoteWrongAnswer(const GateRestSettings& settings);
    // A passed gate forgets every wrong answer and rest.
    void NoteCorrectAnswer();

    bool IsResting() const { return RemainingSeconds() > 0; }
    double RemainingSeconds() const;
    int wrongAnswersInRow() const { return _wrongAnswersInRow; }
    int restsTaken() const { return _restsTaken; }
    // Length of the rest that started last.
    double lastRestSeconds() const { return _lastRestSeconds; }

private:
    int _wrongAnswersInRow = 0;
    int _restsTaken = 0;
    double _restUntil = 0;
    double _lastRestSeconds = 0;
};

}  // namespace Quillfen
