# The options table (resources/options.txt) read by the shell: a tool checks its command line
# against it before it installs or builds anything, with the rules the programs apply.
OPTIONS_TABLE="$ROOT/resources/options.txt"

# The table's rows for PROGRAM, as lines "NAME VALUE KIND HELP".
option_rows() {
  local name programs value kind help
  while read -r name programs value kind help; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ ",$programs," == *",$1,"* ]] && echo "$name $value $kind $help"
  done <"$OPTIONS_TABLE"
}

# options_usage PROGRAM USAGE_NAME: the usage, one line per option, as the programs print it.
options_usage() {
  local name value kind help left
  echo "usage: $2 [OPTION]..."
  while read -r name value kind help; do
    left="  $name"
    [[ "$kind" == flag ]] || left+=" $value"
    printf '%-26s %s\n' "$left" "$help"
  done < <(option_rows "$1")
}

# A ≤ B for whole numbers in decimal digits of any length.
whole_at_most() {
  local a="${1#"${1%%[!0]*}"}" b="${2#"${2%%[!0]*}"}"
  if ((${#a} != ${#b})); then ((${#a} < ${#b})); else [[ "$a" < "$b" || "$a" == "$b" ]]; fi
}

# check_value KIND VALUE: empty output when VALUE fits KIND, else why not.
check_value() {
  local kind="$1" v="$2" range lo hi
  case "$kind" in
    text) ;;
    int:*)
      range="${kind#int:}" lo="${range%%..*}" hi="${range##*..}"
      [[ "$v" =~ ^[0-9]+$ ]] && whole_at_most "$lo" "$v" && whole_at_most "$v" "$hi" ||
        echo "$v is not a whole number from $lo to $hi" ;;
    real:*)
      range="${kind#real:}" lo="${range%%..*}" hi="${range##*..}"
      [[ "$v" =~ ^([0-9]+\.?[0-9]*|\.[0-9]+)$ ]] && awk -v v="$v" -v lo="$lo" -v hi="$hi" \
        'BEGIN { exit !(v + 0 >= lo + 0 && v + 0 <= hi + 0) }' ||
        echo "$v is not a number from $lo to $hi" ;;
    one-of:*)
      local choices="${kind#one-of:}"
      [[ "|$choices|" == *"|$v|"* ]] || echo "$v is not one of ${choices//|/, }" ;;
  esac
}

# check_options PROGRAM USAGE_NAME ARGS...: status 0 when every argument is an option of PROGRAM
# with a good value (or --help); otherwise one line on stderr and status 2.
check_options() {
  local program="$1" usage_name="$2"; shift 2
  local -A kinds=() seen=()
  local name value kind help arg why
  while read -r name value kind help; do kinds[$name]="$kind"; done < <(option_rows "$program")
  while (($#)); do
    arg="$1"; shift
    [[ "$arg" == --help || "$arg" == -h ]] && continue
    name="${arg%%=*}"
    if [[ -z "${kinds[$name]:-}" ]]; then
      echo "$usage_name: unknown option $arg ($usage_name --help lists the options)" >&2
      return 2
    fi
    if [[ -n "${seen[$name]:-}" ]]; then
      echo "$usage_name: $name is given twice" >&2
      return 2
    fi
    seen[$name]=1
    kind="${kinds[$name]}"
    if [[ "$kind" == flag ]]; then
      [[ "$arg" == "$name" ]] || { echo "$usage_name: $name takes no value" >&2; return 2; }
      continue
    fi
    if [[ "$arg" == *=* ]]; then
      value="${arg#*=}"
    elif (($#)) && [[ "$1" == --* ]]; then
      echo "$usage_name: $name needs a value, and $1 is an option ($name=$1 if it is the value)" >&2
      return 2
    elif (($#)); then
      value="$1"; shift
    else
      echo "$usage_name: $name needs a value" >&2
      return 2
    fi
    why="$(check_value "$kind" "$value")"
    [[ -z "$why" ]] || { echo "$usage_name: $name: $why" >&2; return 2; }
  done
}

# given_value NAME ARGS...: prints the value given for NAME (after check_options passed them);
# status 1 when NAME was not given.
given_value() {
  local name="$1"; shift
  while (($#)); do
    case "$1" in
      "$name") printf '%s' "${2:-}"; return 0 ;;
      "$name"=*) printf '%s' "${1#*=}"; return 0 ;;
    esac
    shift
  done
  return 1
}

# check_run_values USAGE_NAME ARGS...: what the game would refuse only after the build, said
# before it: an ad script that is neither a name nor a file, a data folder that cannot be one, a
# screenshot without its frame. One line on stderr and status 2.
check_run_values() {
  local usage_name="$1"; shift
  local v up
  if v="$(given_value --ads "$@")" && [[ ! "$v" =~ ^(fill|no-fill|show-fails|late-reward)$ ]] &&
    [[ ! -f "$v" || ! -r "$v" ]]; then
    echo "$usage_name: --ads: no script named \"$v\" and no such file" >&2
    return 2
  fi
  if v="$(given_value --data "$@")"; then
    if [[ -e "$v" && ! -d "$v" ]]; then
      echo "$usage_name: cannot use the data folder $v: it is a file, not a folder" >&2
      return 2
    fi
    up="$v"
    while [[ ! -e "$up" ]]; do up="$(dirname "$up")"; done
    if [[ ! -d "$up" ]]; then
      echo "$usage_name: cannot use the data folder $v: $up is a file, not a folder" >&2
      return 2
    elif [[ ! -w "$up" || ! -x "$up" ]]; then
      echo "$usage_name: cannot use the data folder $v: $up is not writable" >&2
      return 2
    fi
  fi
  if given_value --screenshot "$@" >/dev/null && ! given_value --frames "$@" >/dev/null; then
    echo "$usage_name: --screenshot needs --frames N (the frame it writes)" >&2
    return 2
  fi
}
