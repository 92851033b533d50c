#pragma once
// The stand-in for a component whose class the registry does not know: a panel that shows
// the class and name from the file inside a dotted navy frame.
#include "VclPanel.h"

class TCDraftControl : public TVclPanel {
public:
  TCDraftControl(TDraftVForm* owner, TVclComponent* parent);

  // The class name the form file gives.
  std::string FDraftClassName;

  // Before the file's properties are read: no size, so one the file gives none stays 0 by 0
  // and the draft preparation removes it.
  void ReadState();
  void Loaded() override;
  void Paint(QPainter& painter) override;
};
