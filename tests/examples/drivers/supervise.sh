# examples/supervise.c with the host's /bin/sh as the supervised command:
# restarts up to the limit, the exit status passed through, a command
# killed by a signal, a command that cannot be found, SIGTERM passed on to
# the command without a restart, the pause between runs, and the log both
# on standard error (LOG_PERROR) and in the kernel log.
#
# The program runs under qemu-arm with a -L prefix of its own that holds
# the keel image and a regular file standing in for /dev/kmsg (qemu-user
# sends absolute paths to the prefix when the file exists there), so the
# machine's own kernel log is never written. A second prefix has a
# directory there instead: opening it fails and the records go to
# descriptor 2.
set -u
program=$1
cd "$KEEL_TEST_TMP"
case "$(uname -m)" in
    arm*) echo "supervise: needs qemu-arm's -L prefix; not run on an ARM host"; exit 0 ;;
esac
. "$KEEL_TESTS/script_checks.sh"

interpreter=$(find "$KEEL_SDK/sysroot" -name 'ld-keel-*.so.1' | head -n 1)
inside=${interpreter#"$KEEL_SDK/sysroot/"}
for root in device fallback; do
    mkdir -p "$root/dev" "$root/$(dirname "$inside")"
    cp "$interpreter" "$root/$inside"
done
mkdir fallback/dev/kmsg
kmsg=device/dev/kmsg
sv() { : >"$kmsg"; qemu-arm -L device "$program" "$@"; }
# Process ids vary: the supervisor's becomes P, each command's C.
plain() { sed -E 's/\[[0-9]+\]: /[P]: /; s/\(pid [0-9]+\)/(pid C)/' "$@"; }

# --- restarts up to the limit, then the last exit status
: >count
sv -n 2 -i svc sh -c 'echo run >>count; exit 3' 2>err
status=$?
check_equal "the command's exit status 3 comes back" "$status" 3
check "two restarts run the command three times (ran $(wc -l <count))" test "$(wc -l <count)" -eq 3
cat >want <<'EOF'
svc[P]: started sh (pid C)
svc[P]: sh exited with status 3
svc[P]: restarting sh (1 of 2)
svc[P]: started sh (pid C)
svc[P]: sh exited with status 3
svc[P]: restarting sh (2 of 2)
svc[P]: started sh (pid C)
svc[P]: sh exited with status 3
svc[P]: giving up on sh after 2 restarts
EOF
plain err >got
check "the log on standard error" diff got want
# the kernel log holds the same records behind their severities
printf '<6>\n<4>\n<5>\n<6>\n<4>\n<5>\n<6>\n<4>\n<3>\n' | paste -d '' - want >want-kmsg
plain "$kmsg" >got
check "the records in the kernel log" diff got want-kmsg
check "every record carries the supervisor's one process id" \
    test "$(grep -o '^svc\[[0-9]*\]' err | sort -u | wc -l)" -eq 1
check "each run is a new process" test "$(grep -o 'pid [0-9]*' err | sort -u | wc -l)" -eq 3

# --- a command that exits cleanly is restarted too; the status is 0
sv -n 1 -i svc sh -c 'exit 0' 2>err
status=$?
check_equal "status 0 comes back" "$status" 0
check "one restart after a clean exit" test "$(grep -c 'exited with status 0' err)" -eq 2
check "the singular restart" grep -q 'giving up on sh after 1 restart$' err

# --- killed by a signal: 128 + the signal, with its name
sv -n 0 sh -c 'kill -KILL $$' 2>err
status=$?
check_equal "a command killed by SIGKILL gives 137" "$status" 137
check "the signal is named" grep -q ': sh was killed by signal 9 (Killed)$' err
check "the kill is a warning in the kernel log" grep -q '^<4>.*killed by signal 9' "$kmsg"

# --- a command that cannot be found: reported by the child, status 127
sv -n 1 no-such-command-here 2>err
status=$?
check_equal "a missing command gives 127" "$status" 127
check "each attempt names the missing command" \
    test "$(grep -c '^supervise: no-such-command-here: No such file or directory$' err)" -eq 2

# --- SIGTERM is passed on, and the command is not restarted
rm -f childpid
: >"$kmsg"
qemu-arm -L device "$program" -n 3 -i term sh -c 'echo $$ >childpid; exec sleep 20' 2>err &
supervisor=$!
for _ in $(seq 1 200); do [ -s childpid ] && break; sleep 0.05; done
check "the command starts" test -s childpid
kill -TERM "$supervisor"
wait "$supervisor"
status=$?
check_equal "SIGTERM gives 143" "$status" 143
if kill -0 "$(cat childpid)" 2>/dev/null; then fail "the command still runs"; kill "$(cat childpid)"; else ok; fi
cat >want <<'EOF'
term[P]: started sh (pid C)
term[P]: sh was killed by signal 15 (Terminated)
term[P]: stopping on signal 15
EOF
plain err >got
check "the log of a stop" diff got want

# --- the pause between runs
start=$(date +%s%N)
sv -n 1 -d 1 sh -c 'exit 0' 2>/dev/null
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
check "-d 1 pauses a second between runs (took ${elapsed}ms)" test "$elapsed" -ge 1000

# --- without the device the records go to descriptor 2 as well
qemu-arm -L fallback "$program" -n 0 -i fb sh -c 'exit 5' 2>err
status=$?
check_equal "status 5 through the fallback" "$status" 5
printf '%s\n' 'fb[P]: started sh (pid C)' 'fb[P]: sh exited with status 5' 'fb[P]: giving up on sh after 0 restarts' >want
grep -v '^<' err | plain >got
check "the LOG_PERROR copies" diff got want
grep '^<' err | plain >got
printf '<6>\n<4>\n<3>\n' | paste -d '' - want >want-records
check "the records on descriptor 2" diff got want-records

# --- usage
qemu-arm -L device "$program" 2>err
check_equal "no command gives status 2" $? 2
check "the usage is printed" grep -q '^usage: supervise' err
qemu-arm -L device "$program" -x sh 2>/dev/null
check_equal "an unknown option gives status 2" $? 2

finish
