# source-date-epoch.sh: sourced by the build scripts. Every date a build stamps is
# SOURCE_DATE_EPOCH; unless the caller sets it, it is the date of the latest entry of
# debian/changelog, as in the Debian package's build, so the same tree gives the same
# bytes whenever it is built.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(date -d "$(sed -n 's/^ -- .*>  //p' debian/changelog | head -n 1)" +%s)"
  export SOURCE_DATE_EPOCH
fi
