# The files a desktop and a package need besides the program: the desktop
# entry, the AppStream metainfo, the man page, the package's changelog and
# copyright (under doc/mintpage, the package's name); and the Debian package
# itself (cpack -G DEB in the build folder). Every version written here is
# project(VERSION).

set(MP_GENERATED_DOCS ${CMAKE_BINARY_DIR}/docs)
# The day shown by the man page, the metainfo's release and the changelog.
set(MINTPAGE_RELEASE_DATE "2027-01-03")
set(MINTPAGE_RELEASE_DATE_RFC2822 "Sun, 03 Jan 2027 00:00:00 +0000")
set(MINTPAGE_MAINTAINER "The Mintpage developers <maintainers@users.noreply.c-seed-7389d3e2.example>")

set(MP_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
configure_file(${MP_DESKTOP_DIR}/${MINTPAGE_APP_ID}.metainfo.xml.in ${MP_GENERATED_DOCS}/${MINTPAGE_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/man/mintpage.1.in ${MP_GENERATED_DOCS}/mintpage.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${MP_GENERATED_DOCS}/changelog @ONLY)

# Debian wants the man page and the changelog compressed, reproducibly (-n:
# no name or time in the header).
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(doc mintpage.1 changelog)
  add_custom_command(
    OUTPUT ${MP_GENERATED_DOCS}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${MP_GENERATED_DOCS}/${doc} > ${MP_GENERATED_DOCS}/${doc}.gz
    DEPENDS ${MP_GENERATED_DOCS}/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM
  )
endforeach()
add_custom_target(mp_docs ALL DEPENDS ${MP_GENERATED_DOCS}/mintpage.1.gz ${MP_GENERATED_DOCS}/changelog.gz)

include(GNUInstallDirs)
install(TARGETS mintpage RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MP_DESKTOP_DIR}/${MINTPAGE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MP_DESKTOP_DIR}/mintpage.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${MP_GENERATED_DOCS}/${MINTPAGE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MP_GENERATED_DOCS}/mintpage.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${MP_DEMO_NOTEBOOK} DESTINATION ${CMAKE_INSTALL_DATADIR}/mintpage)
install(FILES ${MP_GENERATED_DOCS}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mintpage)

# cpack -G DEB: a package for /usr. The libraries the program links come
# from dpkg-shlibdeps; the plugins and data it loads at run time are named
# here: Qt's SQLite driver, the SVG icon engine, the CJK font.
set(CPACK_PACKAGE_NAME mintpage)
set(CPACK_PACKAGE_VENDOR "The Mintpage developers")
set(CPACK_PACKAGE_CONTACT "${MINTPAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "notebook for code snippets and notes")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Mintpage keeps code snippets and notes in a tree of titled nodes, one
SQLite file per notebook. Every node's body is shown in a syntax-highlighting
code editor; titles and bodies are searched as you type, folders of files are
imported as branches and branches exported as files.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MINTPAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev the linked libraries are named by hand.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "${CPACK_DEBIAN_PACKAGE_DEPENDS}, libqt6core6, libqt6gui6, libqt6widgets6, libqt6sql6, libqscintilla2-qt6-15")
endif()
include(CPack)
