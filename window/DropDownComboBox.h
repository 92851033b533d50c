#pragma once
// A combo box that tells when its list drops down and when it closes, as the VCL's
// OnDropDown does: the filename mask box refills its list from the history when it drops.
#include <QComboBox>

class TDropDownComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;

  void showPopup() override {
    emit DroppedDown();
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    emit ClosedUp();
  }

signals:
  void DroppedDown();
  void ClosedUp();
};
