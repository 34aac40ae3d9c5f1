# i2c-tools 4.3 built unmodified on keel (static library, no shared one):
# versions, bus lookup, argument checks and the errors of a machine with
# no I2C bus; the kernel's <linux/i2c-dev.h> comes from the SDK.
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

build_program i2c-tools i2c-tools-4.3 \
    make CC="$KEEL_CC" BUILD_DYNAMIC_LIB=0 BUILD_STATIC_LIB=1 USE_STATIC_LIB=1
tools=$program_tree/tools
run() { local tool=$1; shift; "$KEEL_RUN" "$tools/$tool" "$@"; }

for tool in i2cdetect i2cget i2cset i2cdump i2ctransfer; do
    expect_output "$tool -V" "$tool version 4.3
status 0" run $tool -V
done
refuses "a bus that does not exist" \
    "Error: Could not open file \`/dev/i2c-99' or \`/dev/i2c/99': No such file or directory" \
    run i2cdetect -y 99
refuses "a bus name that does not exist" "Error: I2C bus name doesn't match any bus present" \
    run i2cget -y no-such-bus 0x50
refuses "an address out of range" "Error: Chip address out of range (0x08-0x77)!" \
    run i2cset -y 0 0x100 0 0
refuses "usage without arguments" "Usage: i2cget" run i2cget
refuses "a bad mode" "Error: Invalid mode!" run i2cdump -y 1 0x50 x
refuses "a malformed message" "Error" run i2ctransfer -y 0 q1@0x50
# With no adapter on this machine the list is empty, not an error.
check "i2cdetect -l" run i2cdetect -l
finish
