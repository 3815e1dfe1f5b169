#!/usr/bin/env bash
# Makes a new game folder from the template game: scripts/new_game.sh <Component> "<Name>" <category>
#   Component  the library's name, which the host creates as "<Component>.GameArea" and
#              whose data folder in the installation is "<Component>/" (letters and digits,
#              a capital first: Lurren)
#   Name       the game's name in the catalogue and on its pages ("Mental Arithmetic")
#   category   a category of data/app/Categories (numbers, words, memory, visual)
# The copy is games/<component in lower case>; it builds, installs, registers and passes
# its tests as it stands. See docs/ADDING-A-GAME.md for what to change next.
set -euo pipefail

if [ $# -ne 3 ]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
component=$1
name=$2
category=$3
root=$(cd "$(dirname "$0")/.." && pwd)

if ! [[ $component =~ ^[A-Z][A-Za-z0-9]*$ ]]; then
  echo "new_game.sh: the component name is letters and digits with a capital first: $component" >&2
  exit 2
fi
if [[ -z $name || $name == *[$'\r\n=[]']* ]]; then
  echo "new_game.sh: the name must be one line without '=', '[' or ']'" >&2
  exit 2
fi
if ! [ -f "$root/data/app/Categories/$category.ini" ]; then
  echo "new_game.sh: no category '$category' in data/app/Categories" >&2
  exit 2
fi
lower=$(printf '%s' "$component" | tr '[:upper:]' '[:lower:]')
upper=$(printf '%s' "$component" | tr '[:lower:]' '[:upper:]')
dest=$root/games/$lower
if [ -e "$dest" ]; then
  echo "new_game.sh: $dest already exists" >&2
  exit 1
fi
if grep -rqs "component=$component\s*$" "$root"/games/*/data/GameSettings.ini; then
  echo "new_game.sh: another game already has the component name $component" >&2
  exit 1
fi

cp -r "$root/games/_template" "$dest"
mv "$dest/StarterServer.cpp" "$dest/${component}Server.cpp"

# The template's names become the game's: Starter, starter, STARTER.
find "$dest" -type f \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' -o -name '*.ini' \) -print0 |
  xargs -0 sed -i -e "s/Starter/$component/g" -e "s/starter/$lower/g" -e "s/STARTER/$upper/g"

# The game ships: no TEST_ONLY, and its end-to-end test finds it in the installation.
cmake_file=$dest/CMakeLists.txt
{
  printf '# %s: %s. The model and the widget go into a static library, so the\n' "$component" "$name"
  printf '# tests link the same code the plug-in runs.\n'
  tail -n +4 "$cmake_file" | sed -e '/^# TEST_ONLY keeps/,/^# test plays it in a copy/d' -e 's/ TEST_ONLY)$/)/'
} > "$cmake_file.new"
mv "$cmake_file.new" "$cmake_file"
sed -i '/^#ifdef KELVARA_GAME_LIBRARY/,/^#endif/d' "$dest/tests/EndToEndTest.cpp"

# The catalogue entry: its name (in every language section) and its category.
escaped=$(printf '%s' "$name" | sed -e 's/[\/&]/\\&/g')
sed -i -e "s/^name=.*/name=$escaped/" -e "s/^Name=.*/Name=$escaped/" \
  -e "s/^category=.*/category=$category/" "$dest/data/GameSettings.ini"

echo "Made $dest: re-run cmake, then build ${lower}_tests, $component and ${lower}_e2e_tests."
