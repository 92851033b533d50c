#pragma once
// Web and mail addresses go to the desktop's browser and mail program (QDesktopServices);
// replaceable so tests see what would be opened.
#include <QUrl>
#include <functional>

// Opens an http, https or mailto address; any other scheme is refused (false).
bool OpenExternalUrl(const QUrl& url);
// Test seam: an empty function restores QDesktopServices.
void SetExternalUrlOpener(std::function<bool(const QUrl&)> opener);
