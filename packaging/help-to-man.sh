#!/bin/sh
# Makes the man page from the text the built executable prints for --help, so the two never
# differ: a subcommand added to --help is in the next build's man page.
#   help-to-man.sh EXECUTABLE OUTPUT
#
# The layout of the help text is what is read:
#   line 1                 "NAME VERSION: what it is"
#   "heading:"             an unindented line ending in a colon starts a section; "usage:"
#                          gives SYNOPSIS and DESCRIPTION, any other a section of its name
#   "  command"            two blanks: one way to call the program, possibly followed by two
#                          blanks or more and a short description on the same line
#   "      text"           six blanks: the description of the command above
#   "      -o ARG  text"   six blanks and a dash: an option, its description after two blanks
#                          or more; deeper lines go on with the option's description
set -eu
[ $# -eq 2 ] || { echo "usage: $0 EXECUTABLE OUTPUT" >&2; exit 2; }
exe=$1
out=$2
help="$out.help.$$"
page="$out.tmp.$$"
trap 'rm -f "$help" "$page"' EXIT
LC_ALL=C "$exe" --help >"$help"

awk '
# Roff text: backslashes and quotes escaped, the dashes of an option (--to-text, not
# read-only) as minus signs, no control character at the start of a line.
function roff(s,   r, i, c, prev, option) {
  r = ""
  prev = " "
  option = 0
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == "-" && prev ~ /[ [|(=]/) option = 1
    else if (c !~ /[A-Za-z0-9-]/) option = 0
    prev = c
    if (c == "\\") c = "\\e"
    else if (c == "\"") c = "\\(dq"
    else if (c == "-" && option) c = "\\-"
    r = r c
  }
  if (r ~ /^[.'\'']/) r = "\\&" r
  return r
}

function indentOf(s) { match(s, /^ */); return RLENGTH }

# Splits "left  right" at its first run of two blanks or more into head and tail.
function splitAtGap(s) {
  if (match(s, /  +/)) { head = substr(s, 1, RSTART - 1); tail = substr(s, RSTART + RLENGTH) }
  else { head = s; tail = "" }
}

NR == 1 {
  colon = index($0, ": ")
  if (colon == 0) { print "help-to-man: the first line is not \"NAME VERSION: text\"" > "/dev/stderr"; exit 1 }
  split(substr($0, 1, colon - 1), title, " ")
  name = title[1]; version = title[2]; summary = substr($0, colon + 2)
  next
}
/^[^ ].*:$/ { sections[++sectionCount] = toupper(substr($0, 1, length($0) - 1)); next }
/^ *$/ { next }
{
  n = ++lineCount
  lineSection[n] = sectionCount
  lineIndent[n] = indentOf($0)
  lineText[n] = substr($0, lineIndent[n] + 1)
}

# "tarnwick tree [--filter BITS] ..." in bold as far as the subcommand, the rest plain.
function synopsisLine(cmd,   words, count, bold, i, rest) {
  count = split(cmd, words, " ")
  bold = words[1]; i = 2
  if (count >= 2 && words[2] ~ /^[a-z][a-z0-9-]*$/) { bold = bold " " words[2]; i = 3 }
  rest = ""
  for (; i <= count; i++) rest = rest (rest == "" ? "" : " ") words[i]
  print ".B " roff(bold)
  if (rest != "") print roff(rest)
  print ".br"
}

function closeOptions() { if (inOptions) { print ".RE"; inOptions = 0; reopen = 1 } }

# The body of one section: each command a tagged paragraph, its options a nested list.
function body(section,   n, text) {
  inOptions = 0; reopen = 0
  for (n = 1; n <= lineCount; n++) {
    if (lineSection[n] != section) continue
    text = lineText[n]
    if (lineIndent[n] <= 2) {
      closeOptions(); reopen = 0
      splitAtGap(text)
      print ".TP"
      print ".B " roff(head)
      if (tail != "") print roff(tail)
    } else if (lineIndent[n] <= 6 && text ~ /^-/ && text ~ /  /) {
      if (!inOptions) { print ".RS"; inOptions = 1 }
      splitAtGap(text)
      print ".TP"
      print ".B " roff(head)
      print roff(tail)
    } else if (lineIndent[n] <= 6) {
      closeOptions()
      if (reopen) { print ".IP"; reopen = 0 }
      print roff(text)
    } else {
      print roff(text)
    }
  }
  closeOptions()
}

END {
  if (name == "") exit 1
  print ".\\\" Made from the output of \"" name " --help\" at build time: edit that text, not this file."
  print ".TH " roff(toupper(name)) " 1 \"\" \"" roff(name " " version) "\" \"User Commands\""
  print ".SH NAME"
  print roff(name) " \\- " roff(summary)
  for (s = 1; s <= sectionCount; s++) {
    if (sections[s] == "USAGE") {
      print ".SH SYNOPSIS"
      for (n = 1; n <= lineCount; n++) {
        if (lineSection[n] != s || lineIndent[n] > 2) continue
        splitAtGap(lineText[n])
        synopsisLine(head)
      }
      print ".SH DESCRIPTION"
      body(0)
      described = 1
    } else {
      print ".SH " roff(sections[s])
    }
    body(s)
  }
  if (!described) { print ".SH DESCRIPTION"; body(0) }
}
' "$help" >"$page"
mv "$page" "$out"
