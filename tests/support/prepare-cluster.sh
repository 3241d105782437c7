#!/usr/bin/env bash
# Starts the tests' private cluster and (re)builds the template database that
# every test clones: schema migrations plus the demo plant.
set -euo pipefail
tool=$1
dir=$2
"$tool" stop "$dir" >/dev/null 2>&1 || true
rm -rf "$dir"
conninfo=$("$tool" start "$dir" | tail -n 1)
admin() { PGOPTIONS="-c client_min_messages=warning" psql "$conninfo" -X -v ON_ERROR_STOP=1 -qAtc "$1"; }
admin "DROP DATABASE IF EXISTS pesagem_template WITH (FORCE)"
admin "CREATE DATABASE pesagem_template"
template=${conninfo/dbname=postgres/dbname=pesagem_template}
"$tool" migrate "$template"
"$tool" demo "$template"
echo "$conninfo" > "$dir/conninfo"
