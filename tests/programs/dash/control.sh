# Control structures, functions, local variables, set -e.
f() { local v=inner; echo "in f: $v $1"; return 3; }
v=outer; f arg; echo "after f: $v $?"
for i in 1 2 3 4 5; do
    [ $i = 2 ] && continue
    [ $i = 4 ] && break
    echo "i=$i"
done
n=0; while [ $n -lt 3 ]; do n=$((n + 1)); done; echo "n=$n"
until [ $n -eq 0 ]; do n=$((n - 1)); done; echo "n=$n"
case hello in h*o) echo "case glob";; *) echo no;; esac
if [ -d / ] && [ ! -f / ]; then echo "test ok"; else echo "test bad"; fi
[ abc \< abd ] && echo "string order"
[ 10 -gt 9 -a 1 -eq 1 ] && echo "and"
( set -e; false; echo "not reached" ); echo "set -e status $?"
( set -u; echo "$undefined_var" ) 2>/dev/null || echo "set -u refused"
r() { return $1; }; r 42; echo "return $?"
eval 'echo "eval $((6 * 7))"'
command -v cd
type echo | sed 's/ is .*/ found/'
