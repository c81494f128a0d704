# shellcheck shell=bash
# Sourced by the checks on what the objects of quiblet_core read. Ninja's dependency log,
# written by the compiler at each build, lists every header an object file read, so the
# checks are exact and need no compiler run of their own.

CoreObjectPrefix=CMakeFiles/quiblet_core.dir/

# core_deps <ninja> <build folder>: one line "object<TAB>header" for every header each object
# of quiblet_core read. Fails when an object is not built or was changed after its log entry:
# the log would not tell what its source reads now.
core_deps() {
    local ninja=$1 build=$2
    local objects logged
    objects=$("$ninja" -C "$build" -t targets all | sed -n "s|^\(${CoreObjectPrefix}[^:]*\.o\): .*|\1|p" | LC_ALL=C sort)
    if [ -z "$objects" ]; then
        echo "FAILED: ninja knows no object of quiblet_core in $build" >&2
        return 1
    fi
    local log
    log=$("$ninja" -C "$build" -t deps)
    logged=$(awk -v prefix="$CoreObjectPrefix" \
        'index($0, prefix) == 1 && / \(VALID\)$/ { sub(/:$/, "", $1); print $1 }' <<<"$log" | LC_ALL=C sort)
    local missing
    missing=$(LC_ALL=C comm -23 <(echo "$objects") <(echo "$logged"))
    if [ -n "$missing" ]; then
        echo "FAILED: not built, or changed since; build $build first:" >&2
        sed 's/^/    /' <<<"$missing" >&2
        return 1
    fi
    awk -v prefix="$CoreObjectPrefix" '
        /^[^ ]/ { object = index($0, prefix) == 1 ? $1 : ""; sub(/:$/, "", object); next }
        /^    / && object != "" { print object "\t" substr($0, 5) }' <<<"$log"
}

# source_of <object>: the source file an object of quiblet_core was compiled from.
source_of() {
    local object=${1#"$CoreObjectPrefix"}
    echo "${object%.o}"
}

# include_chain <ninja> <build folder> <object> <awk pattern>: the headers through which the
# object's source first reaches a header matching the pattern, outermost first. Compiles the
# source once more (syntax only), so it is meant for failures only.
include_chain() {
    local ninja=$1 build=$2 object=$3 pattern=$4
    local command
    command=$("$ninja" -C "$build" -t commands -s "$object" |
        sed -E 's/ -MD / /; s/ -MT [^ ]+/ /; s/ -MF [^ ]+/ /; s/ -o [^ ]+/ /')
    (cd "$build" && eval "$command -fsyntax-only -H" 2>&1 >/dev/null) |
        awk -v pattern="$pattern" '
            /^\.+ / {
                depth = length($1)
                chain[depth] = $2
                if ($2 ~ pattern) {
                    line = chain[1]
                    for (i = 2; i <= depth; ++i)
                        line = line " -> " chain[i]
                    print line
                    exit
                }
            }' || true
}
