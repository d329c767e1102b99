#!/usr/bin/env bash
# test_install.sh BUILD DATA APP_ID [CMAKE]: installs BUILD into a temporary prefix and checks the
# installed tree: where each file lies, --version and --help with no display, the desktop
# entry and the AppStream file (with their validators where installed), and a start from
# the desktop entry filling the per-user folder.
set -u
build=$1
data=$2
id=$3
cmake=${4:-cmake}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix="$tmp/prefix"
if ! "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

for f in bin/kestrilon bin/kestrilon-cli bin/kestrilon-board-sim libexec/kestrilon/kestrilon-pdf; do
    [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in VUPE.DIZ VUPE.DEF VUPE.CFG; do
    cmp -s "$data/$f" "$prefix/share/kestrilon/$f" || fail "share/kestrilon/$f differs from data/$f"
done
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
icon="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for f in "$desktop" "$metainfo" "$icon"; do
    [ -s "$f" ] || fail "${f#"$prefix"/} is missing"
done
grep -qx "Exec=kestrilon --user-folder" "$desktop" || fail "the desktop entry does not start in the user folder"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the installed icon"
# Recordings: their MIME type, and the hidden entry that opens one in the chart window.
viewer="$prefix/share/applications/$id.Recording.desktop"
mimepackage="$prefix/share/mime/packages/$id.xml"
for f in "$viewer" "$mimepackage"; do
    [ -s "$f" ] || fail "${f#"$prefix"/} is missing"
done
grep -qx "Exec=kestrilon --user-folder --open-recording %f" "$viewer" || fail "the recording entry does not open the file"
grep -qx "MimeType=text/x-kestrilon-recording;" "$viewer" || fail "the recording entry names no recording type"
grep -qx "NoDisplay=true" "$viewer" || fail "the recording entry shows in the menu beside the main one"

# No window system at all: --version and --help still answer on stdout and exit 0.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${nodisplay[@]}" "$prefix/bin/kestrilon" --version 2>"$tmp/err")
rc=$?
[ $rc -eq 0 ] || fail "--version exits $rc: $(cat "$tmp/err")"
[ "$out" = "Kestrilon 1.5" ] || fail "--version prints '$out'"
out=$("${nodisplay[@]}" "$prefix/bin/kestrilon" --help 2>"$tmp/err")
rc=$?
[ $rc -eq 0 ] || fail "--help exits $rc: $(cat "$tmp/err")"
for word in "Usage:" "--version" "--user-folder" "--demo"; do
    grep -q -- "$word" <<<"$out" || fail "--help does not mention $word"
done

# The installed command line, with no display, finds the installed kestrilon-pdf for the report.
"$prefix/bin/kestrilon-board-sim" >"$tmp/sim.out" 2>/dev/null &
sim=$!
for _ in $(seq 50); do [ -s "$tmp/sim.out" ] && break; sleep 0.1; done
device=$(head -n 1 "$tmp/sim.out")
if [ -n "$device" ]; then
    "${nodisplay[@]}" "$prefix/bin/kestrilon-cli" report --port "$device" --pdf "$tmp/report.pdf" \
        >/dev/null 2>"$tmp/err" || fail "the installed kestrilon-cli report --pdf: $(cat "$tmp/err")"
    [ "$(head -c 5 "$tmp/report.pdf" 2>/dev/null)" = "%PDF-" ] || fail "the installed report is no PDF"
else
    fail "the installed kestrilon-board-sim gave no device"
fi
kill "$sim" 2>/dev/null
wait "$sim" 2>/dev/null

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
    desktop-file-validate "$viewer" || fail "desktop-file-validate of the recording entry"
else
    echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
    echo "appstreamcli not installed: AppStream file not validated"
fi

# A recording and another CSV file as a desktop tells them apart, with the installed type in the
# system's database as a package's install rebuilds it.
header="time,source,link,gas_status_raw,gas_status_shown,gas_level_raw,gas_level_shown,tps_raw,tps_shown,lambda_raw,lambda_shown,filtered_lambda_raw,filtered_lambda_shown,step_position_raw,step_position_shown,board_status_raw,board_status_shown,engine_speed_raw,engine_speed_shown,engine_speed2_raw,engine_speed2_shown,cut_off_raw,cut_off_shown,vaporizer_raw,vaporizer_shown,lambda_status_raw,lambda_status_shown,heating_left_raw,heating_left_shown,switch_leds_raw,switch_leds_shown,lambda_threshold_raw"
printf '%s\r\n' "$header" \
    "2026-12-22T10:15:00.000+01:00,live tick,on line,1,GAS,,,26,0.508 Volt,12,0.234 Volt,,,121,Passi: 94,2,BLOCCATA,8,RPM: 800,8,,0,STABILE,146,20 ºC,0,,,,0,,23" \
    "2026-12-22T10:15:00.300+01:00,live tick,off line,,,,,,,,,,,,,,,,,,,,,,,,,,,,,23" >"$tmp/drive.csv"
printf 'name,value\r\nx,1\r\n' >"$tmp/table.csv"
freedesktop=/usr/share/mime/packages/freedesktop.org.xml
if command -v update-mime-database >/dev/null && command -v gio >/dev/null && [ -f "$freedesktop" ]; then
    mkdir -p "$tmp/mimedata/mime/packages"
    cp "$freedesktop" "$mimepackage" "$tmp/mimedata/mime/packages/"
    XDG_DATA_HOME="$tmp/no-user-data" XDG_DATA_DIRS="$tmp/mimedata" \
        update-mime-database "$tmp/mimedata/mime" >"$tmp/mime.log" 2>&1 || fail "update-mime-database: $(cat "$tmp/mime.log")"
    [ ! -s "$tmp/mime.log" ] || fail "update-mime-database says: $(cat "$tmp/mime.log")"
    typeof() {
        XDG_DATA_HOME="$tmp/no-user-data" XDG_DATA_DIRS="$tmp/mimedata" \
            gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'
    }
    [ "$(typeof "$tmp/drive.csv")" = text/x-kestrilon-recording ] || fail "a recording is seen as '$(typeof "$tmp/drive.csv")'"
    [ "$(typeof "$tmp/table.csv")" = text/csv ] || fail "another CSV file is seen as '$(typeof "$tmp/table.csv")'"
else
    echo "update-mime-database, gio or $freedesktop missing: the recording type not checked"
fi

# Started as the desktop entry starts it, from a folder without the files: the per-user
# folder is created and filled, the starting folder left alone. The built-in board and the
# pictures make the program quit by itself without touching any serial device; a start that
# waits on a message box instead is cut short.
home="$tmp/home"
start="$tmp/start"
mkdir -p "$home" "$start"
mkdir -m 700 "$tmp/runtime"
(cd "$start" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$prefix/bin/kestrilon" --user-folder --demo --demo-status 2 \
    --screenshot shots --screenshot-delay 0 >"$tmp/run.log" 2>&1)
rc=$?
[ $rc -eq 0 ] || { cat "$tmp/run.log"; fail "the start in the user folder exits $rc"; }
for f in VUPE.DIZ VUPE.DEF VUPE.CFG; do
    cmp -s "$data/$f" "$home/data/kestrilon/$f" || fail "the user folder's $f is not the installed one"
    [ ! -e "$start/$f" ] || fail "$f was written into the starting folder"
done
[ -s "$start/shots/page-0-monitor.png" ] || fail "the relative --screenshot folder did not name the starting folder"

# A recording opened as its entry opens it, a picture taken of it: the chart window alone, no board.
(cd "$start" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$prefix/bin/kestrilon" --user-folder --open-recording "$tmp/drive.csv" \
    --screenshot viewed >"$tmp/view.log" 2>&1)
rc=$?
[ $rc -eq 0 ] || { cat "$tmp/view.log"; fail "opening the recording exits $rc"; }
[ -s "$start/viewed/chart.png" ] || fail "no picture of the opened recording"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed tree OK"
