#pragma once
// `tarnwick project show FILE`: prints each project of a group (.bpg), or the project or
// package FILE: its path, its files indented, then "IncludePath=VALUE" and "LibPath=VALUE"
// in '/' form; a group's missing projects marked "(missing)". Exit status 0, 2 when FILE is
// not readable as a project or group.
// `tarnwick project add-path --include|--lib [--front] [--root DIR] FOLDER PROJECT`: adds
// FOLDER to the option as "Add path" does (rootDir unless --root is given) and saves the
// project; prints the new option. Exit status 0 changed, 1 already there (nothing written),
// 2 on errors.
#include <string>

int RunProjectCommand(int argc, char** argv, const std::string& rootDir);
extern const char* const ProjectShowUsage;
extern const char* const ProjectAddPathUsage;
