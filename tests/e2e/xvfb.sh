# Sourced by the end-to-end scripts: starts Xvfb on a free display number and stops it on exit.
start_xvfb() {
    local size=${1:-640x480x24}
    for n in $(seq 150 250); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 "$size" -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        # Up to half a minute on a loaded machine; a server that ended lost the number to another.
        for _ in $(seq 1 600); do
            [ -e /tmp/.X11-unix/X$n ] && break
            kill -0 $XVFB_PID 2>/dev/null || break
            sleep 0.05
        done
        if [ -e /tmp/.X11-unix/X$n ]; then
            export DISPLAY=:$n
            trap 'kill $XVFB_PID 2>/dev/null' EXIT
            return 0
        fi
        kill $XVFB_PID 2>/dev/null
    done
    echo "no free X display number" >&2
    return 1
}
