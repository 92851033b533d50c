#pragma once
// Shared by the draft viewer's tests: load a form text from a temporary file into a draft
// window (not shown), with message boxes, key state and popups captured.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DFMView.h"
#include "DialogRunner.h"
#include "FormConvert.h"
#include "KeyState.h"
#include "TempConfig.h"

struct TGotoCall {
  std::string ClassName;
  std::string Handler;
  bool operator==(const TGotoCall& other) const = default;
};

class TDraftTest : public testing::Test {
protected:
  void SetUp() override {
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Messages.push_back(box);
      return static_cast<int>(mrOk);
    });
  }
  void TearDown() override {
    if (View) delete View->FForm.data();
    View.reset();
    SetMessageBoxRunner(nullptr);
    SetKeyStateForTesting(nullptr);
    TDraftVForm::SetPopupRunner(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Loads a form file's bytes (text or binary) as "View Module's Form" does, not shown.
  TDraftVForm* LoadBytes(const std::string& bytes, const std::string& fileName = "Unit1.dfm") {
    return LoadPath(Folder.Write(fileName, bytes));
  }
  TDraftVForm* LoadPath(const std::string& path) {
    View = std::make_unique<TCDFMView>(nullptr);
    View->ShowWindow = false;
    View->SetOnGotoHandler([this](TDraftVForm&, const std::string& className, const std::string& handler) {
      Calls.push_back({className, handler});
    });
    return View->LoadDFM(path);
  }
  // The same text converted to the binary representation first.
  TDraftVForm* LoadAsBinary(const std::string& text) {
    TFormResult<std::string> binary = ObjectTextToBinary(text);
    EXPECT_TRUE(binary.Ok()) << (binary.Ok() ? "" : binary.Error().Message);
    return binary.Ok() ? LoadBytes(binary.Value(), "Binary.dfm") : nullptr;
  }

  template <class T = TVclComponent>
  static T* Find(TDraftVForm* form, const std::string& name) {
    return form ? dynamic_cast<T*>(static_cast<TVclComponent*>(form->FindComponent(name))) : nullptr;
  }
  static std::vector<std::string> EventsOf(TDraftVForm* form, const TComponentLike* component) {
    TComponentEvents* entry = form->FindEvents(component);
    return entry ? entry->Events.Items() : std::vector<std::string>{};
  }

  TTempFolder Folder;
  std::unique_ptr<TCDFMView> View;
  std::vector<TMessageBox> Messages;
  std::vector<TGotoCall> Calls;
};

inline std::string ReadFixtureText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// value's low bytes, least significant first.
inline std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string out(static_cast<size_t>(bytes), '\0');
  for (int i = 0; i < bytes; ++i) out[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A .bmp file of the image, as Qt writes it.
inline std::string BmpOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

// Binary data as the text form writes it between braces.
inline std::string HexOf(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char byte : bytes) hex += {digits[byte >> 4], digits[byte & 15]};
  return hex;
}

// A form text around the given body.
inline std::string FormText(const std::string& body, const std::string& header = "object Form1: TForm1\n") {
  return header + body + "end\n";
}
