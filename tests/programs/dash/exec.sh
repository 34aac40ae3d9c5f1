# exec with and without a command.
cd "$TMPDIR"
exec 3> three.txt
echo kept >&3
exec 3>&-
cat three.txt
( exec echo replaced; echo never )
( exec sh -c 'exit 6' ); echo "exec status $?"
( exec /nonexistent/program ) 2>/dev/null; echo "missing $?"
exec 5< three.txt
read line <&5; echo "from 5: $line"
