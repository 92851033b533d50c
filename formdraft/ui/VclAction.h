#pragma once
// TAction and TActionList: an action's caption, hint and state go to the controls and menu
// items linked to it; executing it runs the handler the draft window installs.
#include <QString>
#include <functional>
#include <vector>

#include "VclComponent.h"

class TVclControl;
class TVclMenuItem;

class TVclAction : public TVclComponent {
public:
  TVclAction(std::string className, TDraftVForm* owner, TVclComponent* parent);
  ~TVclAction() override;

  const QString& Caption() const { return FCaption; }
  const QString& Hint() const { return FHint; }
  bool Enabled() const { return FEnabled; }
  bool Checked() const { return FChecked; }

  // Installed by the draft window (ActionExecute).
  std::function<void(TVclAction&)> OnExecute;
  void Execute();

  void Link(TVclControl& control);
  void Unlink(TVclControl& control);
  void Link(TVclMenuItem& item);
  void Unlink(TVclMenuItem& item);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  void Changed();

  QString FCaption;
  QString FHint;
  bool FEnabled = true;
  bool FChecked = false;
  std::vector<TVclControl*> FControls;
  std::vector<TVclMenuItem*> FItems;
};

// TActionList: holds its actions; an action class it does not know is skipped by the reader.
class TVclActionList : public TVclComponent {
public:
  TVclActionList(std::string className, TDraftVForm* owner, TVclComponent* parent);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override { return name == "Images"; }
  bool ApplyReference(const std::string& name, TVclComponent* component) override;
};
