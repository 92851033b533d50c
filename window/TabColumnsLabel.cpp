#include "TabColumnsLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <algorithm>

namespace {

// The width of one level of indentation, in average character widths.
constexpr int IndentChars = 4;

}  // namespace

TTabColumnsLabel::TTabColumnsLabel(QWidget* parent) : QWidget(parent), FGrid(new QGridLayout(this)) {
  FGrid->setContentsMargins(0, 0, 0, 0);
  FGrid->setVerticalSpacing(0);
}

void TTabColumnsLabel::ClearCells() {
  while (QLayoutItem* item = FGrid->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

void TTabColumnsLabel::setText(const QString& text) {
  FText = text;
  ClearCells();
  const QStringList lines = text.split(u'\n');
  int maxIndent = 0;
  for (int row = 0; row < lines.size(); ++row) {
    const QString& line = lines[row];
    int indent = 0;
    while (indent < line.size() && line[indent] == u'\t') ++indent;
    const QStringList parts = line.mid(indent).split(u'\t', Qt::SkipEmptyParts);
    maxIndent = std::max(maxIndent, indent);
    if (parts.isEmpty()) {
      FGrid->addWidget(new QLabel(" ", this), row, 0);  // a blank line keeps its height
      continue;
    }
    for (int i = 0; i < parts.size(); ++i) {
      auto* cell = new QLabel(parts[i], this);
      cell->setTextFormat(Qt::PlainText);
      // A line of one part (a heading) may run across the columns to its right.
      const int columnSpan = parts.size() == 1 ? -1 : 1;
      FGrid->addWidget(cell, row, indent + i, 1, columnSpan);
    }
  }
  const int indentWidth = IndentChars * fontMetrics().averageCharWidth();
  const int last = FGrid->columnCount() - 1;
  for (int column = 0; column <= last; ++column) {
    FGrid->setColumnMinimumWidth(column, column < maxIndent ? indentWidth : 0);
    FGrid->setColumnStretch(column, column == last ? 1 : 0);  // room to spare goes right
  }
  FGrid->setHorizontalSpacing(fontMetrics().averageCharWidth() * 2);
}
