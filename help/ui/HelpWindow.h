#pragma once
// Our help window over one collection file: the pages (THelpBrowser) with back, forward and
// home, the contents, and the index with a filter box. Closing it hides it; its owner keeps
// it for the next lookup and destroys it.
#include <QMainWindow>
#include <QUrl>
#include <memory>
#include <vector>

#include "HelpCollection.h"

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class THelpBrowser;

class THelpWindow : public QMainWindow {
  Q_OBJECT
public:
  // home: the page Home goes to (the first contents entry).
  THelpWindow(const QString& collectionFile, const QUrl& home);
  ~THelpWindow() override;

  const QString& CollectionFile() const { return FCollectionFile; }
  void ShowTopic(const QUrl& url);
  // One topic is shown; several go through "Topics Found". False when the user cancels.
  bool ShowTopics(const std::vector<THelpTopic>& topics);
  // The index, filtered by the text (also before the index is read: applied once it is).
  void ShowIndex(const QString& filter);
  QUrl Source() const;

  THelpBrowser* Browser = nullptr;
  QTabWidget* Tabs = nullptr;
  QLineEdit* IndexFilter = nullptr;

private:
  void ApplyIndexFilter();
  std::unique_ptr<QHelpEngine> FEngine;
  QString FCollectionFile;
};
