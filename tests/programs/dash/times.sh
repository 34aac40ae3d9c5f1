# times prints the shell's and its children's times, two lines.
sleep 0.1
times > "$TMPDIR/times.txt"
n=0
while read user system; do
    n=$((n + 1))
    case "$user $system" in
    [0-9]*m[0-9]*.[0-9]*s\ [0-9]*m[0-9]*.[0-9]*s) echo "line $n well formed" ;;
    *) echo "line $n: $user $system" ;;
    esac
done < "$TMPDIR/times.txt"
