# Shared by the reliability scripts; source it.

# demo_script: a frames stand-in script that takes the demo through all twelve
# stages to its normal end: nine presses of start after the 250 title frames
# (pad test, seven galleries, closing scroll).
demo_script() {
  local i
  for i in 300 310 320 330 340 350 360 370 380; do echo "$i press return"; done
}

# garbage <n>: n reproducible bytes from a linear congruential generator.
garbage() {
  LC_ALL=C awk -v n="$1" 'BEGIN { x = 12345; for (i = 0; i < n; i++) {
    x = (x * 1103515245 + 12345) % 2147483648; printf "%c", int(x / 65536) % 256 } }'
}

# spoil <file> <variant>: replaces a copy of a data file by a spoilt form:
# absent, empty, truncated (its first third), garbage (its first 16 bytes, so
# the decoders take it for their format, then 8 KiB of garbage), directory (a
# directory of that name) or unreadable (mode 000).
spoil() {
  local f=$1 size
  size=$(stat -c %s "$f")
  case $2 in
    absent) rm "$f" ;;
    empty) : >"$f" ;;
    truncated) head -c $((size / 3)) "$f" >"$f.part" && mv "$f.part" "$f" ;;
    garbage) { head -c 16 "$f"; garbage 8192; } >"$f.part" && mv "$f.part" "$f" ;;
    directory) rm "$f" && mkdir "$f" ;;
    unreadable) chmod 000 "$f" ;;
    *) echo "unknown variant $2" >&2; return 2 ;;
  esac
}
