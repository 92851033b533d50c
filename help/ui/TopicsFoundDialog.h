#pragma once
// "Topics Found": the chooser among the topics of a keyword, as HTML Help shows it. Runs
// through the dialog runner.
#include <QDialog>
#include <optional>
#include <vector>

#include "HelpCollection.h"

class QListWidget;

class TTopicsFoundDialog : public QDialog {
  Q_OBJECT
public:
  TTopicsFoundDialog(const std::vector<THelpTopic>& topics, QWidget* parent = nullptr);
  QListWidget* ListBox1 = nullptr;
};

// The topic the user displays, or none when the chooser is cancelled.
std::optional<THelpTopic> ChooseTopic(const std::vector<THelpTopic>& topics, QWidget* parent);
