#!/usr/bin/env bash
# The launcher on an X11 desktop, driven with xdotool: it shows over the desktop, hovering lights
# a button and leaving it unlights it, the size, depth and text buttons do their work, Escape
# leaves without a show, and start plays the show in the chosen size and depth.
# Usage: launcher_test.sh ZUMARO DESKTOP_SHOT
set -u
ZUMARO=$(realpath "$1")
DESKTOP_SHOT=$(realpath "$2")
source "$(dirname "$0")/desktop_session.sh"

# The skin's size and the centres of the buttons used, in the window's pixels.
WIDTH=540 HEIGHT=320
BODY=(100 250) SIZE800=(93 94) DEPTH=(385 75) INFO_TEXT=(449 253) RELEASE_NOTES=(421 124)
START=(260 182)

# A stand-in for the desktop's opener that writes down what it was given.
mkdir "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$#" "\$@" > "$WORK/opened"
EOS
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

# Shows the launcher, the pointer on its body; LEFT and TOP are its place on the desktop.
start_launcher() {
    xdotool mousemove $(( (1024 - WIDTH) / 2 + BODY[0] )) $(( (768 - HEIGHT) / 2 + BODY[1] ))
    start_zumaro "$@"
    LAUNCHER=$(window_named Zumaro 60) || fail "no launcher: $(cat "$WORK/err")"
    # Keys and clicks go to it even if something took the focus as it appeared (asked again
    # while it hides to photograph the desktop, which a busy machine makes long).
    local activated=
    for _ in 1 2 3 4; do
        timeout 5 xdotool windowactivate --sync "$LAUNCHER" && { activated=1; break; }
    done
    [ -n "$activated" ] || fail "the launcher cannot be activated"
    eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
    [ "$WIDTH$HEIGHT" = "540320" ] || fail "the launcher is ${WIDTH}x$HEIGHT"
    LEFT=$X TOP=$Y
    WIDTH=540 HEIGHT=320
}

point() { xdotool mousemove $(( LEFT + $1 )) $(( TOP + $2 )); }
click() { point "$1" "$2"; xdotool click 1; }
shot() { "$DESKTOP_SHOT" "$WORK/$1.png"; }
same() { cmp -s "$WORK/$1.png" "$WORK/$2.png"; }
shot_same() { shot "$1" && same "$1" "$2"; }
shot_differs() { shot "$1" && ! same "$1" "$2"; }
# Shot $1 taken again until it looks like (or unlike) shot $2, for up to 10 s.
looks_like() { wait_for 10 shot_same "$1" "$2"; }
looks_unlike() { wait_for 10 shot_differs "$1" "$2"; }

# Clicks START (with the keys $@ held) until the program answers on its output, three tries: a
# click that lands while the launcher hides itself to photograph the desktop again (when the
# focus comes back to it, which a busy machine can delay) reaches the desktop instead.
start_clicked() {
    local try
    for try in 1 2 3; do
        point "${START[@]}"
        xdotool ${1:+keydown "$1"} click 1 ${1:+keyup "$1"}
        wait_for 10 grep -q . "$WORK/out" && return 0
    done
    return 1
}

# What the stand-in opener was last given: its argument count, then each argument.
opened_after_click() {
    rm -f "$WORK/opened"
    click "$1" "$2"
    wait_for 10 test -s "$WORK/opened" || fail "nothing was opened"
    paste -sd' ' "$WORK/opened"
}

start_desktop

# 1. Escape in the launcher ends the program without a show.
start_launcher --windowed
[ "$LEFT,$TOP" = "$(( (1024 - WIDTH) / 2 )),$(( (768 - HEIGHT) / 2 ))" ] ||
    fail "the launcher is at $LEFT,$TOP, not centred"
xdotool key Escape
wait_zumaro 10 || fail "Escape did not end the launcher"
[ "$ZUMARO_STATUS" = 0 ] || fail "Escape: status $ZUMARO_STATUS"
[ ! -s "$WORK/out" ] || fail "Escape started the show: $(cat "$WORK/out")"
echo "Escape: the launcher closed, status 0, no show"

# 2. Hover, the toggles, the texts, then start.
start_launcher --windowed
sleep 1 && shot body
point "${SIZE800[@]}"
looks_unlike over800 body || fail "hovering 800 x 600 lit nothing"
point "${BODY[@]}"
looks_like body_again body || fail "leaving 800 x 600 left it lit"
click "${SIZE800[@]}"
click "${DEPTH[@]}"
point "${BODY[@]}"
looks_unlike chosen body || fail "choosing 800 x 600 changed nothing"
for text in "${INFO_TEXT[*]}:zumaro_en.txt" "${RELEASE_NOTES[*]}:pouet.txt"; do
    expected="1 $(dirname "$ZUMARO")/${text#*:}"
    opened=$(opened_after_click ${text%:*})
    [ "$opened" = "$expected" ] || fail "opened \"$opened\", expected \"$expected\""
    [ -f "${expected#1 }" ] || fail "${expected#1 } is not installed next to the program"
done
start_clicked || fail "start: no show: $(cat "$WORK/err")"
grep -qx "zumaro: 800x600, 16-bit colour, stereo" "$WORK/out" || fail "start: $(cat "$WORK/out")"
SHOW=$(window_named Zumaro 60) || fail "no show window: $(cat "$WORK/err")"
eval "$(xdotool getwindowgeometry --shell "$SHOW")"
[ "${WIDTH}x$HEIGHT" = 800x600 ] || fail "the show's window is ${WIDTH}x$HEIGHT"
timeout 20 xdotool windowactivate --sync "$SHOW" key Escape
wait_zumaro 30 || fail "Escape did not end the show"
[ "$ZUMARO_STATUS" = 0 ] || fail "the show ended with status $ZUMARO_STATUS"
echo "start: $(cat "$WORK/out"), an 800x600 window, Escape ended it with status 0"

# 3. Shift-start asks for the portraits.
start_launcher --windowed --until 0
start_clicked shift || fail "Shift-start: no show: $(cat "$WORK/err")"
wait_zumaro 60 || fail "Shift-start: the show did not end at once"
grep -qx "zumaro: 640x480, 32-bit colour, stereo, portraits" "$WORK/out" ||
    fail "Shift-start: $(cat "$WORK/out")"
echo "Shift-start: $(cat "$WORK/out")"
echo "PASSED"
