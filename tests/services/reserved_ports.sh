# reserved_ports.sh PROGRAM: runs the client, then reads its system-call
# trace for what the client cannot see itself: the bindresvport call with
# a null address (on a socket that takes no IPv4 address) must try every
# reserved port exactly once, in order from where the counter stood,
# wrapping from 1023 to 768, each time on 0.0.0.0 with the 16-byte record.
set -euo pipefail
program=$1
trace=${KEEL_STRACE:-$KEEL_TEST_TMP/trace}
KEEL_STRACE=$trace "$KEEL_RUN" "$program"

ports=$(sed -n 's/.*bind([0-9]*,{sin_family=AF_INET,sin_port=htons(\([0-9]*\)),sin_addr=inet_addr("0\.0\.0\.0")}, 16) = -1 errno=22.*/\1/p' "$trace")
status=0
awk -v want=256 '
    { port[NR] = $1 }
    END {
        if (NR != want) { print "null address: " NR " binds, expected " want; exit 1 }
        for (i = 1; i <= NR; i++) {
            if (port[i] < 768 || port[i] > 1023) { print "port " port[i] " outside 768..1023"; exit 1 }
            if (i > 1) {
                next_port = port[i - 1] == 1023 ? 768 : port[i - 1] + 1
                if (port[i] != next_port) { print "port " port[i] " after " port[i - 1]; exit 1 }
            }
        }
    }' <<<"$ports" || status=1
exit $status
