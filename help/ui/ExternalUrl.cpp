/*
 * Passes web and mail addresses to a replaceable opener or else to the desktop, after checking the
 * scheme against a short list.
 */
#include "ExternalUrl.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}
}  // namespace

bool OpenExternalUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
  // The scheme check comes first, so a replacement opener receives only permitted addresses.
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

void SetExternalUrlOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }
