# Installs the Debian packages a script needs when they are missing.
# Usage: ensure_packages NAME...
ensure_packages() {
    local missing=()
    local name
    for name in "$@"; do
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Installs Wine's 32-bit side (wine32:i386), which runs the 32-bit Windows
# programs, when it is missing; the i386 architecture is added to dpkg first.
ensure_wine32() {
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' && return 0
    echo "Installing: wine32:i386" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends wine32:i386 >&2
}

# Installs npm packages into FOLDER/node_modules when missing, with the
# machine's own npm (never globally, never the Debian npm or nodejs packages).
# Usage: ensure_npm_packages FOLDER NAME@VERSION...
ensure_npm_packages() {
    local folder=$1
    shift
    local missing=()
    local package
    for package in "$@"; do
        [ -d "$folder/node_modules/${package%@*}" ] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v npm >/dev/null || { echo "npm is needed to install: ${missing[*]}" >&2; return 1; }
    echo "Installing into $folder: ${missing[*]}" >&2
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-audit --no-fund --loglevel=error "${missing[@]}" >&2
}
