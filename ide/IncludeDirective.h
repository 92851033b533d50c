#pragma once
// The include directive "Copy #inclde<...> to clipboard" copies for a header: the quoted form
// when the active project lies in the header's folder (folders compared ignoring case), the
// angle-bracket form in every other case, no project included. It names the header by the
// caption the tree shows (its bare file name) and ends in one line feed.
#include <string>

std::string IncludeDirective(const std::string& headerPath, const std::string& caption,
                             const std::string& projectFileName);
