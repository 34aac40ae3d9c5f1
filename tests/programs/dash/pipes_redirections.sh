# Pipelines, their status, and redirections of every kind.
cd "$TMPDIR"
echo one | { read x; echo "got $x"; }
printf 'a\nb\nc\n' | while read l; do echo "line $l"; done
false | true; echo "status $?"
true | false; echo "status $?"
! true; echo "negated $?"
echo first > out.txt
echo second >> out.txt
cat < out.txt
{ echo to-err >&2; } 2>&1 | { read e; echo "err said $e"; }
{ echo out; echo err >&2; } > both.txt 2>&1
cat both.txt
echo discarded > /dev/null; echo "null $?"
exec 4> fd4.txt
echo via-4 >&4
exec 4>&-
cat fd4.txt
{ echo gone >&4; } 2>/dev/null || echo "closed fd refused"
cat <> out.txt
read first_line < out.txt; echo "first $first_line"
: > out.txt; echo "emptied $(cat out.txt | wc -c)"
set -C; (echo clobber > both.txt) 2>/dev/null || echo "noclobber kept it"; set +C
echo forced >| both.txt; cat both.txt
