# Shared by ./run and ./test: Debian packages and the CMake build.
# fonts-liberation: the windows ask for Arial; its metric twin keeps their
# captions inside the controls laid out for it. tango-icon-theme: the speed
# buttons' icons; libqt6svg6: Qt reads the shipped pictures (SVG).
# libxml2-utils: xmllint checks the XML files the tests write.
# libfontconfig-dev: the start reads the font configuration ahead.
PACKAGES=(g++ cmake ninja-build ccache libgtest-dev libgmock-dev
          libbenchmark-dev libssl-dev qt6-base-dev poppler-utils fonts-liberation
          tango-icon-theme libqt6svg6 libxml2-utils libfontconfig-dev)

# ensure_packages [NAME...]: the names given, or else PACKAGES.
ensure_packages() {
  local wanted=("$@") missing=()
  ((${#wanted[@]})) || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
      echo "Fehlende Pakete: ${missing[*]} (bitte als root installieren)" >&2
      exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" ||
      { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }
  fi
}

# JOBS limits the parallel compiles (several builds on one machine).
configure_and_build() {
  if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  export CCACHE_BASEDIR="$PWD"
  cmake --build build -j"${JOBS:-$(nproc)}"
}
