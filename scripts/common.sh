# Shared by the two top-level commands: installs what the build needs on a
# Debian machine and configures a build folder.

# The compiler cache keys on paths relative to the source folder, so that
# another clone (a CI checkout in a fresh folder) reuses what this one built.
# The commands set STATION_SOURCE before they read this file.
if [ -n "${STATION_SOURCE:-}" ]; then
  CCACHE_BASEDIR=$STATION_SOURCE
  CCACHE_NOHASHDIR=1
  export CCACHE_BASEDIR CCACHE_NOHASHDIR
fi

# What ./station builds and ships: the system compiler, optimised with debug
# information. The tests run in this configuration too, so that what ships is
# what was tested.
STATION_SHIPPED_OPTIONS="-DCMAKE_BUILD_TYPE=RelWithDebInfo"

STATION_PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsqlite3-dev zlib1g-dev libexpat1-dev nettle-dev libxml2-utils python3 libgtest-dev libgmock-dev libbenchmark-dev ccache xfonts-base pcf2bdf"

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

# Parallel jobs of the builds and of ctest: STATION_JOBS, or every core.
station_jobs() {
  if [ -n "${STATION_JOBS:-}" ]; then
    echo "$STATION_JOBS"
    return
  fi
  nproc 2>/dev/null || echo 4
}

# station_check_build_home <build-dir> <cmake options...>
# A build writes only into its build folder: configures a fresh build folder
# with an empty home and no root in the environment, builds what the host
# copies into a root (the language package, the busy animation and the default
# parameter files), and fails when anything appeared in that home. The shared
# compiler cache is kept where it was, so that this costs mostly cache hits.
station_check_build_home() {
  dir=$1; shift
  cache=$(ccache -k cache_dir 2>/dev/null || true)
  home=$(mktemp -d)
  rm -rf "$dir"
  (
    HOME=$home
    export HOME
    unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME STATION_ROOT
    if [ -n "$cache" ]; then
      CCACHE_DIR=$cache
      export CCACHE_DIR
    fi
    station_configure "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(station_jobs)" --target language_package busy_animation_file pool_default_files >/dev/null
  )
  written=$(find "$home" -mindepth 1)
  rm -rf "$home" "$dir"
  if [ -n "$written" ]; then
    echo "The build wrote into its home folder:" >&2
    echo "$written" >&2
    return 1
  fi
}
