/*
 * Wraps one label in a dialog whose layout fixes the window at its size hint, so the user cannot
 * resize it and a longer text enlarges it.
 */
#include "InforamtionForm.h"

#include <QVBoxLayout>

#include "TabColumnsLabel.h"

TInforamtionForm::TInforamtionForm(QWidget* owner) : QDialog(owner), Label1(new TTabColumnsLabel(this)) {
  setObjectName("InforamtionForm");
  setWindowTitle("Folder Statistic");
  Label1->setObjectName("Label1");
  Label1->setMinimumWidth(367);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // sized to the text it shows
}
