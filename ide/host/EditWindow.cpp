/*
 * Shows open files as tabs and reports through OnBufferActivated which one is in use: when the
 * current tab changes, when the window is activated and when ShowBuffer is called. The same buffer
 * can be reported repeatedly. The casts rely on every tab page being a TEditBuffer.
 */
#include "EditWindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QTabWidget>

#include "EditBuffer.h"

TEditWindow::TEditWindow(int number, QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setObjectName(QString("EditWindow%1").arg(number));
  setWindowTitle("Tarnwick IDE Editor");
  resize(800, 600);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName("EditorTabs");
  Tabs->setDocumentMode(true);
  Tabs->setTabsClosable(true);
  setCentralWidget(Tabs);
  connect(Tabs, &QTabWidget::currentChanged, this, [this] {
    if (TEditBuffer* buffer = CurrentBuffer(); buffer && OnBufferActivated) OnBufferActivated(buffer);
  });
  connect(Tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
    auto* buffer = static_cast<TEditBuffer*>(Tabs->widget(index));
    // Only the close button asks first; CloseBuffer itself closes without a question.
    if (!OnCloseQuery || OnCloseQuery(buffer)) CloseBuffer(buffer);
  });
}

TEditBuffer* TEditWindow::CurrentBuffer() const {
  return static_cast<TEditBuffer*>(Tabs->currentWidget());
}

int TEditWindow::BufferCount() const { return Tabs->count(); }

TEditBuffer* TEditWindow::FindBuffer(const std::string& fileName) const {
  for (int i = 0; i < Tabs->count(); ++i) {
    auto* buffer = static_cast<TEditBuffer*>(Tabs->widget(i));
    if (buffer->FileName() == fileName) return buffer;
  }
  return nullptr;
}

void TEditWindow::AddBuffer(TEditBuffer* buffer) {
  const QString name = QFileInfo(QString::fromStdString(buffer->FileName())).fileName();
  const int index = Tabs->addTab(buffer, name);
  Tabs->setTabToolTip(index, QString::fromStdString(buffer->FileName()));
  Tabs->setCurrentIndex(index);
}

void TEditWindow::ShowBuffer(TEditBuffer* buffer) {
  Tabs->setCurrentWidget(buffer);
  // show alone would leave a minimized window minimized.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  buffer->setFocus();
  // Called explicitly because setCurrentWidget signals nothing when the buffer is already the
  // current tab.
  if (OnBufferActivated) OnBufferActivated(buffer);
}

void TEditWindow::CloseBuffer(TEditBuffer* buffer) {
  if (!buffer) return;
  // removeTab does not delete the page, so the buffer is deleted separately, after any
  // neighbouring tab has become current.
  Tabs->removeTab(Tabs->indexOf(buffer));
  delete buffer;
}

void TEditWindow::changeEvent(QEvent* event) {
  // This event also comes when the window loses activation, hence the isActiveWindow test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    if (TEditBuffer* buffer = CurrentBuffer(); buffer && OnBufferActivated) OnBufferActivated(buffer);
  QMainWindow::changeEvent(event);
}
