# Background jobs and wait.
( sleep 0.2; exit 4 ) &
a=$!
( exit 9 ) &
b=$!
wait $b; echo "b $?"
wait $a; echo "a $?"
for i in 1 2 3; do ( echo "job $i" > "$TMPDIR/job$i" ) & done
wait
cat "$TMPDIR/job1" "$TMPDIR/job2" "$TMPDIR/job3"
wait; echo "nothing left $?"
