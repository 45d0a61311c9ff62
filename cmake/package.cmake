# The Debian package: `cpack -G DEB` in the build folder writes
# kinbox_<version>_<architecture>.deb, which `apt-get install ./kinbox_*.deb`
# installs with what it needs.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kinbox)
set(CPACK_PACKAGE_VERSION ${KINBOX_VERSION})
set(CPACK_PACKAGE_CONTACT "kinbox developers <kinbox@example.org>")
set(CPACK_PACKAGE_VENDOR "kinbox developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Japanese inheritance relationship charts (相続関係図)")
set(CPACK_PACKAGE_DESCRIPTION "Person boxes with vertical Japanese text sit on a grid and are \
joined by marriage and parent-child lines that follow the boxes when they move. Memos, undo, \
automatic backups of unsaved work, and output as SVG, as PDF and as PostScript split over A4 \
sheets (through Inkscape and poster). The package also holds kinbox-tool, which checks, dumps, \
rewrites and draws chart files from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/kinbox/")
# The libraries' packages follow from the binaries; the SVG plugins, which
# draw the window's icon, are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Each enables features (see README): PDF and split PostScript output, the
# default display fonts, the input-method switch, the standard dialogs in
# Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "inkscape, poster, fonts-ipafont-mincho, fonts-ipafont-gothic, xautomation, qt6-translations-l10n")

include(CPack)
