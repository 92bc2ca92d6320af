# Installs the npm packages the browser tests and benchmarks drive Chromium
# with into a folder of the build, with the machine's own npm: never globally,
# and never a browser (they use Debian's chromium).
# Usage: ensure_node_packages FOLDER   (then NODE_PATH=FOLDER/node_modules)
PELORIN_NODE_PACKAGES="puppeteer-core@24.43.1"

ensure_node_packages() {
    local folder=$1
    mkdir -p "$folder"
    (
        # Tests run side by side: one installs, the others wait for it.
        flock 9
        [ -f "$folder/node_modules/puppeteer-core/package.json" ] && exit 0
        command -v npm >/dev/null || { echo "npm is needed for the browser tests" >&2; exit 1; }
        echo "Installing into $folder: $PELORIN_NODE_PACKAGES" >&2
        PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$folder" --no-save --no-audit --no-fund --loglevel=error \
            $PELORIN_NODE_PACKAGES >&2
    ) 9>"$folder/.install-lock"
}
