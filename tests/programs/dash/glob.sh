# Pathname expansion.
cd "$TMPDIR"
mkdir globs && cd globs
: > a.c; : > b.c; : > c.h; : > .hidden.c; : > 'sp ace.c'; mkdir sub; : > sub/x.c
echo *.c
echo [ab].c
echo ?.h
echo [!a].c
echo */*.c
echo .*.c
echo *.none
set -f; echo *.c; set +f
for f in *.c; do printf '<%s>' "$f"; done; echo
echo "*.c" '*.c'
case b.c in [a-c].c) echo "case matched";; esac
case x in [[:alpha:]]) echo "class matched";; esac
