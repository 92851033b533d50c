/*
 * Answers from the test source when one is set, else asks the platform for the modifiers held
 * right now, not those of the last event handled.
 */
#include "KeyState.h"

#include <QGuiApplication>

namespace {
std::function<TKeyState()>& Source() {
  static std::function<TKeyState()> source;
  return source;
}
}  // namespace

bool ShiftKeyDown() {
  if (Source()) return Source()().Shift;
  return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

bool CtrlKeyDown() {
  if (Source()) return Source()().Ctrl;
  return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

void SetKeyStateForTesting(std::function<TKeyState()> source) { Source() = std::move(source); }
