#!/usr/bin/env bash
# Checks the rules of include_rules.txt: which files of the project may read which headers.
# Every broken rule names the file, the header and the rule's line.
# Usage: include_rules.sh <build folder or -> <source folder> [ninja] [rules file]
# With "-" for the build folder only the "includes" rules are checked.
set -euo pipefail
build=$1
source=$(readlink -f "$2")
ninja=${3:-ninja}
here=$(dirname "$(readlink -f "$0")")
rules=${4:-$here/include_rules.txt}

# The rules as "kind<TAB>files<TAB>headers<TAB>except<TAB>line number", globs as regular
# expressions.
parsed=$(awk '
    function regex(globs,   n, parts, i, out, g) {
        n = split(globs, parts, " ")
        out = ""
        for (i = 1; i <= n; ++i) {
            g = parts[i]
            gsub(/[.+?()^$\[\]{}]/, "\\\\&", g)
            gsub(/\*/, ".*", g)
            out = out (out == "" ? "" : "|") g
        }
        return out == "" ? "" : "^(" out ")$"
    }
    /^[ \t]*(#|$)/ { next }
    {
        kind = $1
        rest = substr($0, length($1) + 2)
        if ((kind != "includes" && kind != "reads") || split(rest, column, "|") != 3) {
            printf "bad rule at line %d: %s\n", NR, $0 > "/dev/stderr"
            exit 2
        }
        printf "%s\t%s\t%s\t%s\t%d\n", kind, regex(column[1]), regex(column[2]), regex(column[3]), NR
    }' "$rules")

# check <pairs>: pairs "file<TAB>header<TAB>where" against the rules of one kind; prints each
# broken rule.
check() {
    local kind=$1 pairs=$2
    awk -F '\t' -v kind="$kind" -v rulesfile="$(basename "$rules")" '
        FNR == NR { if ($1 == kind) { ++n; files[n] = $2; headers[n] = $3; except[n] = $4; line[n] = $5 } next }
        {
            for (i = 1; i <= n; ++i)
                if ($1 ~ files[i] && $2 ~ headers[i] && (except[i] == "" || $1 !~ except[i]))
                    printf "FAILED: %s reads %s%s (%s line %d)\n", $1, $2, $3, rulesfile, line[i]
        }' <(echo "$parsed") <(echo "$pairs")
}

failures=""

# Direct includes of the source tree, each resolved from the project's root: a name without a
# folder is read beside the file.
folders=()
for folder in app buzzers captions game journal pictures platform presenter scoring settings \
    tests bench fuzz; do
    [ -d "$source/$folder" ] && folders+=("$folder")
done
includes=$(cd "$source" && grep -rnE --include='*.h' --include='*.cpp' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${folders[@]}" |
    awk -F ':' '{
        match($0, /"[^"]+"/)
        header = substr($0, RSTART + 1, RLENGTH - 2)
        if (header !~ /\//) {
            folder = $1
            sub(/[^\/]*$/, "", folder)
            header = folder header
        }
        printf "%s\t%s\t (line %s)\n", $1, header, $2
    }')
failures+=$(check includes "$includes")

if [ "$build" != "-" ]; then
    # shellcheck source=SCRIPTDIR/core_deps.sh
    source "$here/core_deps.sh"
    deps=$(core_deps "$ninja" "$build")
    # Each object's source and header, the header's path made absolute and then named from
    # the project's root where it lies in it.
    reads=$(awk -F '\t' -v build="$(readlink -f "$build")" -v source="$source" -v prefix="$CoreObjectPrefix" '
        function normal(path,   n, part, i, out, k) {
            if (path !~ /^\//)
                path = build "/" path
            n = split(path, part, "/")
            k = 0
            for (i = 1; i <= n; ++i) {
                if (part[i] == "" || part[i] == ".")
                    continue
                if (part[i] == "..") { if (k > 0) --k; continue }
                out[++k] = part[i]
            }
            path = ""
            for (i = 1; i <= k; ++i)
                path = path "/" out[i]
            return path
        }
        {
            file = substr($1, length(prefix) + 1)
            sub(/\.o$/, "", file)
            header = normal($2)
            if (index(header, source "/") == 1)
                header = substr(header, length(source) + 2)
            print file "\t" header "\t"
        }' <<<"$deps" | LC_ALL=C sort -u)
    broken=$(check reads "$reads")
    # The first header of each source that breaks a rule, with the way the source reaches it.
    while IFS= read -r failure; do
        [ -z "$failure" ] && continue
        failures+=$'\n'"$failure"
        file=${failure#FAILED: }
        file=${file%% reads *}
        header=${failure#* reads }
        header=${header%% (*}
        chain=$(include_chain "$ninja" "$build" "${CoreObjectPrefix}${file}.o" "$(basename "$header")$")
        case $chain in *" -> "*) failures+=$'\n'"    through: $chain" ;; esac
    done < <(awk '!seen[$2 " " $NF]++' <<<"$broken")
fi

failures=$(sed '/^$/d' <<<"$failures")
[ -z "$failures" ] && exit 0
echo "$failures" >&2
exit 1
