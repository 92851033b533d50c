#pragma once
// Every registry key and value name of the main window's settings, in one place.
namespace SettingsKeys {
inline constexpr const char* WindowKey = "Software\\KLD\\BCB Tarnwick";
inline constexpr const char* Left = "Left";
inline constexpr const char* Top = "Top";
inline constexpr const char* Width = "Width";
inline constexpr const char* Height = "Height";
inline constexpr const char* Panel1Width = "Panel1Width";
inline constexpr const char* DirHistory = "DirHistory";
inline constexpr const char* MaskHistory = "MaskHistory";
inline constexpr const char* StayOnTop = "StayOnTop";
inline constexpr const char* Filter = "Filter";
inline constexpr const char* FoundLvHeight = "FoundLvHeight";
inline constexpr int FoundLvHeightDefault = 110;
inline constexpr const char* FileManager = "File Manager";
// The code page of file contents that are no UTF-8 when detection is unsure; read only.
inline constexpr const char* LegacyCodePage = "LegacyCodePage";
inline constexpr int LegacyCodePageDefault = 1252;
// The older form of the start folder history: "dirHistCount" and "s0", "s1", ... (at most 15).
inline constexpr const char* OldDirHistoryCount = "dirHistCount";
inline constexpr const char* OldDirHistoryItem = "s";
inline constexpr int OldDirHistoryMax = 15;

// The IDE's own settings, read only.
inline constexpr const char* IdeKeyBase = "\\SOFTWARE\\Borland\\C++Builder";
inline constexpr const char* IdeRootDirValue = "RootDir";
inline constexpr const char* IdeEditorOptions = "\\Editor\\Options";
inline constexpr const char* IdeEditorFont = "Editor Font";
inline constexpr const char* IdeTabStops = "Tab Stops";
inline constexpr const char* DefaultIdeVersion = "5.0";

inline constexpr const char* ExpertsIniName = "KLDExperts.ini";
}  // namespace SettingsKeys
