#pragma once
// The IDE's install folder, as its machine-wide settings give it, and the shared INI file of
// source/header pairs and bookmarks kept there. The window and the command line read both.
#include <optional>
#include <string>

// KLDExperts.ini in the IDE's Bin folder, or in the configuration folder when no IDE install
// folder is known.
std::string DefaultExpertsIniPath(const std::string& ideRootDir);
// The IDE's install folder as its machine-wide settings give it (empty when they name none);
// nothing when the IDE of that version has no settings.
std::optional<std::string> ReadIdeRootDir(const std::string& version);
