#pragma once
// A host editor window ("EditWindow0", "EditWindow1", ...): tabs of open files.
#include <QMainWindow>
#include <functional>

class QTabWidget;
class TEditBuffer;

class TEditWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit TEditWindow(int number, QWidget* parent = nullptr);

  QTabWidget* Tabs = nullptr;
  TEditBuffer* CurrentBuffer() const;
  TEditBuffer* FindBuffer(const std::string& fileName) const;
  void AddBuffer(TEditBuffer* buffer);
  void ShowBuffer(TEditBuffer* buffer);
  void CloseBuffer(TEditBuffer* buffer);
  int BufferCount() const;

  // Called when a buffer of this window becomes the active one.
  std::function<void(TEditBuffer*)> OnBufferActivated;
  // Asked before a tab's close button closes its buffer; false keeps it.
  std::function<bool(TEditBuffer*)> OnCloseQuery;

protected:
  void changeEvent(QEvent* event) override;
};
