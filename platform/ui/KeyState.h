#pragma once
// The state of Shift and Ctrl (GetKeyState's role), read through one function tests can set.
#include <functional>

bool ShiftKeyDown();
bool CtrlKeyDown();

struct TKeyState {
  bool Shift = false;
  bool Ctrl = false;
};
// Test seam: an empty function restores the keyboard's real state.
void SetKeyStateForTesting(std::function<TKeyState()> source);
