#!/usr/bin/env bash
# A Samba server of the tests' own, with its configuration, state and logs inside SESSION,
# in a network namespace of its own (SESSION/netns names it, in /run/netns), where it
# listens on the loopback interface alone: on SMB's own port 445, which a UNC path
# reaches, and on a free port (SESSION/port) for smb:// URLs that name one.
#   tools/smbd-session.sh start SESSION   make the shares and the test user, start smbd
#   tools/smbd-session.sh stop SESSION    stop it by its process id, remove the namespace
# SESSION/password holds the test user's password (the user is "nobody", in the server's
# own user database), SESSION/auth the same in smbclient's authentication file,
# SESSION/home/.smb/smb.conf the client's configuration (state folders in SESSION). The
# shares are folders in SESSION/shares: plain and dfs (guests may write), readonly (no one
# may write), private (the test user alone). Where smbd cannot run, SESSION/skip says why
# and start succeeds, so that the tests skip with that reason.
set -euo pipefail
action=$1
session=$(realpath -m "$2")

case "$action" in
start)
  # What a run that never stopped left running goes first.
  [ -f "$session/smbd.pid" ] && kill -TERM -- "-$(cat "$session/smbd.pid")" 2>/dev/null || true
  [ -f "$session/netns" ] && ip netns delete "$(cat "$session/netns")" 2>/dev/null || true
  rm -rf "$session"
  mkdir -p "$session"
  smbd=$(command -v smbd || true)
  [ -n "$smbd" ] || smbd=/usr/sbin/smbd
  if [ ! -x "$smbd" ] || ! command -v smbpasswd >/dev/null; then
    echo "smbd and smbpasswd are not installed (Debian: samba)" >"$session/skip"
    exit 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "smbd needs root to serve its users' files; run the tests as root" >"$session/skip"
    exit 0
  fi
  # One namespace per session folder, so that two build folders' runs never meet.
  netns=attribox-smb-$(echo "$session" | md5sum | cut -c1-12)
  ip netns delete "$netns" 2>/dev/null || true
  if ! ip netns add "$netns" 2>"$session/netns.log"; then
    echo "no network namespace for smbd ($(head -n1 "$session/netns.log"))" >"$session/skip"
    exit 0
  fi
  echo "$netns" >"$session/netns"
  in_netns=(ip netns exec "$netns")
  "${in_netns[@]}" ip link set lo up
  port=$("${in_netns[@]}" python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  state=$session/state
  mkdir -p "$state/private" "$state/ncalrpc" "$session/shares"/{plain,readonly,private,dfs} \
    "$session/home/.smb" "$session/client"
  chmod 0755 "$session" "$session/shares" "$session/home"
  cat >"$session/smb.conf" <<CONF
[global]
  server role = standalone server
  smb ports = 445 $port
  interfaces = lo
  bind interfaces only = yes
  disable netbios = yes
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
  passdb backend = tdbsam
  map to guest = Bad User
  pid directory = $state
  lock directory = $state
  state directory = $state
  cache directory = $state
  private dir = $state/private
  ncalrpc dir = $state/ncalrpc
  log file = $state/log.%m
  max log size = 0
  smbd profiling level = on
[plain]
  path = $session/shares/plain
  read only = no
  guest ok = yes
  force user = root
[readonly]
  path = $session/shares/readonly
  read only = yes
  guest ok = yes
  force user = root
[private]
  path = $session/shares/private
  read only = no
  valid users = nobody
  force user = root
[dfs]
  path = $session/shares/dfs
  read only = no
  guest ok = yes
  force user = root
  msdfs root = yes
CONF
  cat >"$session/home/.smb/smb.conf" <<CONF
[global]
  cache directory = $session/client
  lock directory = $session/client
  state directory = $session/client
  private dir = $session/client
CONF
  echo "$port" >"$session/port"
  password=attribox-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')
  (umask 077; echo "$password" >"$session/password"
   printf 'username = nobody\npassword = %s\n' "$password" >"$session/auth")
  # The password goes twice on standard input, never on a command line.
  printf '%s\n%s\n' "$password" "$password" |
    smbpasswd -c "$session/smb.conf" -s -a nobody >"$session/smbpasswd.log" 2>&1
  # In the foreground, in a session of its own, so that stop ends it and its children by
  # the one process id.
  "${in_netns[@]}" setsid "$smbd" --foreground --no-process-group --debug-stdout -s "$session/smb.conf" \
    </dev/null >"$state/smbd.log" 2>&1 &
  echo $! >"$session/smbd.pid"
  for _ in $(seq 200); do
    if "${in_netns[@]}" python3 -c "import socket; socket.create_connection(('127.0.0.1', 445), 0.2)" 2>/dev/null; then
      exit 0
    fi
    kill -0 "$(cat "$session/smbd.pid")" 2>/dev/null || break
    sleep 0.05
  done
  echo "smbd did not start; its log:" >&2
  cat "$state/smbd.log" >&2
  exit 1
  ;;
stop)
  if [ -f "$session/smbd.pid" ]; then
    kill -TERM -- "-$(cat "$session/smbd.pid")" 2>/dev/null || true
    rm -f "$session/smbd.pid"
  fi
  if [ -f "$session/netns" ]; then
    ip netns delete "$(cat "$session/netns")" 2>/dev/null || true
    rm -f "$session/netns"
  fi
  ;;
*)
  echo "usage: $0 start|stop SESSION" >&2
  exit 2
  ;;
esac
