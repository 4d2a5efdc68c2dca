# Starts the local configuration server on a free loopback port and stops it when the caller exits.
# After `start_local_server BIN DIR [SERVER OPTIONS...]`, SERVER_URL holds its root address.
start_local_server() {
  local bin="$1" dir="$2"
  "$bin" --host 127.0.0.1 --port 0 --port-file "$dir/server.port" "${@:3}" > "$dir/server.log" 2>&1 &
  SERVER_PID=$!
  trap 'kill "$SERVER_PID" 2>/dev/null; wait "$SERVER_PID" 2>/dev/null' EXIT
  for _ in $(seq 100); do
    [[ -s "$dir/server.port" ]] && break
    kill -0 "$SERVER_PID" 2>/dev/null || { cat "$dir/server.log" >&2; return 1; }
    sleep 0.05
  done
  [[ -s "$dir/server.port" ]] || { echo "the local server did not start" >&2; return 1; }
  SERVER_URL="http://127.0.0.1:$(cat "$dir/server.port")/"
}
