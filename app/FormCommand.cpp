/*
 * Converts form files between text and binary, or loads one as a draft to list its events or paint
 * it. The two conversions work on the file's bytes and need no Qt application. Listing and
 * rendering both go through WithDraft, which sets up the application, catches the load's messages
 * and hands the draft to a callback. Errors end in Failure, which prints the message and yields 2.
 */
#include "FormCommand.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "DFMView.h"
#include "DialogRunner.h"
#include "DraftRender.h"
#include "FormConvert.h"
#include "FormFile.h"
#include "ResHeader.h"

namespace {

int Failure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 2;
}

int Usage() { return Failure(std::string("usage: ") + FormCommandUsage); }

// A Line of 0 or less means the error has no position, and the suffix is left out.
std::string ErrorText(const TFormError& error) {
  std::string text = std::string(error.ClassName()) + ": " + error.Message;
  if (error.Line > 0) text += " (line " + std::to_string(error.Line) + ")";
  return text;
}

// Fills data only on success and message only on failure. The format is tested here, so both
// converters start from a known one.
bool ReadInput(const std::string& path, std::string& data, std::string& message) {
  TFormFileRead read = ReadFormFile(path);
  if (read.Fault != TFormFileFault::ffNone) {
    message = FormFileFaultMessage(read, path);
    return false;
  }
  if (TestStreamFormat(read.Data) == sofUnknown) {
    message = "Unknown format: \"" + path + "\"";
    return false;
  }
  data = std::move(read.Data);
  return true;
}

int ToText(const std::string& path) {
  std::string data;
  std::string message;
  if (!ReadInput(path, data, message)) return Failure(message);
  TFormResult<std::string> text = FormToText(data);
  if (!text) return Failure(ErrorText(text.Error()));
  std::fwrite(text.Value().data(), 1, text.Value().size(), stdout);
  return 0;
}

// The plain binary stream: text converted, a resource's stream taken from behind its header.
TFormResult<std::string> PlainBinary(const std::string& data) {
  // Text needs only the conversion. For the other formats the conversion to text serves as a check
  // and its result is dropped. If no resource header can be read, the data is already the plain
  // stream and is returned whole; otherwise a 30-byte header with a DataSize of 500 yields bytes
  // 30 to 529.
  if (TestStreamFormat(data) == sofText) return ObjectTextToBinary(data);
  TFormResult<std::string> checked = ObjectBinaryToText(data);
  if (!checked) return checked.Error();
  TFormResult<TResHeader> header = ReadResHeader(data);
  if (!header) return data;
  return data.substr(header.Value().HeaderSize, header.Value().DataSize);
}

int ToBinary(const std::string& path, const std::string& out) {
  std::string data;
  std::string message;
  if (!ReadInput(path, data, message)) return Failure(message);
  // The conversion comes before the output file is opened, because opening truncates it: a form
  // that fails to convert leaves an existing OUT as it was.
  TFormResult<std::string> binary = PlainBinary(data);
  if (!binary) return Failure(ErrorText(binary.Error()));
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(binary.Value().data(), static_cast<std::streamsize>(binary.Value().size()));
  // Closing flushes the stream's buffer, so the test after it also sees errors that appear only at
  // that point.
  file.close();
  if (!file) return Failure("Cannot write file \"" + out + "\"");
  return 0;
}

void PrintEntries(const TDraftVForm& form) {
  for (int i = 0; i < form.Events->Count(); ++i) {
    const TComponentEvents& entry = form.Events->Items(i);
    std::printf("%s: %s%s\n", entry.ComponentName.c_str(), entry.FileClassName.c_str(), entry.Draft ? " (draft)" : "");
    for (int e = 0; e < entry.Events.Count(); ++e) std::printf("  %s\n", entry.Events[e].c_str());
  }
}

// Loads FILE's draft as "View Module's Form" does, without showing it, and runs work on it.
int WithDraft(char** argv, const std::string& path, const std::function<int(TDraftVForm&)>& work) {
  // Qt reads this variable when the application is constructed, so it must be set before that. It
  // replaces a value already set, but only when there is neither an X11 nor a Wayland display.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The application is made only when none runs yet (tests call this in their own).
  static int qtArgc = 1;
  // QApplication keeps a reference to the argument count, which is why that is static. The
  // application is declared before the view and so is destroyed after it, as widgets need a living
  // application.
  std::optional<QApplication> application;
  if (!QCoreApplication::instance()) application.emplace(qtArgc, argv);
  int status = 0;
  // Every message the load shows goes to standard error instead of a message box.
  SetMessageBoxRunner([&status](const TMessageBox& box) {
    std::fprintf(stderr, "%s\n", box.Text.toLocal8Bit().constData());
    status = 2;
    return static_cast<int>(mrOk);
  });
  TCDFMView view(nullptr);
  view.ShowWindow = false;
  TDraftVForm* form = view.LoadDFM(path);
  // The runner holds a reference to the local status, so it is removed before this function can
  // return. It covers the load only, not work.
  SetMessageBoxRunner(nullptr);
  if (!form) return 2;
  const int result = work(*form);
  delete form;
  // A message during the load outranks the result of work, which has run all the same: a picture
  // may be written and the status still be 2.
  return status ? status : result;
}

int LoadForm(char** argv, const std::string& path) {
  return WithDraft(argv, path, [](TDraftVForm& form) {
    PrintEntries(form);
    return 0;
  });
}

// WIDTHxHEIGHT, each from 1 to 8192.
std::optional<QSize> SizeOf(const std::string& text) {
  // Splits at the first 'x': "640x480" gives "640" and "480", while "6x4x2" leaves "4x2" for the
  // height, which the digit check refuses.
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
  auto number = [](const std::string& digits) -> std::optional<int> {
    // Five digits at most keep stoi from overflowing; the range test then cuts 99999 down to the
    // limit.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    const int value = std::stoi(digits);
    if (value < 1 || value > 8192) return std::nullopt;
    return value;
  };
  std::optional<int> width = number(text.substr(0, x));
  std::optional<int> height = number(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return QSize(*width, *height);
}

int Render(char** argv, const std::string& path, const std::string& out, std::optional<QSize> size) {
  return WithDraft(argv, path, [&](TDraftVForm& form) {
    const QImage image = RenderDraftClient(form, size);
    if (!image.save(QString::fromLocal8Bit(out.c_str()), "PNG")) return Failure("Cannot write file \"" + out + "\"");
    return 0;
  });
}

}  // namespace

int RunFormCommand(int argc, char** argv) {
  // A single argument is a file unless it starts with "--", so an option without its operands ends
  // in the usage text.
  if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) return LoadForm(argv, argv[1]);
  if ((argc == 4 || argc == 6) && std::string(argv[1]) == "--render") {
    std::optional<QSize> size;
    if (argc == 6) {
      // The condition also stores the parsed size, so a malformed WIDTHxHEIGHT is refused before
      // the form is loaded.
      if (std::string(argv[4]) != "--size" || !(size = SizeOf(argv[5]))) return Usage();
    }
    return Render(argv, argv[2], argv[3], size);
  }
  if (argc == 3 && std::string(argv[1]) == "--to-text") return ToText(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--to-binary") return ToBinary(argv[2], argv[3]);
  return Usage();
}
