// The reader over a small component model: hooks, their moments, skipping and failing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "FormConvert.h"
#include "FormTestUtil.h"
#include "Reader.h"
#include "TestComponentModel.h"

namespace {

// Each test gets a fresh fixture: a root to read into, the registered classes, and one log that
// hooks, classes and components all write to, so that the order of their calls can be compared.
class ReaderTest : public testing::Test {
protected:
  ReaderTest() {
    // Tests pick classes by position: FClasses[1] is TEdit and FClasses[2] is TButton. TDraft is
    // left out, so it counts as unknown until a test registers it.
    for (const char* name : {"TLabel", "TEdit", "TButton", "TPanel", "TMemo", "TStatusBar", "TActionList",
                             "TAction", "TTimer"}) {
      // Held by pointer, so a class keeps its address while the vector grows; components refer to
      // their class by reference.
      FClasses.push_back(std::make_unique<TTestClass>(name, Log));
      Registry.RegisterClass(*FClasses.back());
    }
  }

  static std::string Resource(const std::string& form) {
    TStreamOriginalFormat format;
    TFormResult<std::string> resource = ObjectTextToResource(form, format);
    // Not an ASSERT, because that macro returns without a value and cannot stand in a function
    // that returns a string.
    EXPECT_TRUE(resource.Ok()) << (resource.Ok() ? "" : resource.Error().Message);
    return resource.Ok() ? resource.Value() : std::string();
  }

  // The draft view's hooks: unknown classes become drafts, except inside an action list;
  // events are recorded, never bound; errors are passed over; references to drafts dropped.
  void InstallDraftHooks(TReader& reader) {
    reader.Classes = &Registry;
    // A registered class arrives with found already set and is left alone. Inside an action list
    // found stays null, which the reader reports as "Class ... not found" before it skips the
    // component.
    reader.OnFindComponentClass = [this](TReader& r, const std::string& className, TComponentClass*& found) {
      Log.push_back("class " + className + " in " + r.Parent()->Name());
      if (!found && r.Parent()->ClassName() != "TActionList") {
        found = &Draft;
        // Kept until OnSetName runs for the same component. That works because finding, creating
        // and naming one component follow each other before the next class is looked up.
        FUnknownClass = className;
      }
    };
    // Leaves the component pointer unset, so the reader goes on to create the instance through the
    // class.
    reader.OnCreateComponent = [this](TReader&, TComponentClass& componentClass, TComponentLike*&) {
      Log.push_back("create " + componentClass.ClassName());
    };
    reader.OnSetName = [this](TReader&, TComponentLike& component, std::string& name) {
      Log.push_back("name " + name);
      if (component.ClassName() == "TDraft") static_cast<TTestComponent&>(component).DraftClassName = FUnknownClass;
    };
    reader.OnFindMethod = [this](TReader& r, const std::string& method, void*& address, bool& error) {
      // PropName is still the event being read at this moment, for example "OnClick=BClick".
      Log.push_back("method " + r.PropName() + "=" + method);
      address = nullptr;
      // Without an error the event reaches the component with its name and a null address. That is
      // how Events can hold FormCreate although no such method exists.
      error = false;
    };
    reader.OnError = [this](TReader&, const std::string& message, bool& handled) {
      Errors.push_back(message);
      // True skips the faulty property or component and reads on; false ends the load with this
      // message.
      handled = PassOverErrors;
    };
    reader.OnReferenceName = [this](TReader&, std::string& name) {
      Log.push_back("reference " + name);
      TTestComponent* target = Root.Find(name);
      // An emptied name leaves the property unset, with no error.
      if (target && target->ClassName() == "TDraft") name.clear();
    };
  }

  TFormResult<TComponentLike*> Load(const std::string& resource) {
    TReader reader(resource);
    InstallDraftHooks(reader);
    // Must come before the root is read. It throws on empty data, such as Resource returns after a
    // failed conversion, while ReadRootComponent hands its failures back as a result.
    reader.ReadResHeader();
    return reader.ReadRootComponent(Root);
  }
  TFormResult<TComponentLike*> LoadText(const std::string& form) { return Load(Resource(form)); }

  // Declared ahead of Draft, FormClass and Root because they keep references to it; Root in turn
  // needs FormClass to exist first.
  std::vector<std::string> Log;
  std::vector<std::string> Errors;
  bool PassOverErrors = true;
  TClassRegistry Registry;
  // Refuses Progress, so a draft shows what happens to a property its class does not have.
  TTestClass Draft{"TDraft", Log, {"Progress"}};
  TTestClass FormClass{"TForm1", Log};
  // Has no owner, so SetName accepts whatever name the form gives it. The components of a load
  // stay in Owned until a test clears them.
  TTestComponent Root{FormClass, nullptr, nullptr, Log};
  std::vector<std::unique_ptr<TTestClass>> FClasses;

private:
  std::string FUnknownClass;
};

// Everything the model holds, one line per component, for comparing two loads.
std::string Dump(TTestComponent& component) {
  // Of a value the type goes in, of a collection the number of items, and of a reference the
  // target's name, since addresses differ between two loads.
  std::string text = component.ClassName() + " " + component.Name() + " [" + component.DraftClassName + "]";
  for (auto& [name, value] : component.Values) text += " " + name + ":" + std::to_string(value.Type);
  for (auto& [name, method] : component.Events) text += " " + name + "=" + method.Name;
  for (auto& [name, target] : component.References) text += " " + name + "->" + (target ? target->Name() : "nil");
  for (auto& [name, collection] : component.Collections) text += " " + name + "#" + std::to_string(collection.Items.size());
  text += "\n";
  // The root owns its components at whatever depth they are nested, so they follow in the order
  // they were created.
  for (auto& owned : component.Owned) text += Dump(*owned);
  return text;
}

TEST_F(ReaderTest, ReadsAFormAsTheDraftViewNeedsIt) {
  ASSERT_TRUE(Load(ReadFixture("form.res")).Ok());
  EXPECT_EQ(Root.Name(), "Form1");
  EXPECT_EQ(Root.Values["Caption"].Bytes, "Main");
  EXPECT_EQ(Root.Values["Color"].Bytes, "clBtnFace");
  EXPECT_EQ(Root.Events["OnCreate"].Name, "FormCreate");

  TTestComponent* gauge = Root.Find("Gauge1");
  ASSERT_TRUE(gauge);
  EXPECT_EQ(gauge->ClassName(), "TDraft");
  EXPECT_EQ(gauge->DraftClassName, "TFancyGauge");
  // The parent is the panel, although the root owns the gauge.
  EXPECT_EQ(gauge->Parent, Root.Find("Panel1"));
  EXPECT_EQ(gauge->Values["Width"].Int, 200);
  // Uses count, as operator[] would add the missing key.
  EXPECT_EQ(gauge->Values.count("Progress"), 0u);

  EXPECT_FALSE(Root.Find("ActionFancy"));  // unknown class inside an action list: skipped
  EXPECT_EQ(Root.Find("ActionOpen")->Events["OnExecute"].Name, "ActionOpenExecute");
  EXPECT_EQ(Root.Find("Timer1")->Values["Left"].Int, 440);  // read on after the skipped action
  EXPECT_EQ(Errors, (std::vector<std::string>{"Property Progress does not exist", "Class TFancyAction not found"}));

  EXPECT_EQ(Root.Find("Label1")->References["FocusControl"], Root.Find("Edit1"));  // read later
  EXPECT_EQ(Root.Find("Memo1")->Values["Lines.Strings"].List.size(), 2u);
  TTestCollection& panels = Root.Find("StatusBar1")->Collections["Panels"];
  ASSERT_EQ(panels.Items.size(), 2u);
  EXPECT_EQ(panels.Items[1]->Values["Text"].Bytes, "Ready");
  // The loaded calls come after all reading, root first and then in reading order, so the form's
  // last component ends the log.
  EXPECT_EQ(Log.back(), "loaded Timer1");
}

TEST_F(ReaderTest, TextAndBinaryFormsGiveTheSameComponents) {
  ASSERT_TRUE(Load(ReadFixture("form.res")).Ok());
  const std::string fromBinary = Dump(Root);
  // The root must be emptied first: SetName would refuse the names of the second load while the
  // components of the first still carry them.
  Root.Owned.clear();
  Root.Values.clear();
  Root.Events.clear();
  ASSERT_TRUE(LoadText(ReadFixture("form.txt")).Ok());
  EXPECT_EQ(Dump(Root), fromBinary);
}

TEST_F(ReaderTest, HooksRunAtTheirMoments) {
  ASSERT_TRUE(LoadText("object F: TForm1\n"
                       "  OnCreate = FormCreate\n"
                       "  object P: TPanel\n"
                       "    object B: TButton\n"
                       "      OnClick = BClick\n"
                       "      FocusControl = P\n"
                       "    end\n"
                       "  end\n"
                       "end\n")
                  .Ok());
  // The root is passed in, so it logs no class, create or name line, yet it is already called F
  // when its first child is looked up. A component is named before its properties are read. The
  // reference to P is resolved after the whole form has been read and before the first loaded
  // call.
  EXPECT_EQ(Log, (std::vector<std::string>{"method OnCreate=FormCreate", "class TPanel in F", "create TPanel",
                                           "name P", "class TButton in P", "create TButton", "name B",
                                           "method OnClick=BClick", "reference P", "loaded F", "loaded P",
                                           "loaded B"}));
  EXPECT_EQ(Root.Find("B")->Parent, Root.Find("P"));
  EXPECT_EQ(Root.Find("B")->References["FocusControl"], Root.Find("P"));
}

// Each case breaks a property or a component; the button T with its Tag after the fault must
// still be read when the error hook passes over it.
struct TErrorCase {
  // The lines between the form's first line and its closing end.
  const char* Body;
  // Offered to the hook, and also the message of the result when the hook declines.
  const char* Message;
  // The kind of error: a missing class is told apart from the other read errors.
  const char* ClassName;
};

// The early cases damage a property of T itself, so Tag shows that reading goes on within the same
// component. In the last three a neighbour is at fault. The name t collides with T because names
// are compared without regard to case.
const TErrorCase ErrorCases[] = {
    {"  object T: TDraft\n    Progress = 5\n    Tag = 7\n  end\n", "Property Progress does not exist", "EReadError"},
    {"  object T: TButton\n    Width = 'wide'\n    Tag = 7\n  end\n", "Invalid value for property Width", "EReadError"},
    {"  object T: TButton\n    OnClick = 5\n    Tag = 7\n  end\n", "Invalid value for property OnClick", "EReadError"},
    {"  object T: TButton\n    FocusControl = 'P'\n    Tag = 7\n  end\n", "Invalid value for property FocusControl",
     "EReadError"},
    {"  object T: TButton\n    Panels = 1\n    Tag = 7\n  end\n", "Invalid value for property Panels", "EReadError"},
    {"  object T: TButton\n    Panels = <item Bad = 1 end>\n    Tag = 7\n  end\n", "Property Bad does not exist",
     "EReadError"},
    {"  object L: TActionList\n    object A: TNoSuchAction\n    end\n  end\n  object T: TButton\n    Tag = 7\n  end\n",
     "Class TNoSuchAction not found", "EClassNotFound"},
    {"  inherited Missing: TButton\n    Width = 1\n  end\n  object T: TButton\n    Tag = 7\n  end\n",
     "The ancestor of inherited component Missing was not found", "EReadError"},
    {"  object T: TButton\n    Tag = 7\n  end\n  object t: TButton\n    Width = 1\n  end\n",
     "Component name \"t\" was refused", "EReadError"},
};

TEST_F(ReaderTest, TheErrorHookSkipsOrEndsTheLoad) {
  // TDraft is now found by the lookup itself, so the finding hook has no class to supply.
  Registry.RegisterClass(Draft);
  for (const TErrorCase& c : ErrorCases) {
    for (bool passOver : {true, false}) {
      SCOPED_TRACE(std::string(c.Body) + (passOver ? " passed over" : " not passed over"));
      // A T left from the previous run would make the new one a duplicate and add a second error.
      Root.Owned.clear();
      Errors.clear();
      PassOverErrors = passOver;
      TFormResult<TComponentLike*> result = LoadText(std::string("object F: TForm1\n") + c.Body + "end\n");
      // One message in both modes: what is skipped after the fault must not raise errors of its
      // own.
      EXPECT_EQ(Errors, std::vector<std::string>{c.Message});
      if (passOver) {
        ASSERT_TRUE(result.Ok());
        ASSERT_TRUE(Root.Find("T"));
        EXPECT_EQ(Root.Find("T")->Values["Tag"].Int, 7);
        // Width is either refused on T or belongs to a dropped component, so a value here would
        // have landed on the wrong component.
        EXPECT_EQ(Root.Find("T")->Values.count("Width"), 0u);
      } else {
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.Error().Message, c.Message);
        EXPECT_STREQ(result.Error().ClassName(), c.ClassName);
      }
    }
  }
}

TEST_F(ReaderTest, WithoutHooksAnUnknownMethodOrClassEndsTheLoad) {
  const std::string resource = Resource("object F: TForm1\n  OnCreate = FormCreate\nend\n");
  // No Classes, no hooks, and a root that knows no methods: nothing can supply an address for
  // FormCreate or pass over the error.
  TReader plain(resource);
  plain.ReadResHeader();
  TFormResult<TComponentLike*> result = plain.ReadRootComponent(Root);
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().Message, "Method FormCreate of property OnCreate not found");

  Root.KnownMethods.insert("FormCreate");  // the root's own method binds the event
  TReader knowing(resource);
  knowing.ReadResHeader();
  ASSERT_TRUE(knowing.ReadRootComponent(Root).Ok());
  // MethodAddress returns the component itself for a method it knows, so the bound code is the
  // root's address.
  EXPECT_EQ(Root.Events["OnCreate"].Code, &Root);

  const std::string child = Resource("object F: TForm1\n  object B: TButton\n  end\nend\n");
  TReader noClasses(child);
  noClasses.ReadResHeader();
  // TButton is in the fixture's Registry, but this reader was not given it.
  result = noClasses.ReadRootComponent(Root);
  ASSERT_FALSE(result.Ok());
  EXPECT_STREQ(result.Error().ClassName(), "EClassNotFound");
}

TEST_F(ReaderTest, AComponentWithoutAClassIsSkippedWithItsChildren) {
  ASSERT_TRUE(LoadText("object F: TForm1\n"
                       "  object L: TActionList\n"
                       "    object A1: TAction\n    end\n"
                       "    object X: TFancyAction\n"
                       "      Caption = 'x'\n"
                       "      object Inner: TButton\n      end\n"
                       "    end\n"
                       "    object A2: TAction\n    end\n"
                       "  end\n"
                       "end\n")
                  .Ok());
  // A2 comes after the skipped component, so finding it shows that reading resumed at the right
  // byte.
  EXPECT_TRUE(Root.Find("A1") && Root.Find("A2"));
  // Inner has a registered class and is skipped all the same, since its parent was not created.
  EXPECT_FALSE(Root.Find("X") || Root.Find("Inner"));
}

TEST_F(ReaderTest, ANamingFailureFreesTheNewComponent) {
  ASSERT_TRUE(LoadText("object F: TForm1\n  object B: TButton\n  end\n  object b: TEdit\n  end\nend\n").Ok());
  // The TEdit was already in Owned when SetName refused "b" beside "B". Free takes it out again,
  // which leaves the button.
  ASSERT_EQ(Root.Owned.size(), 1u);
  EXPECT_EQ(Root.Owned[0]->ClassName(), "TButton");
  EXPECT_NE(std::find(Log.begin(), Log.end(), "free TEdit"), Log.end());

  // A component the creation hook supplied is the hook's: the reader does not free it.
  Log.clear();
  // Has Root as owner, so SetName checks it against Root's components, but is not in Owned itself.
  // Its class is TEdit, so a call of Free would show up in the log as "free TEdit".
  TTestComponent supplied(*FClasses[1], &Root, &Root, Log);
  const std::string resource = Resource("object F: TForm1\n  object B: TEdit\n  end\nend\n");
  TReader reader(resource);
  InstallDraftHooks(reader);
  // Replaces the hook that InstallDraftHooks has set, so it has to come after that call.
  reader.OnCreateComponent = [&](TReader&, TComponentClass&, TComponentLike*& component) { component = &supplied; };
  reader.ReadResHeader();
  ASSERT_TRUE(reader.ReadRootComponent(Root).Ok());  // B is taken: naming the supplied one fails
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "free TEdit"), 0);
  EXPECT_EQ(supplied.Name(), "");
}

TEST_F(ReaderTest, ReferencesResolveAfterReadingOrStayUnset) {
  Registry.RegisterClass(Draft);
  ASSERT_TRUE(LoadText("object F: TForm1\n"
                       "  object D: TDraft\n  end\n"
                       "  object L1: TLabel\n    FocusControl = D\n  end\n"  // a draft: the hook empties the name
                       "  object L2: TLabel\n    FocusControl = E\n  end\n"  // read later: resolved
                       "  object L3: TLabel\n    FocusControl = Nowhere\n  end\n"
                       "  object L4: TLabel\n    FocusControl = nil\n  end\n"
                       "  object E: TEdit\n  end\n"
                       "end\n")
                  .Ok());
  EXPECT_EQ(Root.Find("L1")->References.count("FocusControl"), 0u);
  EXPECT_EQ(Root.Find("L2")->References["FocusControl"], Root.Find("E"));
  // A name that matches nothing leaves the property unset without an error, as the empty Errors
  // below confirms.
  EXPECT_EQ(Root.Find("L3")->References.count("FocusControl"), 0u);
  // A nil in the form is a value and is stored as a null reference, unlike an unresolved name. The
  // count is checked before operator[] below, which would create the entry.
  ASSERT_EQ(Root.Find("L4")->References.count("FocusControl"), 1u);
  EXPECT_EQ(Root.Find("L4")->References["FocusControl"], nullptr);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ReaderTest, CollectionItemsGetTheirOrderIndex) {
  ASSERT_TRUE(LoadText("object F: TForm1\n  Columns = <\n    item [2]\n      Width = 5\n    end\n    item\n    end>\n  Panels = <>\nend\n").Ok());
  TTestCollection& columns = Root.Collections["Columns"];
  // One clear before the first item, not one for each item.
  EXPECT_EQ(columns.Clears, 1);
  // "item [2]" passes on its index and a plain item passes none.
  EXPECT_EQ(columns.Indexes, (std::vector<std::optional<std::int32_t>>{2, std::nullopt}));
  EXPECT_EQ(columns.Items[0]->Values["Width"].Int, 5);
  // An empty list does not clear the collection.
  EXPECT_EQ(Root.Collections["Panels"].Clears, 0);
}

// Clearing the collection again would destroy the first item, whose reference is pending.
TEST_F(ReaderTest, ACollectionStoredTwiceKeepsTheItemsOfBoth) {
  ASSERT_TRUE(LoadText("object F: TForm1\n"
                       "  Columns = <\n    item\n      Control = E\n    end>\n"
                       "  Columns = <\n    item\n      Width = 1\n    end>\n"
                       "  object E: TEdit\n  end\n"
                       "end\n")
                  .Ok());
  TTestCollection& columns = Root.Collections["Columns"];
  // One item from each of the two lists, in reading order.
  ASSERT_EQ(columns.Items.size(), 2u);
  EXPECT_EQ(columns.Items[0]->Control, Root.Find("E"));
  EXPECT_EQ(columns.Clears, 1);
}

TEST_F(ReaderTest, InheritedComponentsReadIntoTheAncestorsOwn) {
  // Plays the component that the ancestor form has already created. The reference stays valid
  // through the load because Owned holds pointers.
  TTestComponent& button = Root.Own(std::make_unique<TTestComponent>(*FClasses[2], &Root, &Root, Log));
  button.SetName("Button1");
  ASSERT_TRUE(LoadText("inherited Form2: TForm1\n  inherited Button1: TButton [0]\n    Caption = 'Changed'\n  end\nend\n").Ok());
  EXPECT_EQ(Root.Name(), "Form2");
  EXPECT_EQ(button.Values["Caption"].Bytes, "Changed");
  EXPECT_EQ(Root.Owned.size(), 1u);
  // The reader found Button1 by name and filled it, so no creation was logged and Owned still has
  // one entry.
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "create TButton"), 0);
}

// The draft view reads the root's class and name first, then goes back and reads the form.
TEST_F(ReaderTest, LowLevelReadsServeAPrePass) {
  const std::string resource = ReadFixture("prefixes.res");
  TReader reader(resource);
  InstallDraftHooks(reader);
  reader.ReadResHeader();
  // Taken after the resource header, so going back here lands on the signature, which
  // ReadRootComponent reads again itself.
  const size_t start = reader.Position();
  reader.ReadSignature();
  TFilerFlags flags;
  std::int32_t childPos;
  // The order is fixed by the stream: signature, prefix, class name, component name.
  reader.ReadPrefix(flags, childPos);
  EXPECT_EQ(flags, ffInherited);
  EXPECT_EQ(reader.ReadStr(), "TForm2");
  EXPECT_EQ(reader.ReadStr(), "Form2");
  reader.SetPosition(start);
  ASSERT_TRUE(reader.ReadRootComponent(Root).Ok());
  EXPECT_EQ(Root.Values["Caption"].Bytes, "Derived");

  TReader wrong(std::string_view("TPF1"));
  EXPECT_THROW(wrong.ReadSignature(), EFormError);
  TReader empty(std::string_view(""));
  EXPECT_THROW(empty.ReadResHeader(), EFormError);
}

TEST_F(ReaderTest, StreamFaultsEndTheLoadWithoutTheErrorHook) {
  const std::string whole = ReadFixture("form.res");
  // Tries each shorter length, from no form data at all to one byte missing.
  for (size_t cut = 16; cut < whole.size(); ++cut) {
    Root.Owned.clear();
    Errors.clear();
    TReader reader(std::string_view(whole).substr(0, cut));
    InstallDraftHooks(reader);
    // The root starts at this position; going there directly leaves the header out of the test.
    reader.SetPosition(16);
    TFormResult<TComponentLike*> result = reader.ReadRootComponent(Root);
    ASSERT_FALSE(result.Ok()) << "cut at " << cut;
    const std::string& message = result.Error().Message;
    EXPECT_TRUE(message.find("Unexpected end") != std::string::npos || message.find("exceeds") != std::string::npos)
        << message;
    // Errors need not be empty: a long enough cut still holds the form's ordinary faults, such as
    // the refused Progress, and those do go to the hook. A stream fault must not.
    for (const std::string& offered : Errors) EXPECT_TRUE(offered.find("Unexpected end") == std::string::npos &&
                                                          offered.find("exceeds") == std::string::npos);
  }
  // These streams have no resource header, so ReadResHeader is not called. In the second, FF FF FF
  // 7F is 2147483647 read low byte first, while just two bytes follow.
  for (const std::string& damaged : {OnePropertyBinary("\x16"), OnePropertyBinary(FromHex("0C FF FF FF 7F"))}) {
    Errors.clear();
    TReader reader(damaged);
    InstallDraftHooks(reader);
    EXPECT_FALSE(reader.ReadRootComponent(Root).Ok());
    EXPECT_TRUE(Errors.empty());
  }
}

// A model that throws: a standard exception is an error of that property; anything else
// ends the load, but never escapes the reader.
class TThrowingComponent : public TTestComponent {
public:
  using TTestComponent::TTestComponent;
  // Other names go on to the base class, so Tag after the throwing property can show that reading
  // continued.
  bool SetProperty(const std::string& name, const TValue& value) override {
    if (name == "Throws") throw std::runtime_error("model refused");
    // An int is not a std::exception, so a handler for that type does not catch it.
    if (name == "ThrowsInt") throw 42;
    return TTestComponent::SetProperty(name, value);
  }
};

TEST_F(ReaderTest, ExceptionsOfTheModelNeverEscape) {
  TThrowingComponent root(FormClass, nullptr, nullptr, Log);
  const std::string passable = Resource("object F: TForm1\n  Throws = 1\n  Tag = 2\nend\n");
  TReader reader(passable);
  InstallDraftHooks(reader);
  reader.ReadResHeader();
  ASSERT_TRUE(reader.ReadRootComponent(root).Ok());
  // The text of the exception becomes the message offered to the hook, which passes over it.
  EXPECT_EQ(Errors, std::vector<std::string>{"model refused"});
  EXPECT_EQ(root.Values["Tag"].Int, 2);

  const std::string fatal = Resource("object F: TForm1\n  ThrowsInt = 1\nend\n");
  TReader second(fatal);
  InstallDraftHooks(second);
  second.ReadResHeader();
  TFormResult<TComponentLike*> result = second.ReadRootComponent(root);
  ASSERT_FALSE(result.Ok());
  // PassOverErrors is still true, yet the load ends. An int carries no text, hence the general
  // message.
  EXPECT_EQ(result.Error().Message, "Unknown error");
}

}  // namespace
