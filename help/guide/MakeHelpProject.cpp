// Build tool: turns the HTML bodies that cmark makes of docs/help/*.md into the pages and the
// Qt Help project of our guide. Every heading gets an anchor, a place in the contents (a page
// under its first heading, its sections below) and a keyword of its own text, so a command's
// caption finds its heading in the index.
//   tarnwick_help_project OUT_DIR QHP_NAME NAMESPACE BODY.html...
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace {

struct THeading {
  int Level;
  QString Text;  // plain text
  QString Anchor;
};

struct TPage {
  QString File;
  QString Title;
  QList<THeading> Headings;
};

QString PlainText(const QString& html) {
  QString text = html;
  text.remove(QRegularExpression("<[^>]*>"));
  text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'").replace("&amp;", "&");
  return text.simplified();
}

QString Xml(const QString& text) { return text.toHtmlEscaped(); }

// Gives each heading of the body an id and collects the headings.
QString AnchorHeadings(const QString& body, TPage& page) {
  static const QRegularExpression heading("<h([1-6])>(.*?)</h\\1>", QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype from = 0;
  int number = 0;
  for (auto it = heading.globalMatch(body); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const int level = match.captured(1).toInt();
    const QString anchor = QString("h%1").arg(++number);
    page.Headings.append({level, PlainText(match.captured(2)), anchor});
    out += body.mid(from, match.capturedStart() - from);
    out += QString("<h%1 id=\"%2\"><a name=\"%2\"></a>%3</h%1>").arg(level).arg(anchor, match.captured(2));
    from = match.capturedEnd();
  }
  out += body.mid(from);
  if (!page.Headings.isEmpty()) page.Title = page.Headings.first().Text;
  return out;
}

bool WriteFile(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(text.toUtf8());
  return file.flush();
}

QString Page(const TPage& page, const QString& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Xml(page.Title) +
         "</title></head>\n<body>\n" + body + "</body></html>\n";
}

// The contents of one page: the page under its first heading, deeper headings nested.
QString Toc(const TPage& page) {
  QString toc;
  QList<int> open;
  for (const THeading& h : page.Headings) {
    while (!open.isEmpty() && open.last() >= h.Level) {
      toc += QString(open.size() * 2 + 4, ' ') + "</section>\n";
      open.removeLast();
    }
    const QString ref = h.Anchor == "h1" ? page.File : page.File + "#" + h.Anchor;
    toc += QString(open.size() * 2 + 6, ' ') + QString("<section title=\"%1\" ref=\"%2\">\n").arg(Xml(h.Text), ref);
    open.append(h.Level);
  }
  while (!open.isEmpty()) {
    toc += QString(open.size() * 2 + 4, ' ') + "</section>\n";
    open.removeLast();
  }
  return toc;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) {
    std::fprintf(stderr, "usage: tarnwick_help_project OUT_DIR QHP_NAME NAMESPACE BODY.html...\n");
    return 2;
  }
  const QDir out(args[1]);
  QList<TPage> pages;
  for (const QString& bodyFile : args.mid(4)) {
    QFile in(bodyFile);
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(bodyFile));
      return 2;
    }
    TPage page;
    page.File = QFileInfo(bodyFile).completeBaseName().section('.', 0, 0) + ".html";
    const QString body = AnchorHeadings(QString::fromUtf8(in.readAll()), page);
    if (page.Headings.isEmpty()) {
      std::fprintf(stderr, "%s has no heading\n", qPrintable(bodyFile));
      return 2;
    }
    if (!WriteFile(out.filePath(page.File), Page(page, body))) return 2;
    pages.append(page);
  }
  QString qhp =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
      "  <namespace>" + Xml(args[3]) + "</namespace>\n  <virtualFolder>guide</virtualFolder>\n"
      "  <filterSection>\n    <toc>\n";
  for (const TPage& page : pages) qhp += Toc(page);
  qhp += "    </toc>\n    <keywords>\n";
  for (const TPage& page : pages)
    for (const THeading& h : page.Headings)
      qhp += QString("      <keyword name=\"%1\" ref=\"%2#%3\"/>\n").arg(Xml(h.Text), page.File, h.Anchor);
  qhp += "    </keywords>\n    <files>\n";
  for (const TPage& page : pages) qhp += "      <file>" + page.File + "</file>\n";
  qhp += "    </files>\n  </filterSection>\n</QtHelpProject>\n";
  return WriteFile(out.filePath(args[2]), qhp) ? 0 : 2;
}
