#!/usr/bin/env bash
# Checks of the installed game, run by CTest against an install of the build tree:
#
#   install_check.sh tree      BUILD SOURCE APP_ID DATA_FOLDER   install to BUILD/install-check/prefix
#   install_check.sh run       ...   copy that install elsewhere and play it headless from there
#   install_check.sh desktop   ...   desktop-file-validate on the desktop entry
#   install_check.sh appstream ...   appstreamcli validate --no-net on the AppStream metadata
#   install_check.sh clean     ...   remove BUILD/install-check
#
# Exits 77 (CTest's "skipped") when a validator is not installed.
set -euo pipefail

what="$1" build="$2" source="$3" app_id="$4" data_folder="$5"
root="$build/install-check"
prefix="$root/prefix"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip_without() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIPPED: $1 is not installed (scripts/setup-deps.sh installs $2)"
    exit 77
  fi
}
baked_files() { (cd "$1" && find . -type f ! -name '.*-stamp' | LC_ALL=C sort); }

case "$what" in
  tree)
    rm -rf "$root"
    "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
    [ -x "$prefix/bin/bingo" ] || fail "no program at $prefix/bin/bingo"
    # Every baked file lands in the data folder, and nothing else does.
    diff <(baked_files "$build/assets") <(baked_files "$prefix/share/$data_folder") ||
      fail "the data folder differs from the build's baked assets (above)"
    # Every icon size the picture baker drew is in the theme under the desktop id.
    sizes=0
    for icon in "$build"/assets/appicon/*.png; do
      n=$(basename "$icon" .png)
      cmp -s "$icon" "$prefix/share/icons/hicolor/${n}x${n}/apps/$app_id.png" || fail "icon ${n}x${n} not installed"
      sizes=$((sizes + 1))
    done
    [ "$sizes" -ge 5 ] || fail "only $sizes icon sizes were baked"
    grep -qx "TryExec=$prefix/bin/bingo" "$prefix/share/applications/$app_id.desktop" ||
      fail "the desktop entry does not name the installed program"
    echo "installed to $prefix: program, $(baked_files "$prefix/share/$data_folder" | wc -l) data files, $sizes icon sizes"
    ;;

  run)
    # A copy of the install in a folder of its own: nothing of the install's own prefix remains true.
    work=$(mktemp -d "${TMPDIR:-/tmp}/bingo-installed.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    cp -a "$prefix" "$work/moved"
    moved="$work/moved"
    run_installed=("$moved/bin/bingo" --headless --run-for 1 --screenshot "$work/shot.png" --memory-store --log-level info)
    # Where a mount namespace can be had, the build's asset folder (the path compiled into the
    # program) is hidden behind an empty folder for this run only, so a fallback to it would show.
    mkdir "$work/empty"
    hide=()
    for unshare_as in "unshare -m" "unshare -r -m"; do
      candidate=($unshare_as sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$work/empty" "$build/assets")
      if "${candidate[@]}" true 2>/dev/null; then
        hide=("${candidate[@]}")
        break
      fi
    done
    (cd "$work" && "${hide[@]}" "${run_installed[@]}") >"$work/out.txt" 2>"$work/err.txt" ||
      { cat "$work/err.txt" >&2; fail "the installed program failed"; }
    cat "$work/err.txt"
    # The program names the folder it loads from; it must be the moved install's data folder.
    grep -qxF "[bingo] info app: assets: $moved/share/$data_folder" "$work/err.txt" ||
      fail "the installed program did not load its data from $moved/share/$data_folder"
    if grep -E "missing (picture|clip|font)" "$work/err.txt"; then fail "the installed data is incomplete"; fi
    [ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
      fail "no PNG screenshot was written"
    if [ "${#hide[@]}" -gt 0 ]; then
      echo "played from $moved with the build's assets hidden"
    else
      echo "played from $moved (no mount namespace here to hide the build's assets; the log line above proves the folder)"
    fi
    ;;

  desktop)
    skip_without desktop-file-validate desktop-file-utils
    desktop-file-validate "$prefix/share/applications/$app_id.desktop"
    echo "desktop entry valid"
    ;;

  appstream)
    skip_without appstreamcli appstream
    metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net "$metainfo"
    # The screenshots named are the README's.
    shots=$(grep -o '[^/]*\.png</image>' "$metainfo" | sed 's,</image>,,')
    [ -n "$shots" ] || fail "no screenshots in the metadata"
    for shot in $shots; do
      [ -f "$source/docs/$shot" ] || fail "screenshot $shot is not in docs/"
    done
    echo "AppStream metadata valid, $(echo "$shots" | wc -l) screenshots from docs/"
    ;;

  clean)
    rm -rf "$root"
    ;;

  *)
    fail "unknown check '$what'"
    ;;
esac
