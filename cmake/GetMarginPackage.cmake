# What the program installs, and the packages made of it with CPack: a .deb and a tarball on
# Linux, a .zip on Windows. The version, the description, the contact and the release time are CMakeLists.txt's;
# the release time is also the time written into the packages, so two package runs of one commit
# give identical files.

include(GNUInstallDirs)

# The release date, in the forms the documents write it: CMake's own dates of the release time
# (CMakeLists.txt), read as SOURCE_DATE_EPOCH, which string(TIMESTAMP) gives in place of now.
set(sourceDateEpoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${GETMARGIN_RELEASE_EPOCH})
string(TIMESTAMP GETMARGIN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP GETMARGIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${sourceDateEpoch}")

set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(man/getMargin.1.in ${generated}/getMargin.1 @ONLY)

# What is installed and packaged is the program stripped of its symbols: on Linux also of the
# compilers' notes in .comment, as Debian's own packaging tools strip it; on Windows with no time
# in its PE header, as the link wrote none (strip writes the time of day unless told a time).
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(strip ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_STRIP})
else()
  set(strip ${CMAKE_STRIP} --remove-section=.comment)
endif()
set(stripped ${generated}/getMargin${CMAKE_EXECUTABLE_SUFFIX})
add_custom_command(OUTPUT ${stripped} COMMAND ${strip} -o ${stripped} $<TARGET_FILE:getMargin>
  DEPENDS getMargin COMMENT "Stripping the program for installing")
add_custom_target(getMarginStripped ALL DEPENDS ${stripped})

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # The .zip: the program, its license, how to run it and the manual page as text, side by side,
  # the texts with Windows's line ends.
  configure_file(packaging/README-windows.txt ${generated}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${generated}/LICENSE @ONLY NEWLINE_STYLE CRLF)
  install(PROGRAMS ${stripped} DESTINATION .)
  install(FILES ${generated}/LICENSE ${generated}/README.txt DESTINATION .)
  find_program(GETMARGIN_GROFF groff DOC "groff, which renders the manual page as text for the .zip")
  if(GETMARGIN_GROFF)
    set(manText ${generated}/getMargin-manual.txt)
    add_custom_command(OUTPUT ${manText}
      COMMAND ${CMAKE_COMMAND} -DGROFF=${GETMARGIN_GROFF} -DPAGE=${generated}/getMargin.1
        -DTEXT=${manText} -P ${PROJECT_SOURCE_DIR}/cmake/GetMarginManText.cmake
      DEPENDS ${generated}/getMargin.1 cmake/GetMarginManText.cmake
      COMMENT "Rendering the manual page as text")
    add_custom_target(getMarginManText ALL DEPENDS ${manText})
    install(FILES ${manText} DESTINATION .)
  else()
    message(WARNING "groff is missing (Debian's groff-base, which scripts/install-deps windows "
      "installs): the .zip will hold no manual page")
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME getMargin-${PROJECT_VERSION}-windows-x86_64)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Debian wants the manual page and the changelog compressed, without the time of compression.
  configure_file(packaging/changelog.in ${generated}/changelog @ONLY)
  add_custom_command(OUTPUT ${generated}/getMargin.1.gz ${generated}/changelog.gz
    COMMAND gzip -9 -n -f -k ${generated}/getMargin.1 ${generated}/changelog
    DEPENDS ${generated}/getMargin.1 ${generated}/changelog
    COMMENT "Compressing the manual page and the changelog")
  add_custom_target(getMarginDocs ALL DEPENDS ${generated}/getMargin.1.gz
    ${generated}/changelog.gz)

  # The copyright file carries the license in Debian's machine-readable format: its lines
  # indented by one space, an empty line as " .".
  file(READ LICENSE license)
  string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" license "${license}")
  string(REGEX REPLACE "\n$" "" license "${license}")
  string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " GETMARGIN_LICENSE_BODY " ${license}")
  string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" GETMARGIN_COPYRIGHT_HOLDERS "${GETMARGIN_COPYRIGHT}")
  configure_file(packaging/copyright.in ${generated}/copyright @ONLY)

  # cmake --install also writes share/getMargin/uninstall.cmake, which takes it all away again:
  # cmake -P DIR/share/getMargin/uninstall.cmake. It is no part of the .deb, which dpkg removes.
  # The install's record (GetMarginInstallRecord.cmake.in) runs first, to see which folders the
  # install makes and to refuse what it must not replace, and last, to write the script with the
  # files as installed.
  set(uninstallScript ${CMAKE_INSTALL_DATAROOTDIR}/getMargin/uninstall.cmake)
  set(uninstallFiles ${CMAKE_INSTALL_BINDIR}/getMargin ${CMAKE_INSTALL_MANDIR}/man1/getMargin.1.gz)
  # What the build made of each, whose SHA-256 the record holds.
  set(uninstallSources ${stripped} ${generated}/getMargin.1.gz)
  foreach(relative IN LISTS uninstallFiles uninstallScript)
    if(relative MATCHES "[;\"\n]|]==]")
      message(FATAL_ERROR "${relative}: an install folder holding ; or \" or ]==] or a line end "
        "is refused, as the uninstall script names it (CMAKE_INSTALL_BINDIR, CMAKE_INSTALL_DATAROOTDIR, "
        "CMAKE_INSTALL_MANDIR)")
    endif()
  endforeach()
  set(uninstallTemplate ${generated}/uninstall.cmake.in)
  configure_file(cmake/GetMarginUninstall.cmake.in ${uninstallTemplate} COPYONLY)
  configure_file(cmake/GetMarginInstallRecord.cmake.in ${generated}/installRecord.cmake @ONLY)
  install(SCRIPT ${generated}/installRecord.cmake COMPONENT uninstall)
  install(PROGRAMS ${stripped} DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${generated}/getMargin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(CODE "getMarginInstallEnd()" COMPONENT uninstall)
  install(FILES ${generated}/copyright ${generated}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/getmargin COMPONENT package EXCLUDE_FROM_ALL)
  # lintian's tag for a program that needs no library, by link mode: a static PIE is an ELF of
  # type DYN, which Debian 12's lintian takes for a shared library and later ones for a static
  # program; a static program is what it is. The override a lintian does not use, check-deb
  # leaves unsaid.
  if(GETMARGIN_LINK STREQUAL "static-pie")
    set(GETMARGIN_LINTIAN_OVERRIDE "getmargin: shared-library-lacks-prerequisites [usr/bin/getMargin]
getmargin: statically-linked-binary [usr/bin/getMargin]")
  elseif(GETMARGIN_LINK STREQUAL "static")
    set(GETMARGIN_LINTIAN_OVERRIDE "getmargin: statically-linked-binary [usr/bin/getMargin]")
  else()
    set(GETMARGIN_LINTIAN_OVERRIDE "")
  endif()
  configure_file(packaging/lintian-overrides.in ${generated}/lintian-overrides @ONLY)
  install(FILES ${generated}/lintian-overrides RENAME getmargin
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT package EXCLUDE_FROM_ALL)

  include(cmake/GetMarginTarball.cmake)
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_PACKAGE_NAME getmargin)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The package's architecture is the target's, in Debian's name for it, not that of the machine
  # that builds it: dpkg-architecture names it from the compiler's multiarch tuple under the
  # build's flags (or, for a compiler that has none, the machine it compiles for). A target it
  # can't name can still be built; only packaging it is refused (GetMarginCPack.cmake.in).
  set(GETMARGIN_DEB_ARCH "")
  separate_arguments(cxxFlags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  find_program(GETMARGIN_DPKG_ARCHITECTURE dpkg-architecture)
  mark_as_advanced(GETMARGIN_DPKG_ARCHITECTURE)
  set(tuples "")
  foreach(ask -print-multiarch -dumpmachine)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${cxxFlags} ${ask} OUTPUT_VARIABLE tuple
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(tuple)
      list(APPEND tuples ${tuple})
    endif()
  endforeach()
  set(GETMARGIN_DEB_ARCH_REASON "the compiler names no machine it compiles for")
  if(tuples AND NOT GETMARGIN_DPKG_ARCHITECTURE)
    set(GETMARGIN_DEB_ARCH_REASON "no dpkg-architecture here to name ${tuples}")
  elseif(tuples)
    list(GET tuples 0 tuple)
    set(GETMARGIN_DEB_ARCH_REASON "dpkg-architecture knows no architecture for ${tuple}")
    foreach(tuple IN LISTS tuples)
      # It warns when the tuple is not the host compiler's: here that is the point.
      execute_process(COMMAND ${GETMARGIN_DPKG_ARCHITECTURE} -t ${tuple} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE arch RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND arch MATCHES "^[a-z0-9-]+$")
        set(GETMARGIN_DEB_ARCH ${arch})
        break()
      endif()
    endforeach()
  endif()
  if(NOT GETMARGIN_DEB_ARCH AND NOT GETMARGIN_DPKG_ARCHITECTURE AND NOT CMAKE_CROSSCOMPILING AND
      NOT cxxFlags)
    # A build for this machine, by its own compiler as it is: the machine's architecture, which
    # dpkg itself names.
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
      RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed AND arch MATCHES "^[a-z0-9-]+$")
      set(GETMARGIN_DEB_ARCH ${arch})
    endif()
  endif()
  if(GETMARGIN_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GETMARGIN_DEB_ARCH})
  else()
    # Never the machine's own, which CPack would ask dpkg for.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE unnamed)
  endif()
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "getMargin holds a table of daily margins for ten hotels, 365 single-precision\n"
    "margins each, built when it starts. It writes one of them, the margin of\n"
    "hotel0000002 on day 5 divided by 1000, as one line on standard error.")
  string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
  # CPack puts the synopsis before it: project()'s DESCRIPTION.
  set(CPACK_PACKAGE_CONTACT "${GETMARGIN_CONTACT}")
  # The package's own files (copyright, changelog, lintian's overrides) go into the .deb alone:
  # cmake --install leaves them out.
  set(CPACK_COMPONENTS_ALL Unspecified package)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
endif()

set(CPACK_PACKAGE_NAME getMargin)
set(CPACK_PACKAGE_VENDOR "${GETMARGIN_AUTHORS}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The same bytes on every builder's machine: the files' modes, before they are archived; the
# .deb's member modes, the .zip's member order, times and owners, after.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/GetMarginPackageTree.cmake)
# SHA256SUMS, of the packages as made, is written last.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/GetMarginPackageBytes.cmake
  ${PROJECT_SOURCE_DIR}/cmake/GetMarginPackageSums.cmake)
# Read by cpack when it runs: the time written into the package.
set(CPACK_PROJECT_CONFIG_FILE ${generated}/cpackProject.cmake)
configure_file(cmake/GetMarginCPack.cmake.in ${generated}/cpackProject.cmake @ONLY)
include(CPack)
