#!/usr/bin/env bash
# Every folder includes only itself and the folders below it:
#   platform < data, sound < engine, timing < effects < scenes < app < tools, examples
# (two folders of one level do not include each other). tests and bench may include any of
# these, but not each other. Prints every offending include as file:line: text and exits
# non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Tracked and new source files (the build folders are ignored ones), read by one awk.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h')
awk '
  BEGIN {
    split("platform:0 data:1 sound:1 engine:2 timing:2 effects:3 scenes:4 app:5 tools:6 " \
          "examples:6 tests:7 bench:7", pairs, " ")
    for (i in pairs) {
      split(pairs[i], pair, ":")
      level[pair[1]] = pair[2]
    }
    offences = 0
  }
  # May a file of folder `from` include a file of folder `to`?
  function allowed(from, to) {
    if (from == to) return 1
    if (!(to in level)) return 0
    if (from == "tests" || from == "bench") return to != "tests" && to != "bench"
    return level[to] < level[from]
  }
  FNR == 1 {
    from = FILENAME
    sub(/\/.*/, "", from)
    if (!(from in level)) {
      print FILENAME ": a source file outside the known folders (give its folder a level here)"
      offences++
    }
  }
  # "folder/file.h", and <folder/file.h> when the folder is one of ours
  /^[ \t]*#[ \t]*include[ \t]*["<][^">\/]+\// {
    to = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", to)
    angled = $0 ~ /include[ \t]*</
    sub(/\/.*/, "", to)
    if (angled && !(to in level)) next
    if ((from in level) && !allowed(from, to)) {
      print FILENAME ":" FNR ": " $0
      offences++
    }
  }
  END {
    if (offences > 0) {
      print "check-layering: " offences " offence(s) against the folder order"
      exit 1
    }
    print "check-layering: every include follows the folder order"
  }
' "${files[@]}"
