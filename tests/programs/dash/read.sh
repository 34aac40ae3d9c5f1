# The read builtin.
printf 'a b c d\n' | { read x y; echo "<$x> <$y>"; }
printf 'back\\slash\n' | { read -r r; echo "raw $r"; }
printf 'back\\slash\n' | { read r; echo "cooked $r"; }
printf 'x:y:z\n' | { IFS=: read p q r; echo "$p $q $r"; }
printf 'no newline' | { read t; echo "status $? <$t>"; }
printf '' | { read t; echo "empty status $?"; }
printf '  trimmed  \n' | { read t; echo "<$t>"; }
printf 'one\\\ntwo\n' | { read j; echo "joined $j"; }
