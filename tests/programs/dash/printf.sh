# The printf builtin with integers and strings.
printf '%d|%5d|%-5d|%05d|%+d\n' 42 42 42 42 42
printf '%x %X %o %#x %#o\n' 255 255 8 255 8
printf '%s-%s\n' a b c d
printf '%c%c\n' xyz w
printf '%.3s|%10s|%-10s|\n' abcdef right left
printf '%b\n' 'tab\there' 'nl\nnext'
printf '%d %d\n' -7 0x1f
printf '%u\n' 4294967295
printf '%i\n' 010
printf '%%\n'
printf 'no args: %s|%d\n'
printf '%d\n' notanumber 2>/dev/null; echo "status $?"
printf '%5.2s|\n' abc
printf '%d\n' 9223372036854775807
