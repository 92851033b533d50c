#pragma once
// The application's hint (the VCL's Application->Hint): the text the main window's status
// bar shows. Whoever shows a hint sets it; the status bar listens.
#include <QObject>
#include <QString>

class TApplicationHint : public QObject {
  Q_OBJECT
public:
  static TApplicationHint& Instance();
  static void Set(const QString& hint) { Instance().SetHint(hint); }
  static QString Get() { return Instance().FHint; }

  void SetHint(const QString& hint);

signals:
  void HintChanged(const QString& hint);

private:
  QString FHint;
};
