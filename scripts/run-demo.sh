#!/usr/bin/env bash
# Builds the station, starts a private database holding the demo plant and
# opens the production-entry window as the demo operator.
# Extra arguments go to pesagem-host (e.g. --language 3, --modal).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PESAGEM_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
build=$(cd "$build" && pwd)

cluster=$build/demo-cluster
tool=$root/db/pesagem-db
conninfo=$("$tool" start "$cluster" | tail -n 1)
if ! psql "$conninfo" -qAtc "SELECT 1 FROM pg_database WHERE datname = 'pesagem_demo'" | grep -q 1; then
    psql "$conninfo" -qc "CREATE DATABASE pesagem_demo"
    demo=${conninfo/dbname=postgres/dbname=pesagem_demo}
    "$tool" migrate "$demo"
    "$tool" demo "$demo"
fi
demo=${conninfo/dbname=postgres/dbname=pesagem_demo}
# Schema changes made since the demo database was created.
"$tool" migrate "$demo" >/dev/null
operator=${conninfo/user=pesagem_admin/user=operador}
operator=${operator/dbname=postgres/dbname=pesagem_demo}
echo "Demo database: $demo"

# The stations' simulated scales and barcode reader (TOLEDO on COM1, a
# network scale on 127.0.0.1:4001, ...), ended when the host exits.
devices=$build/demo-devices
# The demo's own station settings (port mapping), never the user's.
export PESAGEM_CONFIG=$build/demo-station.ini
"$root/tools/scale-sim/demo-devices.sh" start "$build/bin" "$devices"
trap '"$root/tools/scale-sim/demo-devices.sh" stop "$devices"' EXIT
echo "Simulated devices: $devices (log in $devices/devices.log)"
# The station's working folder holds its printer-port choices
# (PORTIMPRESSORA.INI, PORT.INI): the label printer is the simulated one,
# whose labels land in $devices/labels.
station=$build/demo-station
mkdir -p "$station"
[ -f "$station/PORTIMPRESSORA.INI" ] ||
    printf '[TF_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=tcp://127.0.0.1:9100\r\n' >"$station/PORTIMPRESSORA.INI"
echo "Labels printed: $devices/labels"
cd "$station"
"$build/bin/pesagem-host" "$@" "$operator"
