#pragma once
// Keeps a mapped file that shrinks under its reader from killing the process.
//
// Reading a page of a mapping that lies past the end of its file (another program truncated
// the file meanwhile) raises SIGBUS. Every view that is read is watched in the registry of
// mapped views; its SIGBUS handler maps zero-filled pages over the rest of the watched view
// from the faulting page on and marks the view faulted, and the read resumes and sees zeros.
// The reader checks Faulted() after each read and drops what it read. A SIGBUS anywhere else
// goes to the handler installed before ours, or ends the process as usual.
//
// This costs nothing per read (no sigsetjmp per call) and leaves the reading code free to hold
// any objects, since no jump ever skips their destructors.
#include <cstddef>

struct TViewRegistryState;

// The owner of the registry and of the SIGBUS handler: made by whoever searches (the window,
// the command) before its searches, and ended after them. While one lives, views mapped by any
// thread are watched; its end (the last, when several live) restores the handler it found.
// Without an owner no view can be watched, and files are read instead of mapped.
class TMappedViewRegistry {
public:
  TMappedViewRegistry();
  ~TMappedViewRegistry();
  TMappedViewRegistry(const TMappedViewRegistry&) = delete;
  TMappedViewRegistry& operator=(const TMappedViewRegistry&) = delete;

  // Whether an owner lives, and how many views are watched now (in the whole process).
  static bool Exists();
  static int WatchedViews();
};

class TMappedViewGuard {
public:
  static constexpr int MaxWatchedViews = 256;

  TMappedViewGuard() = default;
  ~TMappedViewGuard() { Unwatch(); }
  TMappedViewGuard(const TMappedViewGuard&) = delete;
  TMappedViewGuard& operator=(const TMappedViewGuard&) = delete;

  // Watches view (size bytes, mapped with protection). False when no registry owner lives or
  // every watch slot is taken; the view must not be read then.
  bool Watch(const void* view, std::size_t size, int protection);
  void Unwatch();
  // A read of the view faulted: the file shrank, and the missing pages now read as zeros.
  bool Faulted() const;

private:
  TViewRegistryState* FState = nullptr;
  int FSlot = -1;
};
