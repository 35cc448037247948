#!/bin/sh
# The files the partition inspector installs, under the prefix.
echo bin/vexmar-inspect share/man/man1/vexmar-inspect.1.gz
