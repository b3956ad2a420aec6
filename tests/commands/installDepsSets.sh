#!/usr/bin/env bash
# scripts/install-deps' sets against what they serve, as --print names them: the cross set holds
# every target's g++-TRIPLE and the packages cmake/linux-targets names for it (and qemu-user, if
# any runs under qemu), and no g++ for a target the list lacks; the ci set holds the package of
# every tool a check needs (the tools its `need` calls name), but the Windows leg's, which the
# windows set holds; the package set holds those of checks/deb, checks/rpm and
# checks/rpm-install. Each missing package is named.
# CTest runs it as sources.installDepsSets (tests/commands/CMakeLists.txt).
# Needs: bash, and the tree's scripts/, checks/ and cmake/linux-targets.
# Changes: nothing.
# Usage: tests/commands/installDepsSets.sh
source "$(dirname "$0")/../../scripts/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
words 0 0 "$@"
export LC_ALL=C

# The Debian package that brings each tool a check needs: "-" for none to install (an essential
# package's, or git's, which CI's checkout of the tree brings). A tool the table lacks fails, so
# that a new `need` is given its package.
packages=$(
  cat <<'EOF2'
chroot                      -
cmake                       cmake
ctest                       cmake
ninja                       ninja-build
clang-format                clang-format
clang-tidy                  clang-tidy
disorderfs                  disorderfs
dpkg-architecture           dpkg-dev
dpkg-deb                    -
faketime                    faketime
git                         -
groff                       man-db
gzip                        -
lintian                     lintian
man                         man-db
mount                       -
perl                        -
readelf                     binutils
reprotest                   reprotest
rpm                         rpm
rpm2archive                 rpm2cpio
rpmlint                     rpmlint
setpriv                     -
sha256sum                   -
shellcheck                  shellcheck
tar                         -
unshare                     -
valgrind                    valgrind
x86_64-w64-mingw32-nm       g++-mingw-w64-x86-64-posix
x86_64-w64-mingw32-objdump  g++-mingw-w64-x86-64-posix
x86_64-w64-mingw32-strip    g++-mingw-w64-x86-64-posix
EOF2
)

# holds SET PACKAGE WHY: ok when the set names the package.
holds() {
  if grep -qxF -- "$2" <<<"${sets[$1]}"; then
    ok "the $1 set holds $2 ($3)"
  else
    failed "the $1 set lacks $2, which $3 needs"
  fi
}
declare -A sets
for set in package ci windows cross; do
  sets[$set]=$("$root/scripts/install-deps" --print "$set") || fail "install-deps --print $set failed"
done

# The cross set and the targets' list.
qemu=0
while read -r target triple runner extra _; do
  holds cross "g++-$triple" "target $target"
  [ "$runner" = - ] || qemu=1
  [ "$extra" = - ] || for package in ${extra//,/ }; do
    holds cross "$package" "target $target"
  done
done < <(linux_targets "$root/cmake/linux-targets")
((qemu == 0)) || holds cross qemu-user "each target run under qemu"
triples=$(linux_targets "$root/cmake/linux-targets" | awk '{ print "g++-" $2 }')
while read -r compiler; do
  grep -qxF -- "$compiler" <<<"$triples" ||
    failed "the cross set installs $compiler, for no target of cmake/linux-targets"
done < <(grep '^g++-' <<<"${sets[cross]}")

# Each check's tools: the words of its need calls, but those that are a variable's (the build's
# own tools, named by its compiler).
for script in "$root"/checks/*/check; do
  check=$(basename "$(dirname "$script")")
  case $check in
    windows-binary | zip) leg=windows ;;
    deb | rpm | rpm-install) leg="package ci" ;;
    *) leg=ci ;;
  esac
  # shellcheck disable=SC2013 # the words of the calls, one by one
  for tool in $(sed -n 's/^[[:space:]]*need[[:space:]]\+//p' "$script"); do
    [[ $tool != *'$'* ]] || continue
    package=$(awk -v tool="$tool" '$1 == tool { print $2; found = 1 } END { exit !found }' \
      <<<"$packages") || { failed "checks/$check needs $tool, which this test's table gives no package"; continue; }
    [ "$package" != - ] || continue
    for set in $leg; do
      holds "$set" "$package" "checks/$check's $tool"
    done
  done
done
exit "$status"
