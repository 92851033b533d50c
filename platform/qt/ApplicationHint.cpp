/*
 * Keeps one process-wide hint text and emits HintChanged only when it changes.
 */
#include "ApplicationHint.h"

TApplicationHint& TApplicationHint::Instance() {
  static TApplicationHint instance;
  return instance;
}

void TApplicationHint::SetHint(const QString& hint) {
  if (hint == FHint) return;
  FHint = hint;
  emit HintChanged(hint);
}
