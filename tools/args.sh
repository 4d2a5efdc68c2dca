# What every tool does with its command line, before it installs or builds anything: --help (or
# -h) prints its usage, the comment at its top; anything it does not take is one line and status 2.

# tool_usage FILE: the opening comment of FILE, without its comment marks.
tool_usage() {
  awk 'NR == 1 && /^#!/ { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$1"
}

# takes_arguments TOOL PATTERN ARGS...: exits after --help, or with status 2 when an argument does
# not fit PATTERN, a glob of what the tool takes ("" for nothing, e.g. "--sanitize").
takes_arguments() {
  local tool="$1" pattern="$2"; shift 2
  local a
  for a in "$@"; do
    if [[ "$a" == --help || "$a" == -h ]]; then
      tool_usage "$ROOT/$tool"
      exit 0
    fi
  done
  for a in "$@"; do
    # shellcheck disable=SC2053  # PATTERN is a glob
    if [[ -z "$pattern" || "$a" != $pattern ]]; then
      echo "$tool: unknown argument $a ($tool --help says what it takes)" >&2
      exit 2
    fi
  done
}
