#include "VclClasses.h"

#include "DraftControl.h"
#include "VclAction.h"
#include "VclButtons.h"
#include "VclContainers.h"
#include "VclEdits.h"
#include "VclGraphics.h"
#include "VclLabels.h"
#include "VclLists.h"
#include "VclMenus.h"
#include "VclNonVisual.h"
#include "VclPanel.h"
#include "VclRanges.h"

namespace {

// The draft control: created without a size, so that a component the file gives no size
// (a non-visual one) is removed again when the draft is prepared.
class TDraftControlClass : public TComponentClass {
public:
  std::string ClassName() const override { return "TCDraftControl"; }
  TComponentLike* CreateInstance(TComponentLike& owner, TComponentLike& parent) override {
    auto* form = dynamic_cast<TDraftVForm*>(&owner);
    if (!form) return nullptr;
    // A parent that is not a TVclComponent arrives as null; an owner that is not the window has
    // already ended the call without creating anything.
    auto* draft = new TCDraftControl(form, dynamic_cast<TVclComponent*>(&parent));
    form->AddComponent(*draft);
    draft->ReadState();
    return draft;
  }
};

// Has no state, so one instance can stand for any number of dropped components. Names are accepted
// but not kept, so two dropped components cannot clash.
class TSkippedComponent : public TComponentLike {
public:
  // Events and references count as plain values too, so they all end in SetProperty, which
  // discards them.
  TPropertyKind PropertyKind(const std::string&) override { return pkValue; }
  bool SetProperty(const std::string&, const TValue&) override { return true; }
  std::string ClassName() const override { return "TSkippedComponent"; }
  std::string Name() const override { return std::string(); }
  bool SetName(const std::string&) override { return true; }
  TComponentLike* FindComponent(const std::string&) override { return nullptr; }
  // Must stay empty: the object is a shared static, not a heap object that a caller may delete.
  void Free() override {}
};

TSkippedComponent& SkippedComponent() {
  static TSkippedComponent component;
  return component;
}

class TSkippedComponentClass : public TComponentClass {
public:
  std::string ClassName() const override { return "TSkippedComponent"; }
  TComponentLike* CreateInstance(TComponentLike&, TComponentLike&) override { return &SkippedComponent(); }
};

template <class T>
void Register(TClassRegistry& registry, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // Being static in a template, the vector exists once per T and outlives the call. It holds
    // pointers, so a factory keeps its address when the vector grows. For TLabel and TStaticText
    // it ends up with two factories that both create a TVclLabel but pass on different class
    // names.
    static std::vector<std::unique_ptr<TComponentClass>> classes;
    classes.push_back(std::make_unique<TVclClass<T>>(name));
    registry.RegisterClass(*classes.back());
  }
}

TClassRegistry MakeRegistry() {
  TClassRegistry registry;
  Register<TVclButton>(registry, {"TButton"});
  Register<TVclBitBtn>(registry, {"TBitBtn"});
  Register<TVclSpeedButton>(registry, {"TSpeedButton"});
  Register<TVclCheckBox>(registry, {"TCheckBox"});
  Register<TVclRadioButton>(registry, {"TRadioButton"});
  Register<TVclLabel>(registry, {"TLabel", "TStaticText"});
  Register<TVclEdit>(registry, {"TEdit", "TMaskEdit"});
  Register<TVclMemo>(registry, {"TMemo", "TRichEdit"});
  Register<TVclComboBox>(registry, {"TComboBox"});
  Register<TVclListBox>(registry, {"TListBox"});
  Register<TVclTreeView>(registry, {"TTreeView"});
  Register<TVclListView>(registry, {"TListView"});
  Register<TVclStringGrid>(registry, {"TStringGrid"});
  Register<TVclPanel>(registry, {"TPanel"});
  Register<TVclGroupBox>(registry, {"TGroupBox"});
  Register<TVclRadioGroup>(registry, {"TRadioGroup"});
  Register<TVclScrollBox>(registry, {"TScrollBox"});
  Register<TVclPageControl>(registry, {"TPageControl"});
  Register<TVclTabSheet>(registry, {"TTabSheet"});
  Register<TVclStatusBar>(registry, {"TStatusBar"});
  Register<TVclToolBar>(registry, {"TToolBar"});
  Register<TVclToolButton>(registry, {"TToolButton"});
  Register<TVclCoolBar>(registry, {"TCoolBar"});
  Register<TVclBevel>(registry, {"TBevel"});
  Register<TVclShape>(registry, {"TShape"});
  Register<TVclImage>(registry, {"TImage"});
  Register<TVclSplitter>(registry, {"TSplitter"});
  Register<TVclProgressBar>(registry, {"TProgressBar"});
  Register<TVclTrackBar>(registry, {"TTrackBar"});
  Register<TVclMainMenu>(registry, {"TMainMenu"});
  Register<TVclPopupMenu>(registry, {"TPopupMenu"});
  Register<TVclMenuItem>(registry, {"TMenuItem"});
  Register<TVclActionList>(registry, {"TActionList"});
  Register<TVclAction>(registry, {"TAction"});
  Register<TVclTimer>(registry, {"TTimer"});
  Register<TVclImageList>(registry, {"TImageList"});
  return registry;
}

}  // namespace

TClassRegistry& VclClasses() {
  static TClassRegistry registry = MakeRegistry();
  return registry;
}

TComponentClass& DraftControlClass() {
  static TDraftControlClass draftClass;
  return draftClass;
}

TComponentClass& SkippedComponentClass() {
  static TSkippedComponentClass skippedClass;
  return skippedClass;
}

// Comparing addresses is enough because there is a single instance; null gives false.
bool IsSkippedComponent(const TComponentLike* component) { return component == &SkippedComponent(); }
