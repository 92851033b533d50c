#pragma once
// The help windows of one owner, one per collection file, made on first use and destroyed
// with the owner; and what a lookup shows in them.
#include <QPointer>
#include <map>
#include <string>

#include "HelpCollection.h"
#include "HelpWindow.h"

class THelpWindows {
public:
  THelpWindows() = default;
  ~THelpWindows();
  THelpWindows(const THelpWindows&) = delete;
  THelpWindows& operator=(const THelpWindows&) = delete;

  // Shows what LookupKeyword gives for the word; false when it shows nothing (also when the
  // user cancels "Topics Found").
  bool ShowLookup(const THelpCollection& collection, const std::string& word);
  // Shows the whole index; false for a collection without one.
  bool ShowIndex(const THelpCollection& collection);
  // The window the last lookup showed, or none.
  THelpWindow* LastWindow() const { return FLastWindow; }
  void Forget() { FLastWindow = nullptr; }

private:
  THelpWindow* WindowFor(const THelpCollection& collection);
  QPointer<THelpWindow> FLastWindow;
  std::map<QString, QPointer<THelpWindow>> FWindows;  // by collection file
};
