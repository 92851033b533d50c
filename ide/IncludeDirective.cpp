/*
 * Chooses quotes or angle brackets by comparing only the folder parts of the two paths; an empty
 * project name never matches.
 */
#include "IncludeDirective.h"

#include "SysUtils.h"

std::string IncludeDirective(const std::string& headerPath, const std::string& caption,
                             const std::string& projectFileName) {
  const bool sameFolder =
      !projectFileName.empty() &&
      LowerCase(ExtractFilePath(projectFileName)) == LowerCase(ExtractFilePath(headerPath));
  return sameFolder ? "#include \"" + caption + "\"\n" : "#include <" + caption + ">\n";
}
