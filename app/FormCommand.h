#pragma once
// `tarnwick form FILE` loads FILE as "View Module's Form" does, without showing the window,
// and prints every entry's event bindings; `--to-text FILE` prints the text representation;
// `--to-binary FILE OUT` writes the binary one. Exit status 0, or 2 on any failure (its
// message on standard error).
int RunFormCommand(int argc, char** argv);
extern const char* const FormCommandUsage;
