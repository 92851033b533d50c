#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ApplicationHint.h"
#include "FolderScanner.h"
#include "ShowProgress.h"
#include "SimpleProgressForm.h"
#include "TempConfig.h"
#include "WindowMessageSink.h"
#include "WorkerSlot.h"

TEST(ProgressWindow, ShowsCaptionTextAndHintAndIsRemovedByTheFirstScope) {
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  {
    TShowProgress progress("Scanning folder \"/src\"...", &owner, aviFindFolder, false);
    TSimpleProgressForm* form = ProgressForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Wait...");
    EXPECT_EQ(form->parentWidget(), &owner);
    EXPECT_EQ(form->CAnimText->text(), "\n Scanning folder \"/src\"...\n ");
    EXPECT_GE(form->CAnimText->height(), 50);
    EXPECT_EQ(form->Button1->text(), "Cancel");
    EXPECT_EQ(TApplicationHint::Get(), "Scanning folder \"/src\"...");
    EXPECT_TRUE(form->Animate1->Active());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint) << "no close box for scans";
    {
      // A second scope only changes animation and text; its end removes the window.
      TShowProgress inner("Searching", &owner, aviFindFile, true);
      EXPECT_EQ(ProgressForm(), form);
      EXPECT_EQ(form->Animate1->Animation(), aviFindFile);
    }
    EXPECT_EQ(ProgressForm(), nullptr);
    EXPECT_EQ(TApplicationHint::Get(), "") << "the status text goes with the window";
  }
  EXPECT_EQ(ProgressForm(), nullptr);
}

TEST(ProgressWindow, CancelAndEscapeSetTheFlagAndHide) {
  QWidget owner;
  owner.show();
  for (bool useEscape : {false, true}) {
    TShowProgress progress("work", &owner, aviFindFolder, false);
    EXPECT_FALSE(ProgressCancelled());
    TSimpleProgressForm* form = ProgressForm();
    if (useEscape)
      QTest::keyClick(form, Qt::Key_Escape);
    else
      QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(ProgressCancelled()) << useEscape;
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(ProgressClosedByUser());
  }
  TShowProgress again("next", &owner, aviFindFolder, false);
  EXPECT_FALSE(ProgressCancelled()) << "a new scope clears the cancel";
}

TEST(ProgressWindow, CloseRequestHidesWithoutCancelling) {
  QWidget owner;
  owner.show();
  TShowProgress progress("find", &owner, aviFindFile, true);
  TSimpleProgressForm* form = ProgressForm();
  EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
  RequestProgressClose();
  EXPECT_TRUE(ProgressClosedByUser());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(ProgressCancelled());
}

TEST(ProgressWindow, CloseBoxHidesAndRecordsIt) {
  QWidget owner;
  owner.show();
  TShowProgress progress("find", &owner, aviFindFile, true);
  ProgressForm()->close();
  EXPECT_TRUE(ProgressClosedByUser());
  EXPECT_FALSE(ProgressForm()->isVisible());
  EXPECT_FALSE(ProgressCancelled());
}

namespace {

// A receiver that counts the scan's messages as the window's message procedure would.
class TScanReceiver : public QObject {
public:
  unsigned Run = 0;
  int Nodes = 0;
  int Done = 0;
  int Foreign = 0;

protected:
  bool event(QEvent* event) override {
    auto* message = dynamic_cast<TWorkerMessageEvent*>(event);
    if (!message) return QObject::event(event);
    if (message->Message.Run != Run) {
      ++Foreign;
      return true;
    }
    if (event->type() == QEvent::Type(WM_ADDTREENODE)) ++Nodes;
    if (event->type() == QEvent::Type(WM_WORKERDONE)) ++Done;
    return true;
  }
};

}  // namespace

TEST(ProgressWindow, CancelledScanStillEndsWithWorkerDone) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  TTempFolder dir;
  for (int i = 0; i < 200; ++i) dir.Write("d" + std::to_string(i) + "/f.h");
  QWidget owner;
  owner.show();
  TScanReceiver receiver;
  auto sink = std::make_shared<TWindowMessageSink>(&receiver);
  auto run = std::make_shared<TWorkerRun>(sink);
  receiver.Run = run->Number();
  TFileTreeNode root;
  root.Name = dir.Path();
  TCLoadBranchCtx ctx{&root, dir.Path(), run};

  TShowProgress progress("Scanning", &owner, aviFindFolder, false);
  ProgressForm()->Button1->click();  // Cancel before the worker even starts
  ASSERT_TRUE(RunWorker(run, [ctx](TWorkerRun&) { LoadBranchThread(ctx); }, ProgressCancelled));
  EXPECT_FALSE(WorkerRunning());
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.Done, 1);
  EXPECT_LE(receiver.Nodes, 400);
  EXPECT_EQ(receiver.Foreign, 0);

  // A message of an older run reaches the receiver but is told apart by its number.
  sink->PostMessage(TWorkerMessage{WM_ADDTREENODE, run->Number() + 1000, nullptr});
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.Foreign, 1);
  sink->Detach();
  sink->PostMessage(TWorkerMessage{WM_ADDTREENODE, run->Number(), nullptr});
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.Foreign, 1);
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
