#pragma once
// Keeps a strip of the interface at least `minWidth` canvas units wide: on a screen narrower than
// that it is laid out at that width and shrunk as a whole to fit the screen, so the buttons at
// its two ends never run into each other (the menu's top bar on a tall, narrow phone).
#include "platform/core/Component.h"

class MinimumWidth : public Engine::Component {
public:
    explicit MinimumWidth(float minWidth = 0) : _minWidth(minWidth) {}
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    float _minWidth;
};
