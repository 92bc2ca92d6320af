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

# Installs npm packages into FOLDER/node_modules when missing, with the
# machine's own npm (never globally, never the Debian npm or nodejs packages).
# Usage: ensure_npm_packages FOLDER NAME@VERSION...
ensure_npm_packages() {
    local folder=$1
    shift
    local missing=()
    local spec
    for spec in "$@"; do
        [ -d "$folder/node_modules/${spec%@*}" ] || missing+=("$spec")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v npm >/dev/null || { echo "npm is needed to install: ${missing[*]}" >&2; return 1; }
    echo "Installing into $folder: ${missing[*]}" >&2
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-audit --no-fund --loglevel=error "${missing[@]}" >&2
}
