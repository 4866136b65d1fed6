# Shared by the two top-level commands: installs what the build needs on a
# Debian machine and configures a build folder.

STATION_PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsqlite3-dev zlib1g-dev libexpat1-dev libxml2-utils libgtest-dev libgmock-dev libbenchmark-dev ccache xfonts-base pcf2bdf"

station_install_packages() {
  missing=""
  for package in $STATION_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $package"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Please install these Debian packages first (as root):" >&2
    echo "  apt-get install$missing" >&2
    exit 1
  fi
}

# station_configure <build-dir> <cmake options...>
station_configure() {
  dir=$1; shift
  launcher=""
  if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
  fi
  # shellcheck disable=SC2086
  cmake -S "$STATION_SOURCE" -B "$dir" -G Ninja $launcher "$@"
}

station_jobs() {
  nproc 2>/dev/null || echo 4
}
