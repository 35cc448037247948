#!/bin/sh
# The files the partition inspector installs, under the prefix: the command line's, and the
# window's, named by the window's id (default org.vexmar.inspector).
echo bin/vexmar-inspect share/man/man1/vexmar-inspect.1.gz
"$(dirname "$0")/inspector-window-files.sh" "${VEXMAR_INSPECTOR_ID:-org.vexmar.inspector}"
