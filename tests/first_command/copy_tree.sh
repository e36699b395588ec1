# Copies the tree at $1 into the folder $2 as a fresh clone has it, with the
# developer's uncommitted work.
copy_tree() {
    git -C "$1" ls-files -z --cached --others --exclude-standard |
        (cd "$1" && tar --null -T - -cf -) | tar -C "$2" -xf -
}
