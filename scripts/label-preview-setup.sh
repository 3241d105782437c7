#!/usr/bin/env bash
# Installs the label preview's renderer (the npm package pinned in
# tools/label-print/preview) into FOLDER, with Node.js and npm from Debian
# when they are missing. label-print --png runs it the first time a preview
# is asked for; nothing else needs it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:?usage: label-preview-setup.sh FOLDER}
missing=()
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
mkdir -p "$folder"
cp "$here/tools/label-print/preview/package.json" "$here/tools/label-print/preview/package-lock.json" \
   "$here/tools/label-print/preview/render-png.mjs" "$folder/"
cd "$folder"
npm ci --omit=dev --no-audit --no-fund --loglevel=error
