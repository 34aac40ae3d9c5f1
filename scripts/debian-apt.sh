# debian-apt.sh: sourced by the fetch scripts. debian_apt DIR LINE sets up
# a private apt configuration in DIR with LINE as its only source (a
# "deb" or "deb-src" line of Debian 12) and fills the array apt_options
# for apt-get; the machine's own apt sources, lists and status stay
# untouched. apt checks every download against the checksums of the
# archive's signed Release file.
debian_mirror=${KEEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

debian_apt() {
    local apt_dir=$1 line=$2
    if [ ! -r "$debian_keyring" ]; then
        echo "$(basename "$0"): $debian_keyring is missing (package debian-archive-keyring)" >&2
        exit 1
    fi
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    echo "$line" >"$apt_dir/sources.list"
    apt_options=(
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=/dev/null"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
    )
    # apt hands downloads to its unprivileged _apt user, which may not be
    # able to enter a build tree under root's home: download as root then.
    if [ "$(id -u)" -eq 0 ]; then
        apt_options+=(-o "APT::Sandbox::User=root")
    fi
}

# debian_download_all APT_DIR PACKAGE: the path of bookworm's PACKAGE
# (architecture all) in APT_DIR, downloaded there with the private
# configuration when it is not there yet. Prints the path.
debian_download_all() {
    local apt_dir=$1 package=$2 deb
    deb=$(ls "$apt_dir/${package}"_*_all.deb 2>/dev/null | head -n 1 || true)
    if [ -z "$deb" ]; then
        echo "$(basename "$0"): fetching Debian's $package" >&2
        debian_apt "$apt_dir" "deb [signed-by=$debian_keyring] $debian_mirror bookworm main"
        # A status file of no installed packages: this apt resolves
        # nothing against the machine.
        apt_options+=(-o Dir::State::status=/dev/null)
        apt-get -qq "${apt_options[@]}" update >&2
        (cd "$apt_dir" && apt-get -qq "${apt_options[@]}" download "$package" >&2)
        deb=$(ls "$apt_dir/${package}"_*_all.deb | head -n 1)
    fi
    echo "$deb"
}
