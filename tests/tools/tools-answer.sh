#!/usr/bin/env bash
# Every tool answers --help with its own usage (status 0) and an argument it does not take with
# one line naming it (status 2), before it installs or builds anything.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
failed=0
for tool in test bench run fuzz check-format check-layers check-contracts check-tidy \
  check-content headless-check make-sounds make-sprites make-stages; do
  status=0
  usage="$("$ROOT/tools/$tool" --help 2>&1)" || status=$?
  if ((status != 0)) || [[ "$usage" != "usage: tools/$tool"* ]]; then
    echo "tools/$tool --help: status $status, said: ${usage%%$'\n'*}" >&2
    failed=1
  fi
  status=0
  said="$("$ROOT/tools/$tool" --bogus 2>&1)" || status=$?
  if ((status != 2)) || [[ "$said" == *$'\n'* || "$said" != *--bogus* ]]; then
    echo "tools/$tool --bogus: status $status, said: $said" >&2
    failed=1
  fi
done
exit "$failed"
