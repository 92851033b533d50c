#pragma once
// The event bindings read from a form file: one entry per component, in reading order.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "StringList.h"

class TComponentLike;
class TDraftVForm;

// Asks the main window to show a handler in the source: the draft window, the form's class
// name and the handler's method name.
using TGotoHandlerEvent =
    std::function<void(TDraftVForm& sender, const std::string& formClassName, const std::string& handlerName)>;

// The bindings of one component: "OnClick=Button1Click" entries, sorted ignoring case, an
// entry equal to one already present (ignoring case) left out.
class TComponentEvents {
public:
  TComponentEvents();

  // Given to Add; null once the component is destroyed: the entry stays, and is never found
  // again.
  TComponentLike* Component = nullptr;
  // The component's name and class as the file gives them, recorded when the entry is made.
  std::string ComponentName;
  std::string FileClassName;
  // The component became a draft control (its class is not known).
  bool Draft = false;
  TStringList Events;
};

// The entries of one load, in reading order, owned.
class TComponentEventsCollection {
public:
  TComponentEvents& Add(TComponentLike* component);
  int Count() const { return static_cast<int>(FItems.size()); }
  TComponentEvents& Items(int index) const { return *FItems.at(index); }
  // The first entry whose component is that one, or null; a cleared entry never matches.
  TComponentEvents* Find(const TComponentLike* component) const;
  // Clears the component of every entry that holds it (the component is being destroyed).
  void ForgetComponent(const TComponentLike* component);

private:
  std::vector<std::unique_ptr<TComponentEvents>> FItems;
  // Each component's entries in reading order: forms may hold thousands of components.
  std::unordered_map<const TComponentLike*, std::vector<TComponentEvents*>> FIndex;
};
