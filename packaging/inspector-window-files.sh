#!/bin/sh
# The files the inspector's window installs, under the prefix.
id=$1
echo bin/vexmar-inspector share/man/man1/vexmar-inspector.1.gz \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg
for side in 16 22 24 32 48 64 128 256; do
    echo share/icons/hicolor/${side}x$side/apps/$id.png
done
