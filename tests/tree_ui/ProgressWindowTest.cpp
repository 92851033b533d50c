#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>

#include "ApplicationHint.h"
#include "FolderPrefetch.h"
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

struct TScanCounts {
  int Nodes = 0;
  int Done = 0;
  int Foreign = 0;
};

// A receiver that counts the scan's messages as the window's message procedure would.
class TScanReceiver : public QObject {
public:
  unsigned Run = 0;
  TScanCounts Seen;

protected:
  bool event(QEvent* event) override {
    auto* message = dynamic_cast<TWorkerMessageEvent*>(event);
    if (!message) return QObject::event(event);
    if (message->Message.Run != Run) {
      ++Seen.Foreign;
      return true;
    }
    if (event->type() == QEvent::Type(WM_ADDTREENODE)) ++Seen.Nodes;
    if (event->type() == QEvent::Type(WM_WORKERDONE)) ++Seen.Done;
    return true;
  }
};

// Opening a folder below the start folder is slow: it waits until the scan has been cancelled
// (should Cancel never reach the scan, for at most 5 s in all, after which it runs to its end).
struct TSlowOpens {
  static inline std::string StartFolder;
  static inline const TWorkerRun* Run = nullptr;
  static inline std::chrono::steady_clock::time_point Until;

  static int Open(int parentFd, const char* name, int flags) {
    if (name != StartFolder)
      while (!Run->Cancelled() && std::chrono::steady_clock::now() < Until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return openat(parentFd, name, flags);
  }
};

// Scans folder through the progress window and tells what the receiver saw. With cancel, the
// folder opens are slow and the window's Cancel is clicked once the worker runs.
TScanCounts ScanThroughProgressWindow(const std::string& folder, bool cancel) {
  QWidget owner;
  owner.show();
  TScanReceiver receiver;
  auto sink = std::make_shared<TWindowMessageSink>(&receiver);
  auto run = std::make_shared<TWorkerRun>(sink);
  receiver.Run = run->Number();
  TFileTreeNode root;
  root.Name = folder;
  TCLoadBranchCtx ctx{&root, folder, run};

  TShowProgress progress("Scanning", &owner, aviFindFolder, false);
  QTimer clickCancel;
  clickCancel.setInterval(0);
  QObject::connect(&clickCancel, &QTimer::timeout, [&] {
    if (CurrentWorkerRun() != run) return;
    clickCancel.stop();
    ProgressForm()->Button1->click();
  });
  if (cancel) {
    clickCancel.start();
    TSlowOpens::StartFolder = folder;
    TSlowOpens::Run = run.get();
    TSlowOpens::Until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    SetFolderOpenFunctionForTesting(TSlowOpens::Open);
  }
  const bool ran = RunWorker(run, [ctx](TWorkerRun&) { LoadBranchThread(ctx); }, ProgressCancelled);
  SetFolderOpenFunctionForTesting(nullptr);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(WorkerRunning());
  QCoreApplication::processEvents();
  sink->Detach();
  return receiver.Seen;
}

}  // namespace

TEST(ProgressWindow, CancelShortensAScanThatStillEndsWithWorkerDone) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  TTempFolder dir;
  for (int i = 0; i < 200; ++i) dir.Write("d" + std::to_string(i) + "/f.h");
  const int treeNodes = 400;  // each folder and its header

  const TScanCounts whole = ScanThroughProgressWindow(dir.Path(), false);
  EXPECT_EQ(whole.Nodes, treeNodes);
  EXPECT_EQ(whole.Done, 1);

  const TScanCounts cancelled = ScanThroughProgressWindow(dir.Path(), true);
  EXPECT_LT(cancelled.Nodes, treeNodes);
  EXPECT_EQ(cancelled.Done, 1);
  EXPECT_EQ(cancelled.Foreign, 0);
}

TEST(ProgressWindow, MessagesOfOtherRunsAndOfDetachedSinksAreDropped) {
  TScanReceiver receiver;
  auto sink = std::make_shared<TWindowMessageSink>(&receiver);
  auto run = std::make_shared<TWorkerRun>(sink);
  receiver.Run = run->Number();
  // A message of an older run reaches the receiver but is told apart by its number.
  sink->PostMessage(TWorkerMessage{WM_ADDTREENODE, run->Number() + 1000, nullptr, nullptr});
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.Seen.Foreign, 1);
  sink->Detach();
  sink->PostMessage(TWorkerMessage{WM_ADDTREENODE, run->Number(), nullptr, nullptr});
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.Seen.Foreign, 1);
  EXPECT_EQ(receiver.Seen.Nodes, 0);
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

namespace {

// A receiver that is slow with each message, as the results list is with a hit's row, and
// notes the most messages that were ever waiting for it.
class TSlowReceiver : public QObject {
public:
  std::atomic<int> Posted{0};
  int Handled = 0;
  int MostWaiting = 0;

protected:
  bool event(QEvent* event) override {
    if (!dynamic_cast<TWorkerMessageEvent*>(event)) return QObject::event(event);
    MostWaiting = std::max(MostWaiting, Posted.load() - Handled);
    ++Handled;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
    while (std::chrono::steady_clock::now() < until) {}
    return true;
  }
};

// Counts the animation's paints while the flood runs; the first one presses Cancel, as a user
// does who sees the window.
class TPaintWatcher : public QObject {
public:
  explicit TPaintWatcher(const std::atomic<int>& posted) : FPosted(posted) {}
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint || FPosted.load() < 4 * TWindowMessageSink::MaxPendingMessages)
      return false;
    if (Paints++ == 0) QTimer::singleShot(0, ProgressForm()->Button1, &QPushButton::click);
    return false;
  }

private:
  const std::atomic<int>& FPosted;
};

}  // namespace

TEST(ProgressWindow, PaintsAndAnswersCancelHoweverFastMessagesArrive) {
  TWorkerSlot slot;
  QWidget owner;
  owner.show();
  TSlowReceiver receiver;
  auto sink = std::make_shared<TWindowMessageSink>(&receiver);
  auto run = std::make_shared<TWorkerRun>(sink);
  constexpr int MostPosts = 1000000;
  const auto flood = [&receiver](TWorkerRun& r) {
    for (int i = 0; i < MostPosts && !r.Cancelled(); ++i) {
      ++receiver.Posted;
      r.Post(WM_ADDFOUNDITEM);
    }
    r.Post(WM_WORKERDONE);
  };

  TShowProgress progress("Searching", &owner, aviFindFile, true);
  TPaintWatcher paints(receiver.Posted);
  ProgressForm()->Animate1->installEventFilter(&paints);
  ASSERT_TRUE(RunWorker(run, flood, ProgressCancelled));
  EXPECT_FALSE(WorkerRunning());
  // The window painted during the flood, and the Cancel pressed then was taken while the
  // worker still posted: the flood never ran its course.
  EXPECT_GT(paints.Paints, 0);
  EXPECT_LT(receiver.Posted.load(), MostPosts);
  EXPECT_LE(receiver.MostWaiting, TWindowMessageSink::MaxPendingMessages + 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(sink->PendingMessages(), 0);
}
