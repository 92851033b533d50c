#pragma once
// The IDE's service root, through which the package reaches the IDE that hosts it. Null while
// no IDE host has loaded the package: every command that needs the IDE is then disabled.
class IBorlandIDEServices {
public:
  virtual ~IBorlandIDEServices() = default;
};

extern IBorlandIDEServices* BorlandIDEServices;

inline bool IdeServicesAvailable() { return BorlandIDEServices != nullptr; }
