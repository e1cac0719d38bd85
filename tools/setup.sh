# Shared by ./play and ./test: installs the missing packages and builds.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local wanted missing sudo=
    wanted=$(grep -vE '^(#|$)' "$root/packages.txt" | sort)
    if ! command -v dpkg-query >/dev/null; then
        command -v clang++-19 >/dev/null && return
        echo "Install your system's counterparts of these Debian 12 packages, then try again:" $wanted >&2
        exit 1
    fi

    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null | sed -n 's/^installed //p' | sort))
    [ -n "$missing" ] || return 0
    echo "Installing:" $missing
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing || {
        echo "Could not install these packages:" $missing >&2
        exit 1
    }
}

build() { # PRESET FOLDER [TARGET...]
    local preset=$1 folder=$root/$2
    shift 2
    install_packages
    [ -f "$folder/build.ninja" ] || cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "$folder" "$@"
}
