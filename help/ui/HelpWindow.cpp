/*
 * Joins a help engine's contents and index widgets with a page view in one window. Choices in the
 * contents, the index and the Home button end in ShowTopic, directly or through ShowTopics, which
 * sets the page and brings the window forward. The index is built in the background, so its filter
 * is applied both when the text changes and when the index is ready.
 */
#include "HelpWindow.h"

#include <QAction>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "HelpBrowser.h"
#include "TopicsFoundDialog.h"

namespace {
std::vector<THelpTopic> TopicsOf(const QList<QHelpLink>& links) {
  std::vector<THelpTopic> topics;
  for (const QHelpLink& link : links) topics.push_back({link.title, link.url});
  return topics;
}
}  // namespace

THelpWindow::THelpWindow(const QString& collectionFile, const QUrl& home)
    : QMainWindow(nullptr), FEngine(std::make_unique<QHelpEngine>(collectionFile)), FCollectionFile(collectionFile) {
  setObjectName("HelpWindow");
  setWindowTitle("Help");
  // Set before setupData opens the collection, so that this window only reads it.
  FEngine->setReadOnly(true);
  FEngine->setupData();

  Browser = new THelpBrowser(*FEngine);
  // Follows each page change, whether it comes from a link, the history or a lookup, and falls
  // back to "Help" for a page without a title.
  connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = Browser->documentTitle();
    setWindowTitle(title.isEmpty() ? "Help" : title);
  });

  Tabs = new QTabWidget;
  Tabs->setObjectName("HelpTabs");
  QHelpContentWidget* contents = FEngine->contentWidget();
  Tabs->addTab(contents, "Contents");
  connect(contents, &QHelpContentWidget::linkActivated, this, &THelpWindow::ShowTopic);

  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(2, 2, 2, 2);
  IndexFilter = new QLineEdit;
  IndexFilter->setObjectName("IndexFilter");
  IndexFilter->setPlaceholderText("Type in the keyword to find");
  QHelpIndexWidget* index = FEngine->indexWidget();
  indexLayout->addWidget(IndexFilter);
  indexLayout->addWidget(index);
  Tabs->addTab(indexPage, "Index");
  connect(IndexFilter, &QLineEdit::textChanged, this, &THelpWindow::ApplyIndexFilter);
  // Enter in the filter box opens the index's current item, so the user need not leave the
  // keyboard.
  connect(IndexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  // A filter set while the index was still being built has no entries to work on, so it is applied
  // again here.
  connect(FEngine->indexModel(), &QHelpIndexModel::indexCreated, this, &THelpWindow::ApplyIndexFilter);
  // The index emits this signal for a keyword with a single document and documentsActivated for
  // one with several, so both are needed.
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& link) { ShowTopic(link.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& links) { ShowTopics(TopicsOf(links)); });

  auto* splitter = new QSplitter;
  splitter->addWidget(Tabs);
  splitter->addWidget(Browser);
  // Gives the extra width to the page view, at position 1, when the window grows.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 580});
  setCentralWidget(splitter);

  QToolBar* bar = addToolBar("Navigation");
  bar->setObjectName("HelpToolBar");
  bar->setMovable(false);
  QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "Back", Browser, &QTextBrowser::backward);
  QAction* forward =
      bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "Forward", Browser, &QTextBrowser::forward);
  // The lambda keeps its own copy of home, since the constructor's parameter is gone by the time
  // of a click. With an empty home the button does nothing.
  bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), "Home", this, [this, home] {
    if (!home.isEmpty()) ShowTopic(home);
  });
  back->setObjectName("HelpBack");
  forward->setObjectName("HelpForward");
  // There is no history yet; the browser's two signals switch the buttons from here on.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(Browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  resize(800, 560);
}

// Defined here because deleting FEngine needs the full QHelpEngine type, which the header only
// declares.
THelpWindow::~THelpWindow() = default;

void THelpWindow::ShowTopic(const QUrl& url) {
  Browser->setSource(url);
  // show alone may leave an open window behind others, so it is also raised and activated.
  show();
  raise();
  activateWindow();
}

bool THelpWindow::ShowTopics(const std::vector<THelpTopic>& topics) {
  if (topics.empty()) return false;
  if (topics.size() == 1) {
    ShowTopic(topics.front().Url);
    return true;
  }
  // A hidden window is not used as the dialog's parent. Nothing has been shown yet at this point,
  // so cancelling leaves a hidden window hidden.
  std::optional<THelpTopic> chosen = ChooseTopic(topics, isVisible() ? this : nullptr);
  if (!chosen) return false;
  ShowTopic(chosen->Url);
  return true;
}

void THelpWindow::ShowIndex(const QString& filter) {
  // Position 1 is the index page, because the constructor adds Contents first; changing the tab
  // order means changing this number.
  Tabs->setCurrentIndex(1);
  IndexFilter->setText(filter);
  // setText emits textChanged only when the text differs, so a repeated lookup of the same word
  // needs this direct call.
  ApplyIndexFilter();
  show();
  raise();
  activateWindow();
}

void THelpWindow::ApplyIndexFilter() { FEngine->indexWidget()->filterIndices(IndexFilter->text()); }

QUrl THelpWindow::Source() const { return Browser->source(); }
