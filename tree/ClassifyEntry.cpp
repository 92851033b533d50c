/*
 * Maps a directory entry to the kind, image and read-only bit of its tree node, or to nothing when
 * it gets no node. The extension alone picks the kind. The form test runs afterwards and changes
 * only the image, so a source with a form keeps its kind.
 */
#include "ClassifyEntry.h"

#include "SysUtils.h"

std::optional<TFileKind> FileKindOfExtension(const std::string& fileName) {
  const std::string ext = ExtractFileExt(fileName);
  if (SameText(ext, ".bpr")) return fkProject;
  if (SameText(ext, ".bpg")) return fkProjectGroup;
  if (SameText(ext, ".bpk")) return fkPackage;
  if (SameText(ext, ".c") || SameText(ext, ".cpp")) return fkCppSource;
  if (SameText(ext, ".h") || SameText(ext, ".hpp")) return fkHeader;
  if (SameText(ext, ".pas")) return fkPascalSource;
  return std::nullopt;
}

static int ImageOfKind(TFileKind kind) {
  switch (kind) {
    case fkProject: return imgProject;
    case fkProjectGroup: return imgProjectGroup;
    case fkPackage: return imgPackage;
    case fkCppSource: return imgCppSource;
    case fkHeader: return imgHeader;
    case fkPascalSource: return imgPascalSource;
    // FileKindOfExtension never yields fkFolder, so ClassifyEntry does not reach the fallback
    // image below.
    case fkFolder: break;
  }
  return imgFolderClosed;
}

std::optional<TEntryClass> ClassifyEntry(const TDirEntry& entry, const TFormExists& formExists) {
  if (entry.IsDirectory) {
    if (entry.Name == "." || entry.Name == "..") return std::nullopt;
    return TEntryClass{fkFolder, imgFolderClosed, false};
  }
  const std::optional<TFileKind> kind = FileKindOfExtension(entry.Name);
  if (!kind) return std::nullopt;
  TEntryClass result{*kind, ImageOfKind(*kind), entry.ReadOnly};
  // For "Main.cpp" this gives "Main.dfm". It is built for every known kind, but formExists is
  // asked only about C++ and Pascal sources.
  const std::string formName = ChangeFileExt(entry.Name, ".dfm");
  // Only a ".cpp" spelled in lower case earns the form mark; a Delphi unit earns it whatever
  // the case of its extension.
  if (*kind == fkCppSource && ExtractFileExt(entry.Name) == ".cpp" && formExists(formName))
    result.ImageIndex = imgCppSourceWithForm;
  else if (*kind == fkPascalSource && formExists(formName))
    result.ImageIndex = imgPascalSourceWithForm;
  return result;
}
