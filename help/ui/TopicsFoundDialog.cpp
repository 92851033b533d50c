/*
 * Shows the given topics as a modal list and turns the row the user picks back into a topic. The
 * constructor adds one row per topic in the vector's order, so a row number is also an index into
 * that vector. ChooseTopic depends on this match when it reads the row after the dialog closes.
 */
#include "TopicsFoundDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRunner.h"

TTopicsFoundDialog::TTopicsFoundDialog(const std::vector<THelpTopic>& topics, QWidget* parent) : QDialog(parent) {
  setObjectName("TopicsFoundDialog");
  setWindowTitle("Topics Found");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Click a topic, then click Display."));
  ListBox1 = new QListWidget;
  ListBox1->setObjectName("ListBox1");
  // A topic without a title is listed by its URL.
  for (const THelpTopic& topic : topics) ListBox1->addItem(topic.Title.isEmpty() ? topic.Url.toString() : topic.Title);
  ListBox1->setCurrentRow(0);
  layout->addWidget(ListBox1);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton("&Display", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(360, 240);
}

std::optional<THelpTopic> ChooseTopic(const std::vector<THelpTopic>& topics, QWidget* parent) {
  TTopicsFoundDialog dialog(topics, parent);
  if (RunModalDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const int row = dialog.ListBox1->currentRow();
  // With no topics there is no current row: currentRow gives -1, and accepting the dialog still
  // yields no topic.
  if (row < 0 || row >= static_cast<int>(topics.size())) return std::nullopt;
  return topics[static_cast<std::size_t>(row)];
}
