# install.cmake: what `cmake --install` puts where, and the Debian package CPack makes of it
# (scripts/package builds that).
include(GNUInstallDirs)

set(BRIMLOW_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brimlow-golf)
set(BRIMLOW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brimlow-golf)
set(BRIMLOW_APP_ID org.brimlow.BrimlowGolf)
set(BRIMLOW_MAINTAINER "Brimlow Golf developers <developers@brimlow.org>"
    CACHE STRING "The package's maintainer, as the changelog and the package's control file name them")

# Debian keeps games in /usr/games, and scripts/package says so here; the tools stay in bin/.
set(BRIMLOW_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR}
    CACHE STRING "Where the game is installed, under the prefix unless absolute")
if(IS_ABSOLUTE ${BRIMLOW_INSTALL_GAMEDIR})
    set(game_dir ${BRIMLOW_INSTALL_GAMEDIR})
else()
    set(game_dir ${CMAKE_INSTALL_PREFIX}/${BRIMLOW_INSTALL_GAMEDIR})
endif()
# The game looks for its data from the folder it runs from, so a moved install still finds it.
file(RELATIVE_PATH data_from_game ${game_dir} ${CMAKE_INSTALL_FULL_DATADIR}/brimlow-golf)
target_compile_definitions(brimlow-golf PRIVATE BRIMLOW_DATA_FROM_GAME="${data_from_game}")

# The player's game and the designer's two tools. The generators stay out: they write the
# bundled hole from constants in their source, which an installed copy cannot change.
install(TARGETS brimlow-golf RUNTIME DESTINATION ${BRIMLOW_INSTALL_GAMEDIR})
install(TARGETS brimlow-shot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET brimlow-course)
    install(TARGETS brimlow-course RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES data/config.txt data/level.txt data/par.txt data/ball.bmp data/club.bmp
              data/grass.bmp data/sky.bmp
        DESTINATION ${BRIMLOW_DATA_DIR}/bundled-hole)
# The nine-hole course as the game plays it (brimlow-golf /usr/share/brimlow-golf/courses/nine),
# without its sources and generators; the game with no folder still plays the bundled hole.
install(DIRECTORY ${BRIMLOW_NINE}/ DESTINATION ${BRIMLOW_DATA_DIR}/courses/nine
        FILES_MATCHING PATTERN course.txt PATTERN *.bmp PATTERN config.txt PATTERN level.txt
                       PATTERN par.txt PATTERN source EXCLUDE)

# The README with the pictures and examples it links to, kept where its links find them.
install(FILES README.md DESTINATION ${BRIMLOW_DOC_DIR})
install(FILES docs/brimlow-shot.md docs/bundled-hole.svg docs/assist-mode.png docs/round-card.png
        DESTINATION ${BRIMLOW_DOC_DIR}/docs)
install(DIRECTORY docs/courses DESTINATION ${BRIMLOW_DOC_DIR}/docs
        FILES_MATCHING PATTERN *.md PATTERN *.svg PATTERN *.png)
install(DIRECTORY docs/examples DESTINATION ${BRIMLOW_DOC_DIR}/docs)
install(FILES packaging/copyright DESTINATION ${BRIMLOW_DOC_DIR})

install(FILES packaging/${BRIMLOW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${BRIMLOW_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BRIMLOW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BRIMLOW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/icons/brimlow-golf.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
    install(FILES packaging/icons/brimlow-golf-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME brimlow-golf.png)
endforeach()

# Manual pages and the changelog are shipped compressed, without a time stamp, as Debian's are.
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(compressed)
foreach(source docs/man/brimlow-golf.6 docs/man/brimlow-shot.1 docs/man/brimlow-course.1
        ${CMAKE_BINARY_DIR}/packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${output}
                       COMMAND gzip -9 -n -c ${source} > ${output}
                       DEPENDS ${source} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    list(APPEND compressed ${output})
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/brimlow-golf.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/brimlow-shot.1.gz
              ${CMAKE_BINARY_DIR}/packaging/brimlow-course.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${BRIMLOW_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimlow-golf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BRIMLOW_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 3D golf game for one player, with course tools")
# CPack makes the summary the first line of the description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orbit the camera around the ball, turn the club and pull it back with mouse
drags, and let go to swing: the ball flies, bounces and rolls over a course of
triangles, and comes to rest or drops into the cup. It ships a par-3 hole and
an assist mode with the score, a power meter and an aim line.
.
For course designers it includes brimlow-shot, which checks a hole, plays
strokes without a window, maps where strokes land and searches for par, and
brimlow-course, which turns a 3D modeller's OBJ file into a hole and back.")
include(CPack)
