# Traps on signals and on exit, resetting them, and signals to children.
trap 'echo caught USR1' USR1
kill -USR1 $$
echo after
trap - USR1
( trap 'echo subshell got TERM; exit 5' TERM; sh -c 'kill -TERM $PPID'; echo not reached ); echo "subshell $?"
trap '' INT
kill -INT $$
echo "ignored INT"
sleep 5 &
pid=$!
kill -TERM $pid
wait $pid
echo "child by TERM $?"
(trap 'echo inner EXIT' EXIT; echo inner body)
trap 'echo bye from EXIT' EXIT
echo end
