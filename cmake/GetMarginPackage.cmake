# What the program installs, and the packages made of it with CPack: a .deb on Linux, a .zip on
# Windows. The version is the project's; the release date is the changelog's, and it is also the
# time written into the packages, so two package runs of one commit give identical files.

include(GNUInstallDirs)

# The release date: the top entry's date in the changelog, which must be in UTC, as YYYY-MM-DD and
# in seconds since 1970, worked out here so that no date command is needed.
file(STRINGS packaging/changelog.in changelogDates REGEX "^ -- ")
list(GET changelogDates 0 changelogDate)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT changelogDate MATCHES
    ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) \\+0000$")
  message(FATAL_ERROR "packaging/changelog.in: the top entry's date is not in UTC: ${changelogDate}")
endif()
set(day ${CMAKE_MATCH_1})
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
set(year ${CMAKE_MATCH_3})
math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
# Days since 1970-01-01 in the proleptic Gregorian calendar, counting years from March.
set(marchYear ${year})
if(month LESS_EQUAL 2)
  math(EXPR marchYear "${year} - 1")
  math(EXPR marchMonth "${month} + 9")
else()
  math(EXPR marchMonth "${month} - 3")
endif()
math(EXPR era "${marchYear} / 400")
math(EXPR yearOfEra "${marchYear} - ${era} * 400")
math(EXPR dayOfYear "(153 * ${marchMonth} + 2) / 5 + ${day} - 1")
math(EXPR dayOfEra "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
math(EXPR GETMARGIN_RELEASE_EPOCH "(${era} * 146097 + ${dayOfEra} - 719468) * 86400 + ${seconds}")
math(EXPR month2 "100 + ${month}")
string(SUBSTRING ${month2} 1 2 month2)
set(GETMARGIN_RELEASE_DATE ${year}-${month2}-${day})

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
  # The .zip: the program, its license and how to run it, side by side, the text with Windows's
  # line ends.
  configure_file(packaging/README-windows.txt ${generated}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${generated}/LICENSE @ONLY NEWLINE_STYLE CRLF)
  install(PROGRAMS ${stripped} DESTINATION .)
  install(FILES ${generated}/LICENSE ${generated}/README.txt DESTINATION .)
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
  configure_file(packaging/copyright.in ${generated}/copyright @ONLY)

  install(PROGRAMS ${stripped} DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${generated}/getMargin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${generated}/copyright ${generated}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/getmargin COMPONENT package EXCLUDE_FROM_ALL)
  # lintian's one tag for a program that needs no library, by link mode: a static PIE is an ELF
  # of type DYN, like a shared library; a static program is what it is.
  if(GETMARGIN_LINK STREQUAL "static-pie")
    set(GETMARGIN_LINTIAN_OVERRIDE "getmargin: shared-library-lacks-prerequisites [usr/bin/getMargin]")
  elseif(GETMARGIN_LINK STREQUAL "static")
    set(GETMARGIN_LINTIAN_OVERRIDE "getmargin: statically-linked-binary [usr/bin/getMargin]")
  else()
    set(GETMARGIN_LINTIAN_OVERRIDE "")
  endif()
  configure_file(packaging/lintian-overrides.in ${generated}/lintian-overrides @ONLY)
  install(FILES ${generated}/lintian-overrides RENAME getmargin
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT package EXCLUDE_FROM_ALL)

  set(CPACK_GENERATOR DEB)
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
  if(GETMARGIN_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${GETMARGIN_DEB_ARCH})
  else()
    # Never the machine's own, which CPack would ask dpkg for.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE unnamed)
  endif()
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "report one daily margin from a built-in table of hotel margins\n"
    "getMargin holds a table of daily margins for ten hotels, 365 single-precision\n"
    "margins each, built when it starts. It writes one of them, the margin of\n"
    "hotel0000002 on day 5 divided by 1000, as one line on standard error.")
  string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
  set(CPACK_PACKAGE_CONTACT "the getMargin authors <getmargin@example.org>")
  # The package's own files (copyright, changelog, lintian's overrides) go into the .deb alone:
  # cmake --install leaves them out.
  set(CPACK_COMPONENTS_ALL Unspecified package)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
endif()

set(CPACK_PACKAGE_NAME getMargin)
set(CPACK_PACKAGE_VENDOR "the getMargin authors")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Read by cpack when it runs: the time written into the package, and CPack's messages.
set(CPACK_PROJECT_CONFIG_FILE ${generated}/cpackProject.cmake)
configure_file(cmake/GetMarginCPack.cmake.in ${generated}/cpackProject.cmake @ONLY)
include(CPack)
