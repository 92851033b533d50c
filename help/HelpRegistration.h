#pragma once
// The developer help collection's registration, read and written in the registry stand-in
// (HKEY_LOCAL_MACHINE) in three levels, as HTML Help kept it:
//   "...\Developer Collections"             "Language"  the language's subkey
//   "...\Developer Collections\<language>"  "Preferred" the collection's subkey
//   "...\<language>\<collection>"           "Filename"  the collection file; default value: its title
// With no "Developer Collections" key the default collection stands in: the C++ reference of
// cppreference-doc-en-qch when installed, or what TARNWICK_DEFAULT_HELP names (empty: none).
#include <string>

inline constexpr const char* DeveloperCollectionsKey =
    "Software\\Microsoft\\HTML Help Collections\\Developer Collections";
inline constexpr const char* CppReferenceFile = "/usr/share/cppreference/doc/qch/cppreference-doc-en-cpp.qch";
inline constexpr const char* CppReferenceTitle = "C++ Reference";

// Reads the registration, or with no "Developer Collections" key the default collection.
// False (both texts unchanged) when a level's key is missing, a value has the wrong type, or
// there is no default. True with an empty fileName when the last level has no "Filename".
bool ReadHelpRegistration(std::string& fileName, std::string& title);

// The default collection when it exists (a regular file); false otherwise.
bool DefaultHelpCollection(std::string& fileName, std::string& title);

// Writes the three levels for file (made absolute) and title; false with the reason.
bool WriteHelpRegistration(const std::string& file, const std::string& title, std::string& error);
