# Set-up and building, shared by ./run and ./check, which set $root. Every step does nothing when it is up to date.

fail() {
  echo "error: $*" >&2
  exit 1
}

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# install_packages [FURTHER...]: those of tools/packages.txt that are missing.
install_packages() {
  grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release && [[ $(uname -m) == x86_64 ]] ||
    fail "this project builds on Debian 12 for x86-64; on another system, use a container of it"
  local package provider missing=()
  while read -r package provider; do
    [[ -z $package || $package == '#'* ]] && continue
    [[ $provider == command:* ]] && command -v "${provider#command:}" >/dev/null && continue
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done < <(cat "$root/tools/packages.txt"; printf '%s\n' "$@")
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  as_root apt-get update -qq &&
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    fail "could not install ${missing[*]}"
}

# The package's install script would download a prebuilt library; only its source is wanted.
build_skia() {
  local home=$root/build/skia pin=$root/cmake/skia
  if ! cmp -s "$pin/package-lock.json" "$home/installed.lock"; then
    mkdir -p "$home"
    cp "$pin/package.json" "$pin/package-lock.json" "$home"
    (cd "$home" && npm ci --ignore-scripts --no-audit --no-fund) || fail "could not fetch Skia through npm"
    cp "$pin/package-lock.json" "$home/installed.lock"
  fi
  build_folder "$pin" "$home/out" -DCMAKE_CXX_COMPILER=g++ --
}

# build_folder SOURCE FOLDER CMAKE-OPTION... -- TARGET...
build_folder() {
  local source=$1 folder=$2 options=()
  shift 2
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  [[ -f $folder/build.ninja ]] || cmake -S "$source" -B "$folder" -G Ninja --log-level=WARNING "${options[@]}"
  ninja -C "$folder" "$@"
}

# build FLAVOUR [TARGET...]
build() {
  build_skia
  build_folder "$root" "$root/build/$1" -DCMAKE_CXX_COMPILER=clang++ -DZENTOR_FLAVOUR="$1" -- "${@:2}"
}
