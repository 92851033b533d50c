/*
 * Opens Qt Help collections for lookups and builds them from .qch files when needed. Open uses a
 * .qhc directly and hands other files to OpenMerged, which reuses a collection on disk while its
 * stored stamp matches the sources and otherwise has MakeCollection write it anew. Keyword and
 * file lookups go through FEngine, while FirstContentsEntry and HasIndex query the documentation
 * files by SQL through ReadDatabase. Both ways of opening begin with Close, so a failed attempt
 * leaves nothing open.
 */
#include "HelpCollection.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ConfigFolder.h"

namespace {

// The custom value of our collections that names the .qch files they were made of, with
// their sizes and times, so a changed file makes the collection again.
constexpr const char* SourcesValue = "TarnwickSources";

// Runs reader on a read-only SQLite connection of its own to file.
template <typename T>
T ReadDatabase(const QString& file, T fallback, const std::function<T(QSqlDatabase&)>& reader) {
  // Named by a counter and its address: a host and the package it loads each hold this code,
  // with a counter of their own, and connection names are one namespace per process.
  static std::atomic<int> counter{0};
  const QString name =
      QString("tarnwick-help-%1-%2").arg(reinterpret_cast<quintptr>(&counter), 0, 16).arg(counter++);
  T result = fallback;
  {
    // The inner block ends db's life before removeDatabase, because Qt requires that no
    // QSqlDatabase or query still uses a connection being removed. For the same reason a reader
    // must not let a query escape. If opening fails, the fallback is returned.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(file);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (db.open()) result = reader(db);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return result;
}

// path|size|modification time of each file, one a line.
QString SourcesStamp(const std::vector<std::string>& files) {
  QString stamp;
  for (const std::string& file : files) {
    struct stat st{};
    if (stat(file.c_str(), &st) != 0) continue;
    // Stamps are only compared for equality, so the nanoseconds need no padding: 12 s and 5 ns
    // give "12.5". The order of the files counts, and the same files in another order give another
    // stamp.
    stamp += QString("%1|%2|%3.%4\n")
                 .arg(QString::fromStdString(file))
                 .arg(static_cast<qlonglong>(st.st_size))
                 .arg(static_cast<qlonglong>(st.st_mtim.tv_sec))
                 .arg(static_cast<qlonglong>(st.st_mtim.tv_nsec));
  }
  return stamp;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // Normalising works on the text of the path, so "a/../b.qch" and "b.qch" agree but symbolic
  // links stay unresolved. On an error the path is returned as given.
  return ec ? path : absolute.lexically_normal().string();
}

bool IsQhc(const std::string& path) { return QFileInfo(QString::fromStdString(path)).suffix().toLower() == "qhc"; }

// An open read-only engine over qhcFile, or none when it holds no documentation.
std::unique_ptr<QHelpEngineCore> OpenReadOnly(const QString& qhcFile) {
  auto engine = std::make_unique<QHelpEngineCore>(qhcFile);
  engine->setReadOnly(true);
  if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) return nullptr;
  return engine;
}

// Makes qhcFile anew from the .qch files: written under a temporary name and renamed, so a
// reader (or another process making the same file) never sees half of it.
bool MakeCollection(const QString& qhcFile, const std::vector<std::string>& qchFiles, const QString& stamp) {
  // The temporary file lies beside the target, which keeps the rename within one file system, and
  // the process id keeps two processes from writing the same one. A leftover under that name is
  // removed first.
  const QString temporary = qhcFile + QString(".%1.tmp").arg(QCoreApplication::applicationPid());
  QFile::remove(temporary);
  bool registered = false;
  {
    // The block destroys the engine, and with it its hold on the file, before the file is renamed
    // or removed.
    QHelpEngineCore engine(temporary);
    engine.setReadOnly(false);  // Qt 6 opens collections read-only by default
    if (engine.setupData()) {
      // One registered file is enough for success. The stamp still covers every source, so a file
      // that failed to register is not tried again until some source changes.
      for (const std::string& qch : qchFiles)
        if (IsSqliteFile(qch) && engine.registerDocumentation(QString::fromStdString(qch))) registered = true;
      // A collection without its stamp would never match and be rebuilt at each opening, so
      // failing to store it counts as failure.
      registered = registered && engine.setCustomValue(SourcesValue, stamp);
    }
  }
  if (!registered) {
    QFile::remove(temporary);
    return false;
  }
  if (std::rename(temporary.toLocal8Bit().constData(), qhcFile.toLocal8Bit().constData()) != 0) {
    QFile::remove(temporary);
    return false;
  }
  return true;
}

}  // namespace

std::string HelpCacheFolder() { return ConfigFolder() + "/help"; }

bool IsDocumentationFile(const std::string& path) {
  return IsSqliteFile(path) && !IsQhc(path) && !QHelpEngineCore::namespaceName(QString::fromStdString(path)).isEmpty();
}

bool IsSqliteFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  // The signature is 15 characters and a terminating zero byte. The explicit length 16 keeps that
  // zero in the comparison, and a file shorter than 16 bytes fails on gcount.
  return in.gcount() == sizeof header && std::string(header, sizeof header) == std::string("SQLite format 3\0", 16);
}

// Constructor and destructor are defined here because the unique_ptr needs the complete
// QHelpEngineCore, which the header only declares.
THelpCollection::THelpCollection() = default;
THelpCollection::~THelpCollection() = default;

void THelpCollection::Close() {
  FEngine.reset();
  FSources.clear();
}

bool THelpCollection::Open(const std::string& path) {
  Close();
  if (path.empty() || !IsSqliteFile(path)) return false;
  const std::string absolute = AbsolutePath(path);
  if (IsQhc(absolute)) {
    FEngine = OpenReadOnly(QString::fromStdString(absolute));
    return IsOpen();
  }
  // Our collection of this .qch, named after its file and a hash of its full path.
  const std::string name = std::filesystem::path(absolute).stem().string();
  // The hash separates files of the same name in different folders: /a/guide.qch and /b/guide.qch
  // share the stem "guide" but get collections of their own.
  const QString hash = QString::number(qHash(QString::fromStdString(absolute)), 16);
  return OpenMerged(HelpCacheFolder() + "/" + name + "-" + hash.toStdString() + ".qhc", {absolute});
}

bool THelpCollection::OpenMerged(const std::string& qhcFile, const std::vector<std::string>& qchFiles) {
  Close();
  std::vector<std::string> sources;
  for (const std::string& file : qchFiles)
    if (IsSqliteFile(file)) sources.push_back(AbsolutePath(file));
  if (sources.empty()) return false;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(qhcFile).parent_path();
  std::filesystem::create_directories(folder, ec);
  // The folder's permissions are replaced with owner-only access on each call, even if it existed
  // before. Errors here are ignored; a folder that cannot be written shows up when MakeCollection
  // fails.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);

  const QString qhc = QString::fromStdString(qhcFile);
  const QString stamp = SourcesStamp(sources);
  if (IsSqliteFile(qhcFile)) {
    FEngine = OpenReadOnly(qhc);
    if (IsOpen() && FEngine->customValue(SourcesValue).toString() == stamp) {
      FSources = sources;
      return true;
    }
    // The outdated engine is released before the new collection is renamed over its file.
    Close();
  }
  if (!MakeCollection(qhc, sources, stamp)) return false;
  FEngine = OpenReadOnly(qhc);
  if (IsOpen()) FSources = sources;
  return IsOpen();
}

QString THelpCollection::CollectionFile() const { return FEngine ? FEngine->collectionFile() : QString(); }

std::vector<THelpTopic> THelpCollection::Topics(const QString& keyword) const {
  std::vector<THelpTopic> topics;
  if (!FEngine) return topics;
  for (const QHelpLink& link : FEngine->documentsForKeyword(keyword)) {
    // Of several links to one URL the first is kept, with its title.
    const bool listed = std::any_of(topics.begin(), topics.end(),
                                    [&](const THelpTopic& topic) { return topic.Url == link.url; });
    if (!listed) topics.push_back({link.title, link.url});
  }
  return topics;
}

std::vector<std::string> THelpCollection::DocumentationFiles() const {
  // FSources is filled only for collections made here; for a .qhc opened directly the engine names
  // the files.
  if (!FSources.empty()) return FSources;
  std::vector<std::string> files;
  if (!FEngine) return files;
  for (const QString& ns : FEngine->registeredDocumentations())
    files.push_back(FEngine->documentationFileName(ns).toStdString());
  return files;
}

std::optional<THelpTopic> THelpCollection::FirstContentsEntry() const {
  using TResult = std::optional<THelpTopic>;
  // A file that yields no entry is passed over and the next one is tried.
  for (const std::string& file : DocumentationFiles()) {
    TResult first = ReadDatabase<TResult>(QString::fromStdString(file), std::nullopt, [](QSqlDatabase& db) -> TResult {
      QSqlQuery query(db);
      if (!query.exec("SELECT n.Name, c.Data FROM ContentsTable c JOIN NamespaceTable n ON n.Id = c.NamespaceId "
                      "ORDER BY c.Id LIMIT 1") ||
          !query.next())
        return std::nullopt;
      const QString ns = query.value(0).toString();
      const QByteArray data = query.value(1).toByteArray();
      QSqlQuery folder(db);
      if (!folder.exec("SELECT Name FROM FolderTable ORDER BY Id LIMIT 1") || !folder.next()) return std::nullopt;
      QDataStream stream(data);
      int depth = 0;
      QString link, title;
      // The reads must follow the order in which the record was written: depth, link, title. Only
      // the first record is taken, and a truncated one leaves a bad status and gives no topic.
      stream >> depth >> link >> title;
      if (stream.status() != QDataStream::Ok || link.isEmpty()) return std::nullopt;
      return THelpTopic{title, QUrl("qthelp://" + ns + "/" + folder.value(0).toString() + "/" + link)};
    });
    if (first) return first;
  }
  return std::nullopt;
}

bool THelpCollection::HasIndex() const {
  for (const std::string& file : DocumentationFiles()) {
    const bool has = ReadDatabase<bool>(QString::fromStdString(file), false, [](QSqlDatabase& db) {
      QSqlQuery query(db);
      // One row is enough, so the table is not counted. A failed query counts as no index, and the
      // next file is tried.
      return query.exec("SELECT 1 FROM IndexTable LIMIT 1") && query.next();
    });
    if (has) return true;
  }
  return false;
}

QByteArray THelpCollection::FileData(const QUrl& url) const { return FEngine ? FEngine->fileData(url) : QByteArray(); }
