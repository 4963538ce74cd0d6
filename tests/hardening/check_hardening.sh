#!/bin/sh
# Reads an ELF executable's headers and imports and says which of the Debian
# hardening properties it lacks. The last line is "hardened" or
# "missing: <properties>"; the exit status is 0 only when nothing is missing.
set -u
bin=$1
[ -f "$bin" ] || { echo "no such file: $bin"; exit 2; }

header=$(readelf -hW "$bin") || exit 2
segments=$(readelf -lW "$bin") || exit 2
dynamic=$(readelf -dW "$bin") || exit 2
# Undefined dynamic symbols: what the program takes from libc and friends.
imports=$(readelf --dyn-syms -W "$bin" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }') || exit 2

missing=
check() {  # name, then a command that succeeds when the property is there
    name=$1; shift
    if "$@"; then echo "ok: $name"; else echo "lacks: $name"; missing="$missing $name"; fi
}
has() { printf '%s\n' "$1" | grep -Eq "$2"; }

# An executable loaded at a random address: an ELF of type DYN that asks for
# a program interpreter (a shared library would not).
is_pie() { has "$header" 'Type:[[:space:]]+DYN' && has "$segments" '[[:space:]]INTERP[[:space:]]'; }
check pie is_pie
check relro has "$segments" '[[:space:]]GNU_RELRO[[:space:]]'
check bindnow has "$dynamic" '\((BIND_NOW|FLAGS)\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW'
check stack-protector has "$imports" '^__stack_chk_fail$'
# Fortified libc calls come in as __<name>_chk (__stack_chk_fail, which ends
# otherwise, is the stack protector's).
check fortify has "$imports" '^__[a-z0-9_]+_chk$'

if [ -n "$missing" ]; then
    echo "missing:$missing"
    exit 1
fi
echo hardened
