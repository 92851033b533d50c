/*
 * Looks up words in a Qt Help collection and reads or writes the registration of the default one.
 * The arguments are parsed once for all three actions, and each action then refuses the options
 * and operand counts that don't suit it. A collection is opened before it is searched or
 * registered.
 */
#include "HelpCommand.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "HelpCollection.h"
#include "HelpRegistration.h"
#include "KeywordLookup.h"

const char* const HelpCommandUsage =
    "tarnwick help lookup [--file COLLECTION] WORD | register FILE [--title TITLE] | show";

namespace {

int Usage() {
  std::fprintf(stderr, "usage: %s\n", HelpCommandUsage);
  return 2;
}

// Operands and the values of the named options; nothing on an unknown option.
struct THelpArguments {
  // File and Title are unset when the option was not given, which differs from given but empty:
  // lookup refuses even an empty --title.
  std::vector<std::string> Operands;
  std::optional<std::string> File, Title;
};

std::optional<THelpArguments> ParseArguments(int argc, char** argv, int first) {
  THelpArguments parsed;
  bool ended = false;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    // Only the first "--" ends the options; a second one is an operand.
    if (!ended && arg == "--") {
      ended = true;
    } else if (!ended && (arg == "--file" || arg == "--title")) {
      // The value may itself start with "-", and a repeated option keeps the last value.
      if (i + 1 >= argc) return std::nullopt;
      (arg == "--file" ? parsed.File : parsed.Title) = argv[++i];
    } else if (!ended && arg.size() > 1 && arg[0] == '-') {
      return std::nullopt;
    } else {
      parsed.Operands.push_back(arg);
    }
  }
  return parsed;
}

// A title or address on one line of its own.
std::string OneLine(const QString& text) {
  std::string line = text.toStdString();
  // A tab or line feed inside a title would break the TITLE<TAB>URL line, so control characters
  // become blanks. The cast keeps UTF-8 bytes from 0x80 up from looking negative and being
  // replaced.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return line;
}

int Lookup(const THelpArguments& args) {
  if (args.Operands.size() != 1 || args.Title) return Usage();
  std::string file, title;
  // With --file the registration is not read at all, so lookup works on a machine without one.
  if (args.File)
    file = *args.File;
  else if (!ReadHelpRegistration(file, title) || file.empty()) {
    std::fprintf(stderr, "tarnwick help: no help collection is registered\n");
    return 2;
  }
  THelpCollection collection;
  if (!collection.Open(file)) {
    std::fprintf(stderr, "tarnwick help: %s is no readable help collection\n", file.c_str());
    return 2;
  }
  const TKeywordLookup lookup = LookupKeyword(collection, args.Operands.front());
  if (lookup.Show != TKeywordLookup::TShow::Topics) return 1;
  for (const THelpTopic& topic : lookup.Topics)
    std::printf("%s\t%s\n", OneLine(topic.Title).c_str(), OneLine(topic.Url.toString()).c_str());
  return 0;
}

int Register(const THelpArguments& args) {
  if (args.Operands.size() != 1 || args.File) return Usage();
  const std::string& file = args.Operands.front();
  THelpCollection collection;
  // Opening is the test that the file is a usable collection; one that fails it never reaches the
  // registration.
  if (!collection.Open(file)) {
    std::fprintf(stderr, "tarnwick help: %s is no readable help collection\n", file.c_str());
    return 2;
  }
  std::string error;
  if (!WriteHelpRegistration(file, args.Title.value_or(std::string()), error)) {
    std::fprintf(stderr, "tarnwick help: cannot register %s: %s\n", file.c_str(), error.c_str());
    return 2;
  }
  return 0;
}

int Show(const THelpArguments& args) {
  if (!args.Operands.empty() || args.File || args.Title) return Usage();
  std::string file, title;
  // The result is not needed: Available is derived from whether a file name came back.
  ReadHelpRegistration(file, title);
  std::printf("File=%s\nTitle=%s\nAvailable=%d\n", file.c_str(), title.c_str(), file.empty() ? 0 : 1);
  return 0;
}

}  // namespace

int RunHelpCommand(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string action = argv[1];
  const std::optional<THelpArguments> args = ParseArguments(argc, argv, 2);
  if (!args) return Usage();
  // Qt Help reads its SQLite databases through a Qt plugin, which needs an application.
  int qtArgc = 1;
  // Qt gets a list of its own holding just the program name, so it can't take any of the user's
  // arguments. It keeps using the count and the array, which therefore are declared before app and
  // outlive it.
  char name[] = "tarnwick";
  char* qtArgv[] = {name, nullptr};
  QCoreApplication app(qtArgc, qtArgv);
  if (action == "lookup") return Lookup(*args);
  if (action == "register") return Register(*args);
  if (action == "show") return Show(*args);
  return Usage();
}
