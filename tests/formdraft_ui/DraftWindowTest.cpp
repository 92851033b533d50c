// The draft window: clicks, Shift-clicks and the events popup, actions, hints, handler class
// names, preparation, alignment and the draft control's painting.
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "DraftControl.h"
#include "DraftTestUtil.h"
#include "VclAction.h"
#include "VclButtons.h"
#include "VclEdits.h"
#include "VclMenus.h"

namespace {

// Sends simulated clicks to draft windows loaded from form text and checks which handler ends up
// in Calls, along with hints, layout and painted pixels. The TDraftWindowTest cases share
// ClickForm, loaded afresh in SetUp, and a popup runner that records menus instead of showing
// them. The TDraftTest cases load form text of their own. ClickForm gives each way of resolving a
// click its own control: Button1 has two events, Edit1 one, Panel1 none, while OpenButton and
// Open1 have only an action.
const std::string ClickForm = FormText(
    "  ClientWidth = 400\n  ClientHeight = 300\n"
    "  Menu = MainMenu1\n"
    "  OnCreate = FormCreate\n"
    "  object Button1: TButton\n"
    "    Left = 10\n    Top = 10\n    Width = 75\n    Height = 25\n"
    "    Hint = 'Save|Saves the file'\n"
    "    OnClick = Button1Click\n    OnEnter = Button1Enter\n"
    "  end\n"
    "  object Edit1: TEdit\n"
    "    Left = 10\n    Top = 50\n    Width = 75\n    Height = 21\n"
    "    Visible = False\n"
    "    OnChange = Edit1Change\n"
    "  end\n"
    "  object Panel1: TPanel\n"
    "    Left = 100\n    Top = 10\n    Width = 75\n    Height = 25\n"
    "  end\n"
    "  object OpenButton: TButton\n"
    "    Left = 10\n    Top = 100\n    Width = 75\n    Height = 25\n"
    "    Action = ActionOpen\n"
    "  end\n"
    "  object ActionList1: TActionList\n"
    "    object ActionOpen: TAction\n      Caption = 'Open'\n      OnExecute = ActionOpenExecute\n    end\n"
    "  end\n"
    "  object MainMenu1: TMainMenu\n"
    "    object File1: TMenuItem\n      Caption = '&File'\n"
    "      object Open1: TMenuItem\n        Action = ActionOpen\n      end\n"
    "    end\n"
    "  end\n");

class TDraftWindowTest : public TDraftTest {
protected:
  // The base SetUp comes first, so message boxes are already captured when the form loads.
  void SetUp() override {
    TDraftTest::SetUp();
    // Stands in for the popup's display: it notes the item texts and, with PickItem at 0 or more,
    // triggers that item as a user's choice would. It captures this, so it must not outlive the
    // fixture; the base TearDown clears it.
    TDraftVForm::SetPopupRunner([this](QMenu& menu, const QPoint&) {
      QStringList items;
      for (QAction* action : menu.actions()) items << action->text();
      Popups.push_back(items);
      if (PickItem >= 0) menu.actions().at(PickItem)->trigger();
    });
    Form = LoadBytes(ClickForm);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use Form without
    // checking it again.
    ASSERT_NE(Form, nullptr);
  }
  // The name must belong to a TVclControl on the loaded form, since Find gives null for anything
  // else.
  QWidget* WidgetOf(const std::string& name) { return Find<TVclControl>(Form, name)->Widget(); }

  // Not owned here: the base TearDown deletes the window through View's FForm.
  TDraftVForm* Form = nullptr;
  std::vector<QStringList> Popups;
  // Zero-based row to trigger in the next popup; -1 picks nothing, like a popup that is dismissed.
  int PickItem = -1;
};

}  // namespace

TEST_F(TDraftWindowTest, ClickGoesToTheClickHandler) {
  // Button1 has two events, yet a plain click takes OnClick directly without asking.
  QTest::mouseClick(WidgetOf("Button1"), Qt::LeftButton);
  EXPECT_EQ(Calls, (std::vector<TGotoCall>{{"TForm1", "Button1Click"}}));
  EXPECT_TRUE(Popups.empty());
}

TEST_F(TDraftWindowTest, ShiftClickOpensTheEventsPopupAndDesignState) {
  QTest::mouseClick(WidgetOf("Button1"), Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_EQ(Popups.size(), 1u);
  // The items are event names, not handler names, in the order the file gives them. PickItem is
  // still -1, so no handler is called.
  EXPECT_EQ(Popups[0], (QStringList{"OnClick", "OnEnter"}));
  EXPECT_TRUE(Calls.empty());
  EXPECT_TRUE(Form->Designing());
  EXPECT_TRUE(Find(Form, "Button1")->Designing());

  PickItem = 1;
  // ControlClick is called directly here, with no mouse event to carry modifiers, so the key state
  // comes from this function. Item 1 is OnEnter, and reaching Button1Enter rather than
  // Button1Click shows that the popup was used.
  SetKeyStateForTesting([] { return TKeyState{true, false}; });
  Form->ControlClick(*Find<TVclControl>(Form, "Button1"));
  EXPECT_EQ(Calls, (std::vector<TGotoCall>{{"TForm1", "Button1Enter"}}));
}

TEST_F(TDraftWindowTest, OneEventGoesStraightToItsHandler) {
  // Edit1 has no OnClick; its only event, OnChange, is taken instead.
  QTest::mouseClick(WidgetOf("Edit1"), Qt::LeftButton);
  EXPECT_EQ(Calls, (std::vector<TGotoCall>{{"TForm1", "Edit1Change"}}));
  EXPECT_TRUE(Popups.empty());
  // The window's empty area: its one event is its creation handler.
  QTest::mouseClick(Form->ClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
  // The point 300, 250 is clear of the controls, which reach no further than x = 175 and y = 125.
  // Calls still holds the Edit1 entry, hence back().
  EXPECT_EQ(Calls.back(), (TGotoCall{"TForm1", "FormCreate"}));
}

TEST_F(TDraftWindowTest, NoEventShowsNothingAndDropsTheEarlierPopup) {
  QTest::mouseClick(WidgetOf("Button1"), Qt::LeftButton, Qt::ShiftModifier);
  // The menu stays in FPopup after the runner returns, until a later click, even one with no
  // events to offer, drops it.
  ASSERT_NE(Form->FPopup, nullptr);
  QTest::mouseClick(WidgetOf("Panel1"), Qt::LeftButton);
  EXPECT_EQ(Form->FPopup, nullptr);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(TDraftWindowTest, ActionsGoToTheirExecuteHandler) {
  // The file gives OpenButton no Caption; the text comes from ActionOpen, which is declared
  // further down, so the reference has to be resolved once the later components exist.
  EXPECT_EQ(static_cast<TVclButton*>(Find(Form, "OpenButton"))->Button()->text(), "Open");
  QTest::mouseClick(WidgetOf("OpenButton"), Qt::LeftButton);
  static_cast<TVclMenuItem*>(Find(Form, "Open1"))->MenuAction()->trigger();
  // Neither the button nor the menu item has an OnClick, so both entries come from the action's
  // OnExecute.
  EXPECT_EQ(Calls, (std::vector<TGotoCall>{{"TForm1", "ActionOpenExecute"}, {"TForm1", "ActionOpenExecute"}}));
  ASSERT_NE(Form->MenuBar(), nullptr);
  // Only File1 sits at the top level; Open1 is nested in it and adds nothing to the bar.
  EXPECT_EQ(Form->MenuBar()->actions().size(), 1);
}

TEST_F(TDraftWindowTest, HintsListClassNameAndEvents) {
  // Of 'Save|Saves the file' only the part before the bar is used, followed by the class and name
  // line and one line per event. Panel1 has no Hint and no events, which leaves just the middle
  // line.
  EXPECT_EQ(Find<TVclControl>(Form, "Button1")->Hint(), "Save\nTButton* Button1\nOnClick\nOnEnter");
  EXPECT_EQ(Find<TVclControl>(Form, "Button1")->Widget()->toolTip(), "Save\nTButton* Button1\nOnClick\nOnEnter");
  EXPECT_EQ(Find<TVclControl>(Form, "Panel1")->Hint(), "TPanel* Panel1");
  EXPECT_EQ(Form->Hint(), "TForm1* Form1\nOnCreate");
  // A control the file made invisible is shown.
  EXPECT_FALSE(WidgetOf("Edit1")->isHidden());
}

TEST_F(TDraftTest, HandlerClassNameFollowsTheFormName) {
  // The expected name is T plus the object's name, whatever class the header declares: Main gives
  // TMain although its class is TBCBTarnwickForm. BCBTarnwickForm2 loses its final digit, while
  // Form1 keeps its own.
  const std::pair<std::string, std::string> cases[] = {{"object BCBTarnwickForm2: TOther\n", "TBCBTarnwickForm"},
                                                       {"object Form1: TMyForm\n", "TForm1"},
                                                       {"object Main: TBCBTarnwickForm\n", "TMain"}};
  for (const auto& [header, expected] : cases) {
    TDraftVForm* form = LoadBytes(FormText("  OnClick = FormClick\n", header));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->HandlerClassName(), expected);
    form->ControlClick(*form);
    EXPECT_EQ(Calls.back(), (TGotoCall{expected, "FormClick"}));
    // LoadBytes replaces View on each turn and TearDown deletes only the last View's form, so each
    // form is deleted here.
    delete form;
  }
}

TEST_F(TDraftTest, PreparationRemovesOnlySizeLessEmptyDrafts) {
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 300\n  ClientHeight = 200\n"
      "  object Database1: TFancyDatabase\n  end\n"
      "  object Label1: TLabel\n    Caption = 'After'\n  end\n"
      "  object Frame1: TFancyFrame\n"
      "    object Inner: TButton\n      Left = 5\n      Top = 5\n      Width = 50\n      Height = 20\n    end\n"
      "  end\n"));
  ASSERT_NE(form, nullptr);
  // Database1 has neither a size nor children, so it is removed. Label1 has no size either but is
  // of a known class and stays.
  EXPECT_EQ(Find(form, "Database1"), nullptr);
  EXPECT_EQ(Find<TVclControl>(form, "Label1")->Hint(), "TLabel* Label1");
  auto* frame = Find<TCDraftControl>(form, "Frame1");
  ASSERT_NE(frame, nullptr);
  // Frame1 has no size but holds a button, so it is kept and given the whole 300 x 200 client
  // area.
  EXPECT_EQ(QRect(frame->Left(), frame->Top(), frame->Width(), frame->Height()), QRect(0, 0, 300, 200));
}

TEST_F(TDraftTest, AlignLaysOutInVclOrder) {
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 400\n  ClientHeight = 300\n"
      "  object Client: TPanel\n    Align = alClient\n  end\n"
      "  object Top1: TPanel\n    Height = 40\n    Align = alTop\n  end\n"
      "  object Bottom1: TPanel\n    Height = 20\n    Align = alBottom\n  end\n"
      "  object Left1: TPanel\n    Width = 50\n    Align = alLeft\n  end\n"
      "  object Top2: TPanel\n    Height = 10\n    Align = alTop\n"
      "    object Inner: TPanel\n      Align = alClient\n      BevelOuter = bvNone\n    end\n"
      "  end\n"
      "  object Right1: TPanel\n    Width = 30\n    Align = alRight\n  end\n"));
  ASSERT_NE(form, nullptr);
  auto geometry = [&](const char* name) {
    auto* control = Find<TVclControl>(form, name);
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
  };
  // Client comes first in the file but takes what the others leave. The tops use y 0 to 50 and the
  // bottom 280 to 300, leaving a height of 230; left and right then take 50 and 30 of the 400,
  // leaving a width of 320.
  EXPECT_EQ(geometry("Top1"), QRect(0, 0, 400, 40));
  EXPECT_EQ(geometry("Top2"), QRect(0, 40, 400, 10));
  EXPECT_EQ(geometry("Bottom1"), QRect(0, 280, 400, 20));
  EXPECT_EQ(geometry("Left1"), QRect(0, 50, 50, 230));
  EXPECT_EQ(geometry("Right1"), QRect(370, 50, 30, 230));
  EXPECT_EQ(geometry("Client"), QRect(50, 50, 320, 230));
  EXPECT_EQ(geometry("Inner"), QRect(1, 1, 398, 8));  // inside the raised bevel
  // Checks that the computed position also reached the Qt widget, not just the component's own
  // fields.
  EXPECT_EQ(Find<TVclControl>(form, "Client")->Widget()->geometry(), QRect(50, 50, 320, 230));

  // Qt holds back resize events for a hidden widget, so the form is shown before it is resized.
  // The 100 extra pixels all go to Client, 320 to 420, while Right1 keeps its width and moves from
  // 370 to 470.
  form->show();
  form->resize(500, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(geometry("Client"), QRect(50, 50, 420, 230));
  EXPECT_EQ(geometry("Right1"), QRect(470, 50, 30, 230));
}

namespace {

// Navy or a smoothed edge of navy text on the light face.
bool IsNavyish(const QColor& color) { return color.blue() - color.red() > 40; }

// The bounding box of the navy pixels strictly inside the frame.
QRect NavyTextBox(const QImage& image) {
  // Starts null, and uniting it with a pixel gives that pixel's square, so it is still null at the
  // end if no navy was found. The Gauge3 case relies on this.
  QRect box;
  // Leaving out two pixels on each side keeps the navy frame from being taken for text.
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x)
      if (IsNavyish(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

TEST_F(TDraftTest, DraftControlPaintsFrameAndWhatFitsOfItsCaption) {
  TDraftVForm* form = LoadBytes(FormText(
      "  object Gauge1: TFancyGauge\n    Width = 400\n    Height = 30\n  end\n"
      "  object Gauge2: TFancyGauge\n    Width = 60\n    Height = 30\n  end\n"
      "  object Gauge3: TFancyGauge\n    Width = 200\n    Height = 6\n  end\n"));
  ASSERT_NE(form, nullptr);
  auto render = [&](const char* name) {
    QWidget* widget = Find<TVclControl>(form, name)->Widget();
    // grab() paints the widget into an image without the window being shown.
    return widget->grab().toImage();
  };
  // Expected widths are measured with the widget's own font, so they hold for whichever font the
  // machine supplies.
  const QFontMetrics metrics(Find<TVclControl>(form, "Gauge1")->Widget()->font());
  struct TCase {
    const char* Name;
    QString ShownText;  // empty: no text at all
  };
  // At 400 pixels the full caption fits, at 60 only the name part does, and a height of 6 leaves
  // no room for text.
  const TCase cases[] = {{"Gauge1", "TFancyGauge* Gauge1"}, {"Gauge2", " Gauge2"}, {"Gauge3", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QImage image = render(c.Name);
    int framePixels = 0;  // the dotted frame along the top edge
    for (int x = 0; x < image.width(); ++x) framePixels += IsNavyish(image.pixelColor(x, 0));
    // A dotted line colours about half of the pixels, so the bounds rule out both a missing frame
    // and a solid one; for a width of 60 the count must lie between 15 and 45.
    EXPECT_GT(framePixels, image.width() / 4);
    EXPECT_LT(framePixels, image.width() * 3 / 4);
    const QRect box = NavyTextBox(image);
    if (c.ShownText.isEmpty()) {
      EXPECT_TRUE(box.isNull()) << box.width() << "x" << box.height();
      continue;
    }
    // The leading space of " Gauge2" paints no pixels, so it is trimmed before measuring.
    const int textWidth = metrics.horizontalAdvance(c.ShownText.trimmed());
    EXPECT_NEAR(box.width(), textWidth, 3);
    EXPECT_NEAR(box.center().x(), image.width() / 2, 3);
  }
}
