# Debian packages the build, the tests and the program need; installed when missing. The tests
# compile a decimal-comma locale from the sources in `locales`; F1 opens the help file through
# xdg-open.
TORVANE_PACKAGES=(g++ cmake ninja-build qt6-base-dev libqt6opengl6-dev qt6-charts-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core locales
  xdg-utils)

torvane_install_deps() {
  local missing=()
  local p
  for p in "${TORVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
