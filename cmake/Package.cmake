# ---- The Debian package: cpack -G DEB ---------------------------------------------------------
# `cpack -G DEB` in a build folder makes horsestable_<version>_<arch>.deb of what
# `cmake --install` installs, under /usr, with the documents Debian asks of every package (the
# copyright file, the changelog, a manual page). Its library dependencies are read off the
# program by dpkg-shlibdeps; the fonts it draws its 27 languages with are named, since no
# library call shows them. tools/check-package.sh builds it, runs lintian and plays the
# installed game.

set(hs_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/horsestable)
# Debian keeps changelogs and manual pages compressed, without a time stamp inside.
foreach(doc changelog horsestable.6)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/${doc}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
        COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/desktop/debian/${doc}
            > ${CMAKE_BINARY_DIR}/debian/${doc}.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/desktop/debian/${doc} VERBATIM)
endforeach()
add_custom_target(debian_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz
    ${CMAKE_BINARY_DIR}/debian/horsestable.6.gz)
install(FILES desktop/debian/copyright DESTINATION ${hs_doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${hs_doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/debian/horsestable.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horsestable)
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_CONTACT "Quillmoor <support@quillmoor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's game of looking after a stable of horses")
# Lines of at most 80 characters, as Debian shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Starmane is a free game for children. Two to four horses stand in the stable,"
    "each asking for food, water or a wash; the player brings each the right thing"
    "before its time runs out. Four care levels are followed by a dress-up level and"
    "a keepsake picture of the dressed horse."
    ""
    "The game speaks 27 languages and shows advertisements; a grown-up decides about"
    "personalised ads at the first start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
# The save dialog asks the desktop's portal, else one of these programs; without any the
# keepsake goes straight into the pictures folder.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-desktop-portal, zenity | kdialog")
include(CPack)
# ---- end of the Debian package ----------------------------------------------------------------
