#pragma once
// A label for texts that line up their parts with tabs, as the statistic does: each line is a
// row, its leading tabs indent it, and the parts between runs of tabs stand in columns, so
// the counts line up whatever the font.
#include <QString>
#include <QWidget>

class QGridLayout;

class TTabColumnsLabel : public QWidget {
  Q_OBJECT
public:
  explicit TTabColumnsLabel(QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return FText; }

private:
  void ClearCells();

  QString FText;
  QGridLayout* FGrid;
};
