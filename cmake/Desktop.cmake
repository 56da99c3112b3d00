# ---- Desktop integration: cmake --install -----------------------------------------------------
# The game, its assets, a desktop entry, the icon in the usual sizes and the AppStream metadata,
# where desktop menus and software centres look for them. The PNG icons are rendered from
# desktop/horsestable.svg at install time, so no build runs the renderer. The desktop entry and
# the metadata template are written by tools/make-desktop-files.py in the game's languages;
# the suite checks both with the desktop's own validators.

add_executable(make_icons tools/icons/main.cpp)
target_link_libraries(make_icons PRIVATE hs_platform)
set(hs_icon_sizes 16 24 32 48 64 128 256 512)

# Software centres fetch screenshots from the web only: a release names where the pictures of
# docs/screenshots/ are published (an https address ending in a slash), and only then are they
# listed. A local build lists none rather than addresses no centre accepts.
set(hs_screenshot_help
    "Web address the screenshots named in the AppStream metadata are published under")
set(HS_SCREENSHOT_BASE "" CACHE STRING "${hs_screenshot_help}")
# Build folders of earlier builds keep the file:// address they chose by themselves.
if(HS_SCREENSHOT_BASE MATCHES "^file://")
    set(HS_SCREENSHOT_BASE "" CACHE STRING "${hs_screenshot_help}" FORCE)
endif()
set(hs_screenshot_base "${HS_SCREENSHOT_BASE}")
if(hs_screenshot_base AND NOT hs_screenshot_base MATCHES "^https?://.+/$")
    message(WARNING "HS_SCREENSHOT_BASE is not a web address ending in a slash; "
        "the metadata lists no screenshots")
    set(hs_screenshot_base "")
endif()

# Writes the metainfo for a screenshot address into `out` (none: no screenshots).
function(hs_metainfo out base)
    file(READ ${PROJECT_SOURCE_DIR}/desktop/${HS_APP_ID}.metainfo.xml.in text)
    if(NOT base)
        string(CONCAT block "  <!-- screenshots:[^\n]*\n  <screenshots>.*</screenshots>\n"
            "  <!-- end of screenshots -->\n")
        string(REGEX REPLACE "${block}" "" text "${text}")
    endif()
    set(HS_SCREENSHOT_BASE ${base})
    string(CONFIGURE "${text}" text @ONLY)
    file(WRITE ${out} "${text}")
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/desktop/${HS_APP_ID}.metainfo.xml.in)
hs_metainfo(${CMAKE_BINARY_DIR}/${HS_APP_ID}.metainfo.xml "${hs_screenshot_base}")

# Debian keeps games in /usr/games; the assets are found from there as from bin/, one folder
# beside share/.
option(HS_DEBIAN_LAYOUT "Install the program into games/ as Debian's packages of games do" OFF)
set(hs_program_dir ${CMAKE_INSTALL_BINDIR})
if(HS_DEBIAN_LAYOUT)
    set(hs_program_dir games)
endif()
install(TARGETS horsestable RUNTIME DESTINATION ${hs_program_dir})
install(DIRECTORY assets/ DESTINATION ${HS_DATA_DIR}/assets)
install(FILES desktop/${HS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${HS_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/horsestable.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${HS_APP_ID}.svg)
install(CODE "execute_process(COMMAND $<TARGET_FILE:make_icons>
    ${PROJECT_SOURCE_DIR}/desktop/horsestable.svg ${CMAKE_BINARY_DIR}/icons ${HS_APP_ID}
    ${hs_icon_sizes} COMMAND_ERROR_IS_FATAL ANY)")
foreach(size ${hs_icon_sizes})
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/${HS_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The validators of the desktop (desktop-file-utils, appstream), with their default settings:
# the entry as installed and the metadata of this build. The metadata of a release that names
# screenshots is checked for its form alone (--no-net): its pictures are not published here.
hs_metainfo(${CMAKE_BINARY_DIR}/release-check/${HS_APP_ID}.metainfo.xml
    "https://screenshots.invalid/starmane/")
add_test(NAME Desktop.EntryValidates
    COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/desktop/${HS_APP_ID}.desktop)
add_test(NAME Desktop.MetainfoValidates
    COMMAND appstreamcli validate ${CMAKE_BINARY_DIR}/${HS_APP_ID}.metainfo.xml)
add_test(NAME Desktop.MetainfoOfAReleaseWithScreenshotsValidates
    COMMAND appstreamcli validate --no-net
        ${CMAKE_BINARY_DIR}/release-check/${HS_APP_ID}.metainfo.xml)
# ---- end of desktop integration ---------------------------------------------------------------
