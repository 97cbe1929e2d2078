#pragma once

#include <functional>

// Scaling helpers for screens that give their sizes at 96 dots per inch.

// a × b ÷ c rounded half away from zero (for positive b and c).
int mulDivRound(int a, int b, int c);

// Device capability indices the program asks for.
constexpr int capsHorizontalResolution = 8;
constexpr int capsVerticalResolution = 10;
constexpr int capsLogPixelsX = 88;
constexpr int capsLogPixelsY = 90;

// The platform answers capability questions about the screen through this hook; without one
// (no screen, as in a command-line run) every answer is -1. Returns the provider it replaces, for
// the caller to put back.
using screenCapsProvider = std::function<int(int index)>;
screenCapsProvider setScreenCapsProvider(screenCapsProvider provider);

int screenCaps(int index);
// The screen's horizontal dots per inch, asked once and kept for the rest of the run.
int screenDpi();
// A length given at 96 dots per inch, in the screen's pixels; unchanged without a screen.
int scaledToScreen(int logical);
