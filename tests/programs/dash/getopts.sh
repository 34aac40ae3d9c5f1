# getopts.
parse() {
    OPTIND=1
    while getopts "ab:c" opt "$@"; do
        case $opt in
        b) echo "b with $OPTARG" ;;
        '?') echo "unknown" ;;
        *) echo "flag $opt" ;;
        esac
    done
    shift $((OPTIND - 1))
    echo "rest: $*"
}
parse -a -b val -c file1 file2
parse -acb joined x
parse -x -a 2>/dev/null
parse -- -a
quiet() {
    OPTIND=1
    while getopts ":b:" opt "$@"; do
        case $opt in
        :) echo "missing argument for $OPTARG" ;;
        '?') echo "unknown $OPTARG" ;;
        b) echo "b=$OPTARG" ;;
        esac
    done
}
quiet -b
quiet -z
