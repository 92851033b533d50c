#pragma once
// A Qt Help collection opened for lookups: a .qhc as it stands (read-only), or one or more
// .qch files registered into a collection of our own in the configuration folder's help/,
// made again whenever one of them changes. Draws nothing: the help window reads the same
// collection file with an engine of its own.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QHelpEngineCore;

struct THelpTopic {
  QString Title;
  QUrl Url;
  bool operator==(const THelpTopic&) const = default;
};

class THelpCollection {
public:
  THelpCollection();
  ~THelpCollection();
  THelpCollection(const THelpCollection&) = delete;
  THelpCollection& operator=(const THelpCollection&) = delete;

  // Opens a collection file (.qhc) or a compressed help file (.qch, anything else that is no
  // .qhc). False, and nothing open, for a path that names no readable collection: missing,
  // empty, a folder, no SQLite database, no documentation in it.
  bool Open(const std::string& path);
  // A collection of our own at qhcFile holding the given .qch files (those that are readable);
  // false when none is.
  bool OpenMerged(const std::string& qhcFile, const std::vector<std::string>& qchFiles);
  void Close();
  bool IsOpen() const { return FEngine != nullptr; }

  // The .qhc the engine reads (ours for a .qch), for the help window.
  QString CollectionFile() const;
  // The index's topics of a keyword, in the index's order, a URL listed once.
  std::vector<THelpTopic> Topics(const QString& keyword) const;
  // The first entry of the first documentation's contents (the first .qch given to OpenMerged).
  std::optional<THelpTopic> FirstContentsEntry() const;
  // Whether any documentation of the collection has an index entry.
  bool HasIndex() const;
  QByteArray FileData(const QUrl& url) const;

private:
  std::vector<std::string> DocumentationFiles() const;
  std::unique_ptr<QHelpEngineCore> FEngine;
  std::vector<std::string> FSources;  // the .qch files of our collection, in the order given
};

// Where the collections made of .qch files live: the configuration folder's help/.
std::string HelpCacheFolder();
// A file that starts as an SQLite database does (the format of .qch and .qhc files).
bool IsSqliteFile(const std::string& path);
// A compressed help file (.qch) that a collection of ours can hold: one with a namespace of
// its documentation; no collection file (.qhc).
bool IsDocumentationFile(const std::string& path);
