# zoneinfo.sh PROGRAM: keel's local time against the host glibc's, on the
# same zoneinfo files (Debian's tzdata, as scripts/fetch-tzdata.sh puts it
# in build/deps): the client prints an instant and its local time per
# line from 1900 to 2100, changes of each zone found to the second, and
# date(1) (glibc's localtime and strftime) prints the same instants under
# the same TZ; the two must agree line for line. Also TZ
# as a name under /usr/share/zoneinfo and TZ unset (/etc/localtime), where
# both read the host's own files.
set -u
. "$KEEL_TESTS/script_checks.sh"
program=$1
zoneinfo=${KEEL_TZDATA:-$KEEL_SDK/../deps/tzdata/zoneinfo}
work=$KEEL_TEST_TMP
format='+%Y-%m-%d %H:%M:%S %z %Z'

# compare WHAT [TZ VALUE]: no value runs both with TZ unset.
compare() {
    local what=$1
    local -a env_tz=(env -u TZ)
    [ $# -ge 2 ] && env_tz=(env "TZ=$2")
    if ! "${env_tz[@]}" "$KEEL_RUN" "$program" >"$work/keel.txt" 2>"$work/keel.err"; then
        fail "$what: the client failed"
        head -5 "$work/keel.err" "$work/keel.txt"
        return
    fi
    cut -d' ' -f1 "$work/keel.txt" | sed 's/^/@/' >"$work/instants"
    # glibc writes the offset of tzdata's "-00" (local time unknown, as
    # Antarctica/Troll before 2005) as -0000, the RFC 3339 way; keel's
    # strftime writes +0000.
    "${env_tz[@]}" date -f "$work/instants" "$format" |
        sed 's/ -0000 -00$/ +0000 -00/' >"$work/glibc.txt"
    paste -d' ' <(cut -d' ' -f1 "$work/keel.txt") "$work/glibc.txt" >"$work/expected.txt"
    if cmp -s "$work/keel.txt" "$work/expected.txt"; then
        ok
    else
        fail "$what: keel (<) and glibc (>) differ"
        diff "$work/keel.txt" "$work/expected.txt" | head -6
    fi
}

if [ ! -f "$zoneinfo/Europe/Amsterdam" ]; then
    fail "no tzdata in $zoneinfo (run scripts/fetch-tzdata.sh build/deps)"
    finish
fi

# Odd offsets (Kathmandu, Chatham, Lord Howe's half-hour daylight saving),
# long histories (Amsterdam's +00:19:32 and +00:20, St John's, Dublin's
# negative daylight saving, Casablanca's Ramadan changes), a zone that
# counts leap seconds, and others.
for zone in Asia/Kathmandu Australia/Lord_Howe Pacific/Chatham Europe/Amsterdam \
            America/St_Johns Africa/Casablanca Europe/Dublin America/New_York \
            Europe/Berlin Europe/London Europe/Moscow Asia/Kolkata Asia/Tokyo \
            Australia/Sydney Pacific/Apia Pacific/Kiritimati America/Sao_Paulo \
            America/Santiago America/Nuuk Asia/Tehran Africa/Cairo Antarctica/Troll \
            America/Caracas Pacific/Auckland Europe/Lisbon Africa/Monrovia \
            America/Havana Asia/Jerusalem America/Adak Europe/Kyiv right/Europe/Paris; do
    compare "$zone" ":$zoneinfo/$zone"
done
# An absolute path without the colon, which glibc also takes.
compare "Asia/Kolkata without colon" "$zoneinfo/Asia/Kolkata"

if [ -f /usr/share/zoneinfo/Europe/Amsterdam ]; then
    compare "Europe/Amsterdam under /usr/share/zoneinfo" "Europe/Amsterdam"
    compare "America/St_Johns under /usr/share/zoneinfo" ":America/St_Johns"
fi
compare "TZ unset"
finish
