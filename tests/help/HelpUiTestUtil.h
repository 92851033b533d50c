#pragma once
// The help windows' fixture: dialogs answered by the test, web and mail addresses recorded.
#include <QDialog>
#include <QListWidget>
#include <QUrl>
#include <vector>

#include "DialogRunner.h"
#include "ExternalUrl.h"
#include "HelpTestUtil.h"
#include "TopicsFoundDialog.h"

class HelpUiTest : public HelpTest {
protected:
  void SetUp() override {
    HelpTest::SetUp();
    SetExternalUrlOpener([this](const QUrl& url) {
      Opened.push_back(url.toString().toStdString());
      return true;
    });
    // "Topics Found" displays row ChosenRow, or is cancelled when it is negative.
    SetDialogRunner([this](QDialog& dialog) {
      auto* found = dynamic_cast<TTopicsFoundDialog*>(&dialog);
      if (!found) return int(QDialog::Rejected);
      ChooserRows.clear();
      for (int i = 0; i < found->ListBox1->count(); ++i)
        ChooserRows.push_back(found->ListBox1->item(i)->text().toStdString());
      if (ChosenRow < 0) return int(QDialog::Rejected);
      found->ListBox1->setCurrentRow(ChosenRow);
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override {
    SetExternalUrlOpener(nullptr);
    SetDialogRunner(nullptr);
    HelpTest::TearDown();
  }

  int ChosenRow = 0;
  std::vector<std::string> ChooserRows;
  std::vector<std::string> Opened;
};
