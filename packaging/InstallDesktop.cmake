# Install-time step: writes the desktop entry for the prefix being installed to, and puts every
# icon size the picture baker drew into the hicolor theme under the desktop id.
# Set by packaging/CMakeLists.txt: BINGO_APP_ID, BINGO_BAKED, BINGO_DESKTOP_TEMPLATE, BINGO_STAGING,
# BINGO_BINDIR, BINGO_DATADIR.

cmake_path(ABSOLUTE_PATH BINGO_BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE bindir)
cmake_path(APPEND bindir bingo OUTPUT_VARIABLE program)

# Exec takes a quoted argument where the path has anything but plain characters; TryExec takes it as is.
set(BINGO_DESKTOP_TRYEXEC "${program}")
if(program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(BINGO_DESKTOP_EXEC "${program}")
else()
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${program}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(BINGO_DESKTOP_EXEC "\"${quoted}\"")
endif()

# One staging folder per destination, so two installs from one build tree never share a file.
string(MD5 destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(entry "${BINGO_STAGING}/${destination}/${BINGO_APP_ID}.desktop")
configure_file("${BINGO_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${BINGO_DATADIR}/applications")

file(GLOB icons "${BINGO_BAKED}/appicon/*.png")
if(NOT icons)
  message(FATAL_ERROR "no icons in ${BINGO_BAKED}/appicon: build the game before installing it")
endif()
foreach(icon IN LISTS icons)
  get_filename_component(size "${icon}" NAME_WE)
  file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${BINGO_DATADIR}/icons/hicolor/${size}x${size}/apps"
       RENAME "${BINGO_APP_ID}.png")
endforeach()
