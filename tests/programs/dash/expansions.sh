# Parameter, command and arithmetic expansion, field splitting, quoting.
unset u
e=
v=value
echo "1 ${u:-default} ${e:-empty} ${v:-unused}"
echo "2 ${u-unset} ${e-set-but-empty}|"
echo "3 ${u:=assigned} $u"
echo "4 ${v:+alt} ${e:+alt}|"
echo "5 ${#v} ${#e}"
p=/usr/local/lib/libfoo.so.1
echo "6 ${p%.*} ${p%%.*} ${p#*/} ${p##*/}"
echo "7 $(echo inner $(echo nested)) `echo back`"
set -- "a b" c "" d
echo "8 $#"
for w in "$@"; do printf '[%s]' "$w"; done; echo
for w in $*; do printf '[%s]' "$w"; done; echo
echo "9 $*"
IFS=:
line=a:b::c
set -- $line
echo "10 $# $1 $2 $3 $4"
IFS=' 	
'
x='  spaced   out  '
set -- $x
echo "11 $# <$1> <$2>"
echo "12 '$v'" '"$v"' \$v "\$v"
echo "13 ${v%"lue"} ${v#"va"}"
n=5
echo "14 $((n * 2 + 1)) $(( $(echo 3) + 4 ))"
( exit 3 ); echo "15 $?"
echo "16 ${u:?never}"
(: "${nosuch:?is not set}") 2>/dev/null; echo "17 $?"
echo "18 $(printf 'trail\n\n\n')|"
