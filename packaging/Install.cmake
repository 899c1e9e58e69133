# What `cmake --install` puts under a prefix, and the Debian package made of it (scripts/package):
# the program, its content, the desktop entry, the icons, the manual page, the AppStream metainfo,
# the copyright file and the changelog.
include(GNUInstallDirs)
set(PUPPY_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/puppy-care)

# The changelog's top entry dates the release: the manual page, the metainfo and the package say the
# same date whenever they are built.
file(STRINGS packaging/changelog PUPPY_CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- [^>]*>  " "" PUPPY_RELEASE_STAMP "${PUPPY_CHANGELOG_TRAILER}")
execute_process(COMMAND date -u -d "${PUPPY_RELEASE_STAMP}" +%s OUTPUT_VARIABLE PUPPY_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "@${PUPPY_RELEASE_EPOCH}" +%Y-%m-%d OUTPUT_VARIABLE PUPPY_RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The program goes to games/ under the system prefixes (/usr, /usr/local), as the FHS has it, and
# to bin/ under any other prefix; the choice is made at install time, when --prefix is known. The
# desktop entry names the program by that path, so it is written then too.
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?$\")
    set(bindir games)
  else()
    set(bindir ${CMAKE_INSTALL_BINDIR})
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\" TYPE EXECUTABLE FILES \"$<TARGET_FILE:puppy-care>\")
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${bindir}/puppy-care\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(CMAKE_INSTALL_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/puppy-care.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/puppy-care.desktop.in\" \"\${entry}\" @ONLY)")
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/puppy-care/content PATTERN "*.md" EXCLUDE)
# The build's record of its check of that content (install keeps the files' modification times).
install(FILES ${CMAKE_BINARY_DIR}/puppy-care-scenes-checked DESTINATION ${CMAKE_INSTALL_DATADIR}/puppy-care RENAME scenes-checked)

# The game's icon: the SVG, and PNGs rasterised from it at build time.
install(FILES content/art/common/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME puppy-care.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(ICON_PNGS)
  foreach(size 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/puppy-care-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/content/art/common/icon.svg -o ${png}
      DEPENDS ${CMAKE_SOURCE_DIR}/content/art/common/icon.svg VERBATIM)
    list(APPEND ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME puppy-care.png)
  endforeach()
  add_custom_target(puppy_icons ALL DEPENDS ${ICON_PNGS})
else()
  message(STATUS "rsvg-convert not found: only the SVG icon is installed (scripts/install-deps installs librsvg2-bin)")
endif()

# The manual page (section 6, games) is the program's own --help and --version with the sections
# of packaging/puppy-care.h2m; compressed without a time stamp, as Debian wants it.
find_program(HELP2MAN help2man REQUIRED)
set(PUPPY_MANUAL ${CMAKE_BINARY_DIR}/puppy-care.6)
add_custom_command(OUTPUT ${PUPPY_MANUAL}.gz
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PUPPY_RELEASE_EPOCH} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${HELP2MAN} --section=6 --no-info --manual=Games --include=${CMAKE_SOURCE_DIR}/packaging/puppy-care.h2m
          --output=${PUPPY_MANUAL} $<TARGET_FILE:puppy-care>
  COMMAND gzip -9nf -k ${PUPPY_MANUAL}
  DEPENDS puppy-care ${CMAKE_SOURCE_DIR}/packaging/puppy-care.h2m VERBATIM)
add_custom_target(puppy_manual ALL DEPENDS ${PUPPY_MANUAL}.gz)
install(FILES ${PUPPY_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The AppStream metainfo, the machine-readable copyright file (the licence texts from LICENSE and
# LICENSES/) and the changelog.
configure_file(packaging/com.puppycare.game.metainfo.xml.in ${CMAKE_BINARY_DIR}/com.puppycare.game.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/com.puppycare.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
file(READ LICENSES/CC-BY-4.0.txt PUPPY_CC_BY_4_0)
string(STRIP "${PUPPY_CC_BY_4_0}" PUPPY_CC_BY_4_0)
string(REPLACE "\n" "\n " PUPPY_CC_BY_4_0 " ${PUPPY_CC_BY_4_0}")
string(REGEX REPLACE "\n \n" "\n .\n" PUPPY_CC_BY_4_0 "${PUPPY_CC_BY_4_0}")
string(REGEX REPLACE "\n \n" "\n .\n" PUPPY_CC_BY_4_0 "${PUPPY_CC_BY_4_0}")
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${PUPPY_DOC_DIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(puppy_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${PUPPY_DOC_DIR})

# The Debian package: everything above under /usr, library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME puppy-care)
set(CPACK_PACKAGE_VENDOR "The Puppy Care authors")
set(CPACK_PACKAGE_CONTACT "Puppy Care developers <developers@puppy-care.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game for young children: care for a puppy and its dog house")
set(CPACK_PACKAGE_DESCRIPTION "Puppy Care is a touch game for young children: they bathe, dry, trim,
feed and dress a puppy, clean, repair and decorate its dog house, and
play four mini games (popping balloons, sorting dogs, matching pairs and
a jumping ball). Finishing an activity unlocks the next one. Everything
is told with pictures and voices, played with a mouse or a touch screen.

A parents' corner, opened by holding a button for three seconds,
switches the music, the sounds, a home button and a gate before links
that leave the game. The game shows advertising from simulated ad
networks and tiles that advertise other games.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
