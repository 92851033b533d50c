/*
 * Keeps page display inside the help engine: clicks, resource loads and page changes each test for
 * the qthelp scheme. Relative addresses are first resolved against the current page, since they
 * carry no scheme to test.
 */
#include "HelpBrowser.h"

#include <QHelpEngineCore>

#include "ExternalUrl.h"

namespace {
bool IsHelpPage(const QUrl& url) { return url.scheme().compare("qthelp", Qt::CaseInsensitive) == 0; }
}  // namespace

THelpBrowser::THelpBrowser(QHelpEngineCore& engine, QWidget* parent) : QTextBrowser(parent), FEngine(engine) {
  setObjectName("HelpBrowser");
  // Stops QTextBrowser from navigating by itself, so a click only emits anchorClicked and
  // FollowLink decides.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

void THelpBrowser::FollowLink(const QUrl& link) {
  const QUrl url = link.isRelative() ? source().resolved(link) : link;
  if (IsHelpPage(url))
    setSource(url);
  else
    OpenExternalUrl(url);
}

QVariant THelpBrowser::loadResource(int, const QUrl& name) {
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  if (!IsHelpPage(url)) return QVariant();
  return FEngine.fileData(url);
}

// setSource arrives here, so any other address leaves the current page standing.
void THelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  if (IsHelpPage(name)) QTextBrowser::doSetSource(name, type);
}
