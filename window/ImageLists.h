#pragma once
// The window's pictures, drawn in code: the tree images (ImageList1), the command images
// (ImageList2) and the window icon. An index outside a list gives a null icon.
#include <QIcon>
#include <QImage>

class QPainter;

constexpr int TreeImageCount = 10;
constexpr int CommandImageCount = 27;

// 0 closed folder, 1 open folder, 2 project, 3 C/C++ source, 4 header, 5 project group,
// 6 package, 7 C++ source with a form, 8 Delphi unit, 9 Delphi unit with a form.
QIcon TreeImage(int index);
// The command images by the index the command table gives each command.
QIcon CommandImage(int index);
// The window icon, 16x16 and 32x32.
QIcon AppIcon();
// Draws the window icon on the 16x16 grid (scale the painter for other sizes); the desktop's
// icon files are made from this drawing.
void DrawAppIcon(QPainter& painter);
// The window icon drawn at size x size pixels.
QImage AppIconImage(int size);
