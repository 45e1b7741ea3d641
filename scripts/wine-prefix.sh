# wine-prefix.sh: the Wine prefix that the Windows programs run in on this machine, sourced
# by test-windows.sh and play-windows.sh from the repository's top folder.
#
#   wine_prefix BUILD_DIR      sets WINEPREFIX (BUILD_DIR/wineprefix) and Wine's settings
#   wine_prefix_boot LOG       makes the prefix if it is new, puts the fonts in it and
#                              turns the automatic debugger off
#   wine_chinese COMMAND...    runs COMMAND with the Chinese locale that Wine takes the
#                              menus' and boxes' code page and fonts from
#
# Chinese in the menus and boxes needs three things that a plain Debian machine lacks:
# a zh_CN.UTF-8 locale (built here with localedef into the build folder, so nothing of the
# machine's own changes), the marlett and tahoma fonts that Wine draws its menus, boxes
# and captions with, and a font with Chinese glyphs that GDI finds in the prefix's own
# Fonts folder. Wine falls back to the Chinese font it expects (SimSun) for characters
# that Tahoma lacks; that name is made to stand for the font at hand.

wine_prefix() {
  wine_build="$1"
  export WINEPREFIX="$PWD/$wine_build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wine_locales="$PWD/$wine_build/locale"
}

wine_prefix_boot() {
  local log="$1"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # The server runs in the prefix's folder, which must exist before wineboot fills it.
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$log" 2>&1
  fi
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font chinese
  # The Chinese font wherever fontconfig has it (Debian: fonts-wqy-microhei).
  chinese="$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')"
  if ! fc-match -f '%{family}' 'WenQuanYi Micro Hei' | grep -q '^WenQuanYi Micro Hei'; then
    echo "wine-prefix.sh: no WenQuanYi Micro Hei font (package fonts-wqy-microhei)" >&2
    return 1
  fi
  mkdir -p "$fonts"
  for font in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma.ttf \
    /usr/share/wine/fonts/tahomabd.ttf "$chinese"; do
    if [ ! -f "$fonts/$(basename "$font")" ]; then
      cp "$font" "$fonts/"
    fi
  done
  if [ ! -d "$wine_locales/zh_CN.UTF-8" ]; then
    mkdir -p "$wine_locales"
    # -c: the locale's source draws warnings that do not matter here.
    localedef -c -i zh_CN -f UTF-8 "$wine_locales/zh_CN.UTF-8" >/dev/null 2>&1 || true
    if [ ! -d "$wine_locales/zh_CN.UTF-8" ]; then
      echo "wine-prefix.sh: could not build the zh_CN.UTF-8 locale (package locales)" >&2
      return 1
    fi
  fi
  # No automatic debugger: Wine starts winedbg for a process that crashes, and under load
  # one of its own services crashed now and then; the debugger then waited for ever and
  # kept the prefix's server up, so every later case failed. With a debugger that cannot
  # start, Wine ends the crashed process at once. Auto 1 asks nobody first.
  local aedebug
  for aedebug in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    'HKLM\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug'; do
    wine reg add "$aedebug" /v Debugger /d 'no-debugger.exe' /f >/dev/null 2>&1
    wine reg add "$aedebug" /v Auto /d 1 /f >/dev/null 2>&1
  done
  local face
  for face in SimSun 宋体; do
    wine_chinese wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" \
      /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  # wineboot and reg return while the processes they started (the services, the device
  # manager, the desktop) are still coming up and the registry is not yet written back. A
  # program started in that moment can die before it runs, so the prefix is ready only
  # once all of them have ended and the server has saved the registry and stopped.
  if ! timeout 300 wineserver -w; then
    echo "wine-prefix.sh: the prefix's Wine processes did not end within 300 s after its set-up" >&2
    return 1
  fi
}

wine_chinese() {
  LOCPATH="$wine_locales" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$@"
}
