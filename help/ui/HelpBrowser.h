#pragma once
// The help window's page view: shows the pages of a help engine (qthelp: addresses) only.
// Links to http, https and mailto go to the desktop; every other scheme (file:, ftp:, ...) is
// refused, and a page loads nothing from outside its collection.
#include <QTextBrowser>

class QHelpEngineCore;

class THelpBrowser : public QTextBrowser {
  Q_OBJECT
public:
  THelpBrowser(QHelpEngineCore& engine, QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
  // Follows a link as a click does.
  void FollowLink(const QUrl& link);

protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
  QHelpEngineCore& FEngine;
};
