# Temporary names before /dev exists: the client runs in a mount namespace
# of its own whose /dev is an empty tmpfs (the machine's /dev is never
# touched), and once more as it is.
set -u
program=$1
. "$KEEL_TESTS/script_checks.sh"

check "runs with /dev" "$KEEL_RUN" "$program"
if unshare -m true 2>/dev/null; then
    check "runs with an empty /dev" unshare -m --propagation private \
        sh -c 'mount -t tmpfs none /dev && exec "$0" "$1" no-dev' "$KEEL_RUN" "$program"
else
    fail "unshare -m is not available"
fi
finish
