#pragma once
// The statistic window: one label across its top that shows a folder's statistic. A dialog
// centred on its owner and sized to its content; Esc closes it.
#include <QDialog>

class TTabColumnsLabel;

class TInforamtionForm : public QDialog {
  Q_OBJECT
public:
  explicit TInforamtionForm(QWidget* owner);

  TTabColumnsLabel* Label1;
};
