# What the scripts that picture the game at its moments share (scripts/screenshots.sh,
# scripts/newcomer_sheet.sh): the binary, the three screens, a scratch folder, how many windowed
# runs go at once, whether a web build is there for the browser's row, and the contact sheet.
# Sourced from the repository's root once `out` (the pictures' folder) is set.
bin=${BIN:-build/rockface}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# A portrait phone, a tall 19.5:9 phone and a landscape window.
sizes=(720x1280 720x1560 1280x720)
jobs=${JOBS:-4}
web_build=${WEB_BUILD:-build-web}
web=${WEB:-1}
[ -f "$web_build/rockface.js" ] || web=0
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# contact_sheet SHEET "ROWS" PORTRAIT LANDSCAPE POINTSIZE SPACING QUALITY NAME...
# A row for each screen in ROWS (sizes, space-separated) of the pictures $out/NAME_SIZE.png,
# labelled by name, each PORTRAIT or LANDSCAPE (montage geometries) by the screen's shape; a
# moment the run did not reach keeps its place in the row, marked. The rows go one under the
# other, SPACING pixels apart, into the JPEG SHEET at QUALITY.
contact_sheet() {
  local sheet=$1 rows=($2) portrait=$3 landscape=$4 pointsize=$5 spacing=$6 quality=$7
  shift 7
  local names=("$@") size n f geometry files row_files=()
  for size in "${rows[@]}"; do
    files=()
    for n in "${names[@]}"; do
      f="$out/${n}_$size.png"
      if [ ! -f "$f" ]; then
        f="$work/${n}_$size.png"
        convert -size 720x1560 xc:gray30 -fill white -pointsize 60 -gravity center \
          -font "$font" -annotate 0 'not taken' "$f"
      fi
      files+=("$f")
    done
    if [ "$size" = 1280x720 ]; then geometry=$landscape; else geometry=$portrait; fi
    montage -label '%t' "${files[@]}" -tile "${#names[@]}x1" -geometry "$geometry" \
      -pointsize "$pointsize" -font "$font" "$work/row_$size.png"
    row_files+=("$work/row_$size.png")
  done
  montage "${row_files[@]}" -tile "1x${#rows[@]}" -geometry "+0+$spacing" -quality "$quality" \
    "$sheet"
}
