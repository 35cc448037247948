#!/bin/sh
# Holds the source tree to its rooms: which library's folder may include which. A room includes
# its own headers (its internal/ ones among them) and the public headers of the rooms it stands
# on, which sit at the top of their folders; never a room above it, and never another room's
# internal/. The standard C++ rooms include no Qt header. Each library's own include path already
# makes such an include fail to compile; this check says which rule it breaks, and fails on a
# source folder that no room claims.
# Usage: room-order.sh SOURCE_DIRECTORY
set -eu

root=$1

# room          rooms it may include                                   Qt
rooms='
chs             -                                                       no
numbertext      -                                                       no
converter       chs numbertext                                          no
partition/bytes -                                                       no
partition/source chs                                                    no
partition/container partition/source partition/bytes chs                no
partition/boot  partition/source partition/bytes                        no
partition/table partition/boot partition/source partition/bytes chs     no
partition/check partition/table partition/boot partition/source partition/bytes chs no
partition/repair partition/check partition/table partition/boot partition/container partition/source partition/bytes chs no
inspect         partition/repair partition/check partition/table partition/boot partition/container partition/source partition/bytes chs no
icon            -                                                       no
icon/encoder    icon                                                    yes
inspector/document inspect partition/repair partition/check partition/table partition/boot partition/container partition/source partition/bytes chs yes
inspector/table inspector/document                                      yes
inspector/header inspector/document                                     yes
inspector/disks inspector/document                                      yes
inspector/window inspector/table inspector/header inspector/disks inspector/document icon yes
app/desktop     numbertext icon                                         yes
app/form        app/desktop                                             yes
app/boxes       app/desktop numbertext                                  yes
app/windows     app/boxes app/form app/desktop converter numbertext     yes
'
# Folders that use the rooms without being one: they may include any public header.
users='tests fuzz bench docs packaging'

room_names=$(printf '%s\n' "$rooms" | awk 'NF { print $1 }')

# The room whose folder holds a header by that name, and whether it is public there.
owner_of() {
    for other in $room_names; do
        if [ -f "$root/$other/$1" ]; then
            echo "$other public"
            return
        fi
        if [ -f "$root/$other/internal/$1" ]; then
            echo "$other internal"
            return
        fi
    done
}

# One line for each include that breaks the order, in the files of one room.
check_room() {
    room=$1
    allowed=$2
    qt=$3
    if ! [ -d "$root/$room" ]; then
        echo "room $room has no folder"
        return
    fi
    # A room inside this one keeps rules of its own.
    inner=$(printf '%s\n' "$room_names" | grep "^$room/" || true)
    find "$root/$room" \( -name '*.cpp' -o -name '*.h' \) -type f | sort | while read -r file; do
        name=${file#"$root/"}
        for other in $inner; do
            case $name in
            "$other"/*) continue 2 ;;
            esac
        done
        dir=$(dirname "$file")
        if [ "$qt" = no ] && grep -q '^#include <Q' "$file"; then
            echo "$name includes Qt, in a room of standard C++ only"
        fi
        sed -n 's/^#include "\(.*\)"$/\1/p' "$file" | while read -r header; do
            case $header in
            ui_*.h | *.moc) continue ;;
            esac
            if [ -f "$dir/$header" ] || [ -f "$root/$room/$header" ] ||
                [ -f "$root/$room/internal/$header" ]; then
                continue
            fi
            found=false
            for below in $allowed; do
                if [ -f "$root/$below/$header" ]; then
                    found=true
                fi
            done
            $found && continue
            set -- $(owner_of "$header")
            if [ $# -eq 0 ]; then
                echo "$name includes $header, which no room holds"
            elif [ "$2" = internal ]; then
                echo "$name includes $header, an internal header of $1"
            else
                echo "$name ($room) includes $header of $1, a room it may not use"
            fi
        done
    done
}

# Every source folder with a build file is a room, a folder of rooms, or a user of the rooms.
check_folders() {
    for list in "$root"/*/CMakeLists.txt "$root"/*/*/CMakeLists.txt; do
        [ -f "$list" ] || continue
        folder=$(dirname "${list#"$root/"}")
        case " $users " in
        *" ${folder%%/*} "*) continue ;;
        esac
        printf '%s\n' "$room_names" | grep -qx "$folder" && continue
        if find "$root/$folder" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) | grep -q .; then
            echo "$folder holds sources but is no room of this check"
        fi
    done
}

# The table's middle column is every word between the room and the Qt column.
problems=$(
    printf '%s\n' "$rooms" | awk 'NF { allowed = ""
        for (i = 2; i < NF; ++i) if ($i != "-") allowed = allowed " " $i
        print $1 "|" allowed "|" $NF }' |
        while IFS='|' read -r room allowed qt; do
            check_room "$room" "$allowed" "$qt"
        done
    check_folders
)
if [ -n "$problems" ]; then
    printf '%s\n' "$problems" | sed 's/^/FAIL: /' >&2
    exit 1
fi
echo "every include keeps to the room order"
