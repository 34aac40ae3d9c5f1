# The socket file goes into the scratch directory.
"$KEEL_RUN" "$1" "$KEEL_TEST_TMP"
