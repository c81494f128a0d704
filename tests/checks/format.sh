#!/usr/bin/env bash
# Every C++ source and header of the project is clean against the root .clang-format.
# Usage: format.sh <build folder> <source folder>
set -euo pipefail
build=$(readlink -f "$1")
source=$(readlink -f "$2")

# The style is written for clang-format 14; another version may format differently.
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
    echo "FAILED: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi

cd "$source"
files=()
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # The files in the repository; files that are not (yet) tracked are left alone.
    while IFS= read -r -d '' file; do
        [ -f "$file" ] && files+=("$file")
    done < <(git ls-files -z -- '*.cpp' '*.h')
else
    # Build folders hold generated sources, which follow no style.
    while IFS= read -r -d '' file; do
        files+=("${file#./}")
    done < <(find . \( -name '.git' -o -name 'build*' -o -path "./${build#"$source"/}" \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if ((${#files[@]} == 0)); then
    echo "FAILED: no C++ files found under $source" >&2
    exit 1
fi

# One run over all files; only when it fails is each file asked on its own, to name it.
if "$formatter" --dry-run -Werror "${files[@]}" >/dev/null 2>&1; then
    exit 0
fi
failed=0
for file in "${files[@]}"; do
    if ! "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "FAILED: $file is not clang-format clean; first difference:" >&2
        "$formatter" --dry-run -Werror "$file" 2>&1 | head -n 3 >&2 || true
        failed=1
    fi
done
if ((failed)); then
    echo "($("$formatter" --version); fix with: clang-format -i <file>)" >&2
    exit 1
fi
echo "FAILED: clang-format reported an error for the files as a whole" >&2
"$formatter" --dry-run -Werror "${files[@]}" >&2 || true
exit 1
