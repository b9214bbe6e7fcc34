# Sourced by the end-to-end scripts: a scratch project directory holding the repository's Config/ and
# Content/, so a run writes its Saved/ there and never touches the repository's; removed when the
# sourcing script exits.
# Usage: source ScratchProject.sh <repository root>   (the directory is then in $project)
project=$(mktemp -d)
trap 'rm -rf "$project"' EXIT
ln -s "$1/Config" "$project/Config"
ln -s "$1/Content" "$project/Content"
