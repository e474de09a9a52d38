# The Debian package: `cpack -G DEB` in the build folder. Library dependencies are computed from
# the programs; the fonts the layout is measured with and the run-time plugins are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ratewright)
set(CPACK_PACKAGE_VENDOR "Quindle Software")
set(CPACK_PACKAGE_CONTACT "Quindle Software <quindle@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Canadian mortgage payment chart")
set(CPACK_PACKAGE_DESCRIPTION "Shows the monthly payments of a Canadian mortgage as a chart of \
loan amounts against interest rates, with a print preview. Includes the command-line tool \
ratewright-chart.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts, the maker's name in the pictures among them, are set in Arial, for which Liberation
# Sans stands in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Links open through xdg-open; without it they do nothing. Qt's Wayland platform lets the
# program run natively in a Wayland session; without it, it runs there through Xwayland. Qt's own
# buttons and dialogs speak French from Qt's translations (the program's own French texts are
# built into it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, qt6-translations-l10n")
include(CPack)
