#pragma once
// The IDE's published interface as the package sees it: the service root
// `BorlandIDEServices`, the services reached through it by identifier, the expert interface
// `TIExpert` and `RegisterLibraryExpert`. The host implements the services; the package only
// calls them. The root is null while no IDE host has loaded the package: every command that
// needs the IDE is then disabled.
//
// Objects the host hands out (modules, projects, edit buffers and positions) are reference
// counted. One the host has closed meanwhile stays valid while it is held and answers empty
// (no name, no position, false), so a caller never reaches a freed object.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <functional>
#include <string>

#include "Interface.h"

class TActionList;
class TMainMenu;

class IBorlandIDEServices : public TInterface {
public:
  static constexpr TGUID IID{"{7FD1CE92-E053-11D1-AB0B-00C04FB16FB3}"};
};

// The root, set by the host while the package is loaded.
extern IBorlandIDEServices* BorlandIDEServices;

inline bool IdeServicesAvailable() { return BorlandIDEServices != nullptr; }

// A service of the root, or empty (no root, or the host refuses it).
template <class T>
TIntfPtr<T> IdeService() {
  return Supports<T>(BorlandIDEServices);
}

class INTAServices : public TInterface {
public:
  static constexpr TGUID IID{"{C17B3DF1-DFE5-11D2-A8C7-00C04FA32F53}"};
  // The IDE's main menu, its items named; null when there is none.
  virtual TMainMenu* GetMainMenu() = 0;
  // The IDE's action list, owner of the experts' actions; null when there is none.
  virtual TActionList* GetActionList() = 0;
  // Adds a bitmap to the IDE's image list, transparent where it has the colour given; gives its
  // index, -1 when it cannot be added.
  virtual int AddMasked(const QImage& bitmap, QColor transparent, const std::string& ident) = 0;
  // The image at an index of the IDE's image list; empty for -1 or an unknown index.
  virtual QIcon GetImage(int index) = 0;
};

class IOTAActionServices : public TInterface {
public:
  static constexpr TGUID IID{"{F17A7BC9-E07D-11D1-AB0B-00C04FB16FB3}"};
  virtual bool OpenFile(const std::string& fileName) = 0;
  virtual bool OpenProject(const std::string& projectName, bool newProjectGroup) = 0;
  // The IDE re-reads the file from disk.
  virtual bool ReloadFile(const std::string& fileName) = 0;
};

class IOTAProjectOptions : public TInterface {
public:
  static constexpr TGUID IID{"{F17A7BD4-E07D-11D1-AB0B-00C04FB16FB3}"};
  virtual std::string GetOptionValue(const std::string& name) = 0;
  virtual void SetOptionValue(const std::string& name, const std::string& value) = 0;
  virtual void SetModifiedState(bool modified) = 0;
};

class IOTAModule : public TInterface {
public:
  static constexpr TGUID IID{"{F17A7BCC-E07D-11D1-AB0B-00C04FB16FB3}"};
  virtual std::string GetFileName() = 0;
};

class IOTAProject : public IOTAModule {
public:
  static constexpr TGUID IID{"{F17A7BCE-E07D-11D1-AB0B-00C04FB16FB3}"};
  virtual bool AddFile(const std::string& fileName, bool isUnitOrForm) = 0;
  virtual TIntfPtr<IOTAProjectOptions> GetProjectOptions() = 0;
};

class IOTAProjectGroup : public IOTAModule {
public:
  static constexpr TGUID IID{"{F17A7BCB-E07D-11D1-AB0B-00C04FB16FB3}"};
  virtual TIntfPtr<IOTAProject> GetActiveProject() = 0;
  virtual int GetProjectCount() = 0;
  virtual TIntfPtr<IOTAProject> GetProject(int index) = 0;
};

class IOTAModuleServices : public TInterface {
public:
  static constexpr TGUID IID{"{F17A7BCD-E07D-11D1-AB0B-00C04FB16FB3}"};
  virtual int GetModuleCount() = 0;
  virtual TIntfPtr<IOTAModule> GetModule(int index) = 0;
};

// Cursor moves of an edit position: bit 4 moves rightwards (else leftwards); the low bits
// choose what the move skips: 0 word characters, 1 other non-blank characters, 2 white space.
enum TMoveCursorMask : int {
  mmSkipWord = 0x00,
  mmSkipNonWord = 0x01,
  mmSkipWhite = 0x02,
  mmSkipRight = 0x10,
};

class IOTAEditPosition : public TInterface {
public:
  static constexpr TGUID IID{"{9D2E8BEA-4F39-4C34-8A20-5C0D96AD7A2B}"};
  virtual bool IsWordCharacter() = 0;
  virtual bool IsWhiteSpace() = 0;
  // 1-based; the column counts on-screen cells (a tab expanded).
  virtual int GetColumn() = 0;
  virtual int GetRow() = 0;
  virtual bool MoveCursor(int mask) = 0;
  virtual bool Move(int row, int column) = 0;
  // Up to count characters from the position on.
  virtual std::string Read(int count) = 0;
};

class IOTAEditBuffer : public TInterface {
public:
  static constexpr TGUID IID{"{9C510460-C7BC-11D2-9AE8-00A02457621F}"};
  virtual std::string GetFileName() = 0;
  virtual TIntfPtr<IOTAEditPosition> GetEditPosition() = 0;
  // Brings the buffer's editor to the front.
  virtual void Show() = 0;
};

class IOTAEditorServices : public TInterface {
public:
  static constexpr TGUID IID{"{C2812BA7-C48D-11D2-9AE8-00A02457621F}"};
  virtual TIntfPtr<IOTAEditBuffer> GetTopBuffer() = 0;
};

// The expert's state: bit 0 enabled, bit 1 checked.
enum TExpertStateBit : int { esEnabled = 1, esChecked = 2 };
// The expert's style: 3, an add-in, installs its own menu entry.
enum TExpertStyle : int { esStandard = 0, esForm = 1, esProject = 2, esAddIn = 3 };

// An expert, owned by the host from RegisterLibraryExpert on. Slots 0 to 2 come from
// TInterface (AddRef, Release, GetVersion).
class TIExpert : public TInterface {
public:
  static constexpr TGUID IID{"{B75C0CE0-EEA6-11D1-9504-00608CCBF153}"};
  virtual std::string GetName() = 0;      // 3
  virtual std::string GetAuthor() = 0;    // 4
  virtual std::string GetComment() = 0;   // 5
  virtual std::string GetPage() = 0;      // 6
  virtual long GetGlyph() = 0;            // 7
  virtual int GetStyle() = 0;             // 8
  virtual int GetState() = 0;             // 9
  virtual std::string GetIDString() = 0;  // 10
  virtual std::string GetMenuText() = 0;  // 11
  virtual void Execute() = 0;             // 12

  bool QueryInterface(const TGUID& iid, void** out) override {
    if (iid == IID) return Answer(this, out);
    return TInterface::QueryInterface(iid, out);
  }
};

// What the host does with a registered expert; set by the host while it loads a package.
// It takes its own reference; an empty registrar means no host.
using TExpertRegistrar = std::function<void(TIExpert* expert)>;
void SetLibraryExpertRegistrar(TExpertRegistrar registrar);

// Hands an expert to the host, which holds it from then on. Without a host the expert is
// released at once; gives false then.
bool RegisterLibraryExpert(TIExpert* expert);
