#!/usr/bin/env bash
# Packs a Windows build: the program's folder (velmoc.exe, the DLLs it loads and nothing else,
# the Qt plugins, the English translation, the sound cues, both help documents, the IPA fonts),
# zipped, and the installer made from it with NSIS.
#   bash scripts/windows/pack.sh BUILD-FOLDER SDK-FOLDER
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
build="$1"
sdk="$2"
triple=x86_64-w64-mingw32
version=$(sed -n 's/^project(Velmoc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="velmoc-$version-win64"
stage="$PWD/$build/stage/velmoc"
rm -rf "$build/stage" && mkdir -p "$stage"

# Where the DLLs a program imports come from: the SDK, then the compiler's runtime.
dll_dirs=("$sdk/bin" /usr/lib/gcc/$triple/12-posix "/usr/$triple/lib")
find_dll() {
  local d
  for d in "${dll_dirs[@]}"; do
    [ -f "$d/$1" ] && { echo "$d/$1"; return 0; }
  done
  return 1
}
# Copies FILE into FOLDER and, into the program's folder, every DLL it imports that is not the
# system's, and theirs in turn.
copy_with_imports() {
  local file="$1" folder="$2" dll path
  cp "$file" "$folder/"
  while read -r dll; do
    [ -f "$stage/$dll" ] && continue
    path=$(find_dll "$dll") || continue  # a DLL of Windows itself
    copy_with_imports "$path" "$stage"
  done < <($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
}

copy_with_imports "$build/src/app/velmoc.exe" "$stage"
# Loaded at run time, not imported: SDL2 and SDL2_mixer; the platform plugins (windows for the
# window, offscreen for --export) and the styles.
copy_with_imports "$sdk/bin/SDL2.dll" "$stage"
copy_with_imports "$sdk/bin/SDL2_mixer.dll" "$stage"
mkdir -p "$stage/platforms" "$stage/styles"
for plugin in qwindows qoffscreen; do
  copy_with_imports "$sdk/plugins/platforms/$plugin.dll" "$stage/platforms"
done
for style in "$sdk"/plugins/styles/*.dll; do
  [ -f "$style" ] && copy_with_imports "$style" "$stage/styles"
done

cp "$build"/translations/*.qm "$stage/"
cp "$build"/sounds/*.wav "$stage/"
cp assets/velmoc.hlp assets/velmoc_en.hlp "$stage/"
mkdir -p "$stage/fonts"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
  "$stage/fonts/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$stage/fonts/IPA_Font_License.txt"
cp packaging/copyright "$stage/copyright.txt"

# The icon in the sizes Windows shows, from the one drawing.
icons="$PWD/$build/stage/icons"
mkdir -p "$icons"
for size in 16 24 32 48 64 256; do
  rsvg-convert -w $size -h $size -o "$icons/velmoc-$size.png" assets/velmoc.svg
done
icotool -c -o "$stage/velmoc.ico" "$icons"/velmoc-*.png

find "$stage" -name '*.exe' -o -name '*.dll' | xargs $triple-strip --strip-unneeded

rm -f "$build/$name.zip"
(cd "$build/stage" && zip -qr -9 "../$name.zip" velmoc)
echo "== $build/$name.zip: $(du -k "$build/$name.zip" | cut -f1) KiB"

# The installer removes exactly what it installed: the list of files is written here.
nsis_files="$PWD/$build/stage/files.nsh"
nsis_remove="$PWD/$build/stage/remove.nsh"
: >"$nsis_files"
: >"$nsis_remove"
while read -r dir; do
  rel="${dir#"$stage"}"
  rel="${rel#/}"
  win="${rel//\//\\}"
  echo "SetOutPath \"\$INSTDIR${win:+\\$win}\"" >>"$nsis_files"
  for f in "$dir"/*; do
    [ -f "$f" ] || continue
    echo "File \"${f}\"" >>"$nsis_files"
    echo "Delete \"\$INSTDIR${win:+\\$win}\\$(basename "$f")\"" >>"$nsis_remove"
  done
done < <(find "$stage" -type d | sort)
while read -r dir; do
  rel="${dir#"$stage"}"
  rel="${rel#/}"
  [ -n "$rel" ] && echo "RMDir \"\$INSTDIR\\${rel//\//\\}\"" >>"$nsis_remove"
done < <(find "$stage" -mindepth 1 -type d | sort -r)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$nsis_files" -DREMOVE="$nsis_remove" \
  -DOUTFILE="$PWD/$build/$name-setup.exe" scripts/windows/installer.nsi
echo "== $build/$name-setup.exe: $(du -k "$build/$name-setup.exe" | cut -f1) KiB"
