/*
 * Turns a lookup's result into a visible window, reusing the window already made for the same
 * collection file. LookupKeyword decides what to show, WindowFor finds or creates the window, and
 * FLastWindow records it only on success.
 */
#include "HelpWindows.h"

#include "KeywordLookup.h"

THelpWindows::~THelpWindows() {
  for (auto& [file, window] : FWindows) delete window.data();
}

THelpWindow* THelpWindows::WindowFor(const THelpCollection& collection) {
  // The index operator adds a null pointer for a new file, and a QPointer turns null when its
  // window is destroyed, so the test below covers both cases.
  QPointer<THelpWindow>& window = FWindows[collection.CollectionFile()];
  if (!window) {
    const std::optional<THelpTopic> home = collection.FirstContentsEntry();
    window = new THelpWindow(collection.CollectionFile(), home ? home->Url : QUrl());
  }
  return window;
}

bool THelpWindows::ShowLookup(const THelpCollection& collection, const std::string& word) {
  const TKeywordLookup lookup = LookupKeyword(collection, word);
  // Cleared first, so a failed or cancelled lookup doesn't leave an earlier window as the last
  // one.
  FLastWindow = nullptr;
  switch (lookup.Show) {
    case TKeywordLookup::TShow::Nothing:
      return false;
    case TKeywordLookup::TShow::Topics: {
      THelpWindow* window = WindowFor(collection);
      if (!window->ShowTopics(lookup.Topics)) return false;
      FLastWindow = window;
      return true;
    }
    case TKeywordLookup::TShow::Index:
      FLastWindow = WindowFor(collection);
      FLastWindow->ShowIndex(lookup.Keyword);
      return true;
  }
  return false;
}

bool THelpWindows::ShowIndex(const THelpCollection& collection) {
  FLastWindow = nullptr;
  if (!collection.HasIndex()) return false;
  FLastWindow = WindowFor(collection);
  FLastWindow->ShowIndex(QString());
  return true;
}
