#include "AboutBox.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ExternalUrl.h"

namespace {

// The bounds are relative to the parent, so labels placed in Panel1 move with it.
QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, QRect bounds,
                    Qt::Alignment alignment = Qt::AlignCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(bounds);
  label->setAlignment(alignment);
  return label;
}

// Gives a label the look of a link only. The click behaviour comes from the event filter the
// constructor installs, and the caption must be the bare address because it becomes the mail
// target.
QLabel* AddressLabel(QWidget* parent, const char* name, const char* address, QRect bounds) {
  QLabel* label = PlacedLabel(parent, name, address, bounds, Qt::AlignLeft | Qt::AlignVCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  label->setPalette(palette);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  label->setToolTip("Double-click to write a mail");
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle("About BCB Tarnwick");
  // The layout relies on this size: the panel ends at y 128 (6 + 122), and the button takes y 133
  // to 157, inside the height of 162.
  setFixedSize(374, 162);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(3, 6, 367, 122);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(10, 10, 32, 32);
  // Without an owner the application's icon is used.
  const QIcon icon = owner ? owner->windowIcon() : QApplication::windowIcon();
  ProgramIcon->setPixmap(icon.pixmap(32, 32));

  ProgramName = PlacedLabel(Panel1, "ProgramName", "BCB Tarnwick Expert \nv 2.04", QRect(50, 6, 260, 40));
  QFont bold = ProgramName->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  ProgramName->setFont(bold);
  QPalette navy = ProgramName->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  ProgramName->setPalette(navy);

  Copyright = PlacedLabel(Panel1, "Copyright", "Copyright (C) 2026 BCB Tarnwick for Linux developers",
                          QRect(4, 48, 359, 16));
  Label1 = PlacedLabel(Panel1, "Label1", "Ported to Linux on Qt, QScintilla and Qt Help", QRect(4, 66, 359, 16));
  Label2 = PlacedLabel(Panel1, "Label2", "mailto:", QRect(60, 84, 50, 16), Qt::AlignRight | Qt::AlignVCenter);
  Label3 = AddressLabel(Panel1, "Label3", ExpertMailAddress, QRect(114, 84, 200, 16));
  Label4 = PlacedLabel(Panel1, "Label4", "mailto:", QRect(60, 100, 50, 16), Qt::AlignRight | Qt::AlignVCenter);
  Label5 = AddressLabel(Panel1, "Label5", ExpertHelpMailAddress, QRect(114, 100, 200, 16));
  // A QLabel has no double-click signal, so the dialog watches these labels' events.
  for (QLabel* label : {Copyright, Label3, Label5}) label->installEventFilter(this);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(167, 133, 75, 24);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // Centres the dialog on its owner. With an owner at (100, 100) sized 800 by 600, the centre is
  // (499, 399); subtracting this dialog's (186, 80) puts it at (313, 319). Without an owner,
  // placement is left to Qt and the desktop.
  if (owner) move(owner->geometry().center() - rect().center());
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    CopyrightDblClick(watched);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutBox::CopyrightDblClick(QObject* sender) {
  auto* label = qobject_cast<QLabel*>(sender);
  if (!label || label == Copyright) return;
  OpenExternalUrl(QUrl("mailto:" + label->text()));
}
