#!/usr/bin/env bash
# The simulated devices of the demo plant's stations (db/demo/20_dispositivos.sql):
#
#   COM1  TOLEDO scale (format toledo)               this machine, company 1
#   COM2  LIDER scale, stable by repeats (repeat)    station DEMO, company 1
#   COM3  serial barcode reader (packets end at CR)  this machine, company 1
#   COM4  generic scale, 2 decimals (generic)        this machine, company 2
#   127.0.0.1:4001  network scale, 2 decimals        this machine, company 1
#   127.0.0.1:9100  label printer (label-sink)       the station's printer port
#   LPT1  the same label printer on a pseudo-terminal
#
#   demo-devices.sh start BIN_DIR RUN_DIR   start them; map COMn to RUN_DIR/comN
#                                           in the station settings
#                                           ($PESAGEM_CONFIG or the user's file)
#   demo-devices.sh stop RUN_DIR            end them
#
# The scales loop over a few loads. Barcodes written to RUN_DIR/reader.in,
# one per line, come out of the reader:  echo R0000012345678 > RUN_DIR/reader.in
# Every label printed to the label printer is a file of RUN_DIR/labels.
set -euo pipefail

usage() {
    sed -n '2,19p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

stop() {
    local run=$1 pid
    [ -f "$run/pids" ] || return 0
    while read -r pid; do
        kill "$pid" 2>/dev/null || true
    done <"$run/pids"
    rm -f "$run/pids"
}

start() {
    local bin=$1 run=$2
    mkdir -p "$run"
    run=$(cd "$run" && pwd)
    stop "$run"
    local loads=(put 12.345 1200 hold 5000 remove 800 hold 2500 put 31.8 1500 hold 5000 remove 800 hold 2500 loop)
    local log=$run/devices.log
    : >"$log"
    "$bin/scale-sim" --pty "$run/com1" --format toledo --decimals 3 "${loads[@]}" >>"$log" 2>&1 &
    echo $! >>"$run/pids"
    "$bin/scale-sim" --pty "$run/com2" --format repeat --decimals 3 "${loads[@]}" >>"$log" 2>&1 &
    echo $! >>"$run/pids"
    "$bin/scale-sim" --pty "$run/com4" --format generic --decimals 2 "${loads[@]}" >>"$log" 2>&1 &
    echo $! >>"$run/pids"
    "$bin/scale-sim" --tcp 4001 --format generic --decimals 2 "${loads[@]}" >>"$log" 2>&1 &
    echo $! >>"$run/pids"
    rm -f "$run/reader.in"
    mkfifo "$run/reader.in"
    # Opened for reading and writing, so the reader never sees the end of it.
    "$bin/reader-sim" --pty "$run/com3" --stop '\r' 3<>"$run/reader.in" <&3 >>"$log" 2>&1 &
    echo $! >>"$run/pids"
    "$bin/label-sink" --tcp 9100 --pty "$run/lpt1" --out "$run/labels" >>"$log" 2>&1 &
    echo $! >>"$run/pids"
    "$bin/pesagem-scale" map "COM1=$run/com1" "COM2=$run/com2" "COM3=$run/com3" "COM4=$run/com4" "LPT1=$run/lpt1"
}

[ $# -ge 1 ] || usage
case $1 in
start)
    [ $# -eq 3 ] || usage
    start "$2" "$3"
    ;;
stop)
    [ $# -eq 2 ] || usage
    stop "$2"
    ;;
*) usage ;;
esac
