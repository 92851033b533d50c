#pragma once
// The flags word of a find, shared by the engine, the find dialog and the window: bits 0 and 1
// are the engine's, bit 2 the viewer's, bits 4 to 7 the find-in-files mode.
inline constexpr int ffIgnoreCase = 1;
inline constexpr int ffWholeWords = 2;
inline constexpr int ffFromCursor = 4;
inline constexpr int ffModeShift = 4;

// The find-in-files modes.
inline constexpr int fmFromRoot = 1;
inline constexpr int fmCurrentFolder = 2;            // its own files only
inline constexpr int fmCurrentFolderAndBelow = 3;

// The window's flags before the first find: mode 3, letter case matters.
inline constexpr int DefaultFindFlags = fmCurrentFolderAndBelow << ffModeShift;  // 48
static_assert(DefaultFindFlags == 48);

// The mode bits of flags (0 when none is set).
constexpr int FindModeOf(int flags) { return (flags >> ffModeShift) & 0x0F; }

// The find dialog's uses.
inline constexpr int fuFind = 0;
inline constexpr int fuFindInFiles = 1;
inline constexpr int fuFindFolderOrFile = 2;
