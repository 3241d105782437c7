#!/usr/bin/env bash
# Fails unless the module's dynamic symbol table defines exactly the three
# entry points (besides the linker's own section markers).
set -euo pipefail
symbols=$(nm -D --defined-only "$1" | awk '{print $3}' | grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | sort)
expected=$(printf '%s\n' DBSync Ex_F_PesagemDesossa LibExit)
if [ "$symbols" != "$expected" ]; then
    echo "unexpected exports:"; echo "$symbols"; exit 1
fi
