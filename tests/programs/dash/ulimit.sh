# ulimit.
ulimit -n 64
ulimit -n
ulimit -S -n 32
ulimit -n
ulimit -c 0
ulimit -c
(ulimit -n 100000000) 2>/dev/null || echo "raising past the hard limit refused"
ulimit -a | grep -c '^nofiles  *32$'
ulimit -f unlimited 2>/dev/null; ulimit -f
