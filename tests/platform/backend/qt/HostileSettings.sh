#!/bin/sh
# HostileSettings.sh PROGRAM WORKDIR: the program starts whatever its settings file
# holds or whatever stands in its place: it says so in one line on standard error, is
# still running then, and leaves a link, FIFO or folder in the file's place as it was.
# Each case runs on Qt's off-screen platform with a configuration folder of its own.
set -u
program=$1
work=$2
failed=0

# A value nested as deep as a reader of serialised objects would recurse.
deep_variant() {
  printf '[Recent%%20File%%20List]\nFile1=@Variant('
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "\\x0\\x0\\x0\\x9\\x0\\x0\\x0\\x1"; }'
  printf '\\x0\\x0\\x0\\xa\\xff\\xff\\xff\\xff)\n'
}

many_entries() {
  printf '[Recent%%20File%%20List]\n'
  awk 'BEGIN { for (i = 0; i < 200000; i++) printf "File%d=/a.cvn\n", i; }'
}

check() {
  name=$1
  make=$2
  home="$work/$name"
  folder="$home/Local AppWizard-Generated Applications"
  rm -rf "$home"
  mkdir -p "$folder"
  (cd "$folder" && eval "$make")
  before=$(cd "$folder" && ls -l --time-style=+ | sort)
  XDG_CONFIG_HOME="$home" QT_QPA_PLATFORM=offscreen "$program" 2>"$home/err" &
  pid=$!
  # Waits for the warning (at most a minute), then checks that the program still runs.
  tries=0
  while ! grep -q '^corvane: settings file ' "$home/err" && kill -0 "$pid" 2>/dev/null && [ $tries -lt 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then alive=yes; else alive=no; fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  lines=$(grep -c '^corvane: settings file ' "$home/err")
  after=$(cd "$folder" && ls -l --time-style=+ | sort)
  if [ "$alive" != yes ] || [ "$lines" != 1 ] || [ "$before" != "$after" ]; then
    echo "FAILED $name: running after the warning: $alive; warnings: $lines" >&2
    cat "$home/err" >&2
    [ "$before" = "$after" ] || echo "the folder changed:
$before
--
$after" >&2
    failed=1
  else
    echo "ok $name"
  fi
}

check deep_variant "deep_variant 50000 >Corvane.conf"
check deep_variant_within_the_size "deep_variant 20000 >Corvane.conf"
check many_entries "many_entries >Corvane.conf"
check fifo "mkfifo Corvane.conf"
check link "echo '[Recent%20File%20List]' >target; ln -s target Corvane.conf"
check folder "mkdir Corvane.conf"
exit $failed
