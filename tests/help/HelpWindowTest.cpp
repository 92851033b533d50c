// The help window's pages, links and navigation; the about box's addresses.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "AboutBox.h"
#include "HelpBrowser.h"
#include "HelpCollection.h"
#include "HelpUiTestUtil.h"
#include "HelpWindow.h"

namespace {

const QString Fixture = "qthelp://org.tarnwick.fixture/doc/";

class HelpWindowTest : public HelpUiTest {
protected:
  void SetUp() override {
    HelpUiTest::SetUp();
    ASSERT_TRUE(Collection.Open(HELP_FIXTURE));
    // The window is given the collection's file, so the collection has to be open before this
    // line.
    Window = std::make_unique<THelpWindow>(Collection.CollectionFile(), QUrl(Fixture + "start.html"));
  }
  // Declared before Window, so that it is destroyed after it.
  THelpCollection Collection;
  std::unique_ptr<THelpWindow> Window;
};

// A followed link has three outcomes: web and mail addresses go to the opener and leave the page
// alone, help pages replace the page, and other schemes do nothing.
TEST_F(HelpWindowTest, OnlyHelpPagesShowAndWebAndMailLinksGoToTheDesktop) {
  Window->ShowTopic(QUrl(Fixture + "links.html"));
  ASSERT_EQ(Window->Source().toString(), Fixture + "links.html");
  EXPECT_TRUE(Window->Browser->toPlainText().contains("inside"));
  const struct {
    const char* Link;
    const char* Opened;  // given to the desktop, or "" for none
    QString Source;      // the page shown afterwards
  } cases[] = {
      {"https://example.org/page", "https://example.org/page", Fixture + "links.html"},
      {"http://example.org/plain", "http://example.org/plain", Fixture + "links.html"},
      {"mailto:someone@example.org", "mailto:someone@example.org", Fixture + "links.html"},
      {"file:///etc/passwd", "", Fixture + "links.html"},
      {"ftp://example.org/x", "", Fixture + "links.html"},
      {"print.html", "", Fixture + "print.html"},
  };
  // The cases share one window, so their order counts. "print.html" stands last because it changes
  // the page that the cases before it expect to stay. Being relative, it is resolved against
  // links.html and becomes Fixture + "print.html".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Link);
    Opened.clear();
    Window->Browser->FollowLink(QUrl(c.Link));
    EXPECT_EQ(Opened, std::string(c.Opened).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Opened});
    EXPECT_EQ(Window->Source().toString(), c.Source);
  }
  // A page loads nothing from outside its collection.
  EXPECT_FALSE(Window->Browser->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isValid());
  // Setting the source directly passes by FollowLink, yet must be refused too. The page stays at
  // print.html, where the last case left it.
  Window->Browser->setSource(QUrl("file:///etc/passwd"));
  EXPECT_EQ(Window->Source().toString(), Fixture + "print.html");
}

// The pages shown are start, print, links. Back gives print, forward gives links again, and Home
// returns to start.html, the address the window was built with.
TEST_F(HelpWindowTest, BackForwardAndHomeWalkThePagesShown) {
  Window->ShowTopic(QUrl(Fixture + "print.html"));
  Window->ShowTopic(QUrl(Fixture + "links.html"));
  Window->Browser->backward();
  EXPECT_EQ(Window->Source().toString(), Fixture + "print.html");
  Window->Browser->forward();
  EXPECT_EQ(Window->Source().toString(), Fixture + "links.html");
  QAction* home = nullptr;
  // The action is looked up by its visible text, so renaming "Home" in the window breaks this
  // test.
  for (QAction* action : Window->findChildren<QAction*>())
    if (action->text() == "Home") home = action;
  ASSERT_NE(home, nullptr);
  home->trigger();
  EXPECT_EQ(Window->Source().toString(), Fixture + "start.html");
}

// Four labels are double-clicked, but just two mail addresses may come out, the expert's before
// the one for help.
TEST_F(HelpWindowTest, TheAboutBoxOpensMailForItsAddressesOnly) {
  QWidget owner;
  TAboutBox about(&owner);
  EXPECT_EQ(about.windowTitle(), "About BCB Tarnwick");
  EXPECT_EQ(about.size(), QSize(374, 162));
  EXPECT_EQ(about.ProgramName->text(), "BCB Tarnwick Expert \nv 2.04");
  EXPECT_TRUE(about.OKButton->isDefault());
  for (QLabel* label : {about.Label3, about.Label5, about.Copyright, about.Label1}) {
    // Sent straight to the label, so the box need not be shown and the result is there when
    // sendEvent returns.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &click);
  }
  EXPECT_EQ(Opened, (std::vector<std::string>{std::string("mailto:") + ExpertMailAddress,
                                              std::string("mailto:") + ExpertHelpMailAddress}));
}

}  // namespace
