# The Debian package (scripts/package): what the install rules put under a
# prefix, here /usr. The libraries the programs link come from their files
# (dpkg-shlibdeps); Depends adds what Qt and the programs load by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR TorVex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "commercial management suite for Spanish small businesses")
set(CPACK_PACKAGE_DESCRIPTION
  "Sales and purchase documents, stock per warehouse, customers, suppliers,
receivables and payables, ledger posting, tax forms and a point-of-sale
terminal, with a Spanish user interface. TORVEX, the management desk, and
QuintavoTerm, the till, are started from the desktop's menu; the other
programs of the suite are started from TORVEX. Each user's companies live
in ~/.local/share/TorVex, which removing the package leaves alone.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TorVex <paquetes@torvex.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system's plugin (only recommended by Qt's GUI library), the
# MySQL driver of the online shop's link, and the fonts the windows name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-mysql, fonts-dejavu-core")
include(CPack)
