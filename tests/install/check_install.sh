#!/bin/sh
# Installs the build the way a package does (DESTDIR, prefix /usr) into a
# scratch root and checks that a desktop finds the program there: its entry,
# its AppStream metadata and its icon in the hicolor theme.
#   check_install.sh <build dir> <program.ico>
set -u
build=$1
ico=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
usr=$root/usr
apps=$usr/share/applications
entry=$apps/quillomatic.desktop

[ -f "$entry" ] || { fail "no desktop entry at ${entry#$root}"; exit 1; }
desktop-file-validate "$entry" || fail "desktop-file-validate ${entry#$root}"

key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }

program=$(key Exec | cut -d' ' -f1)
[ -x "$usr/bin/$program" ] || fail "Exec=$program is not an installed program in /usr/bin"

# The theme's images must be the icon's colour images of each size, not just
# any picture of the right size.
icon=$(key Icon)
for size in 16 32; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "Icon=$icon: no ${png#$root}"
        continue
    fi
    dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || fail "${png#$root} is not a ${size}x${size} PNG"
    # Of the icon's images of this size, the one with the most bits a pixel.
    frame=$(identify -format '%p %w %z\n' "$ico" | awk -v s="$size" '$2 == s && $3 > best { best = $3; f = $1 } END { print f }')
    differing=$(compare -metric AE "$ico[$frame]" "$png" null: 2>&1)
    [ "$differing" = 0 ] || fail "${png#$root} differs from image $frame of the program's icon in $differing pixels"
done

# validate-tree checks each metainfo file as `appstreamcli validate` does and
# also that the desktop entry it launches is installed beside it. --no-net:
# the build machines have no network, and nothing here should need one.
appstreamcli validate-tree --no-net --strict "$usr" || fail "appstreamcli validate-tree"

metainfo=$usr/share/metainfo/org.example.Quillomatic.metainfo.xml
if [ -f "$metainfo" ]; then
    grep -q '<release version="1.00"' "$metainfo" || fail "${metainfo#$root} has no release 1.00"
else
    fail "no metadata at ${metainfo#$root}"
fi

[ "$status" = 0 ] && echo "installed where a desktop looks"
exit "$status"
