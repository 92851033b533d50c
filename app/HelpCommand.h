#pragma once
// `tarnwick help`: lookups in a help collection and the developer collection's registration.
//   help lookup [--file COLLECTION] WORD   each topic the lookup shows, TITLE<TAB>URL a line;
//                                          exit 0 found, 1 none (the index would show), 2 no
//                                          collection or an unreadable one
//   help register FILE [--title TITLE]     writes the three-level registration
//   help show                              File=, Title= and Available= of the registration
int RunHelpCommand(int argc, char** argv);
extern const char* const HelpCommandUsage;
