# What the program installs, and the packages made of it with CPack: a .deb and a tarball on
# Linux, a .zip on Windows. The version, the description, the contact and the release time are CMakeLists.txt's;
# the release time is also the time written into the packages, so two package runs of one commit
# give identical files.

include(GNUInstallDirs)

# The release date, in the forms the documents write it: CMake's own dates of the release time
# (CMakeLists.txt), read as SOURCE_DATE_EPOCH, which string(TIMESTAMP) gives in place of now.
# The user's own SOURCE_DATE_EPOCH comes back afterwards, or none where there was none: an empty
# one is an error to clang 19, which runs configure's later trials.
set(sourceDateEpochSet OFF)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(sourceDateEpochSet ON)
  set(sourceDateEpoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${GETMARGIN_RELEASE_EPOCH})
string(TIMESTAMP GETMARGIN_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP GETMARGIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP GETMARGIN_RPM_CHANGELOG_DATE "%a %b %d %Y" UTC)
if(sourceDateEpochSet)
  set(ENV{SOURCE_DATE_EPOCH} "${sourceDateEpoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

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
  # The .rpm's architecture: rpm's name for the processor, word size, byte order and ABI the
  # compiler builds for under the build's flags, read from the macros it predefines, and held to
  # rpm's own table of names (arch_canon in its rpmrc). A target rpm has no name for, as x32 or
  # MIPS n32, is built, and packaged as no .rpm (GetMarginCPack.cmake.in).
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${cxxFlags} -dM -E -x c++ /dev/null
    OUTPUT_VARIABLE macros RESULT_VARIABLE failed ERROR_QUIET)
  # defined(NAME VALUE): the value of the macro NAME, or empty where it is undefined.
  macro(defined name var)
    set(${var} "")
    if(macros MATCHES "#define ${name} ([^\n]*)")
      set(${var} "${CMAKE_MATCH_1}")
    endif()
  endmacro()
  foreach(name __x86_64__ __ILP32__ __i386__ __i486__ __i586__ __i686__ __aarch64__
      __AARCH64EB__ __arm__ __ARMEB__ __ARM_ARCH __ARM_PCS_VFP __ARM_ARCH_5T__ __ARM_ARCH_5TE__
      __ARM_ARCH_5TEJ__ __s390__ __s390x__ __powerpc__ __powerpc64__ __LITTLE_ENDIAN__ __riscv
      __riscv_xlen __mips__ __MIPSEL__ _MIPS_SIM __mips_isa_rev __loongarch64)
    defined(${name} m${name})
  endforeach()
  set(rpmArch "")
  if(failed)
    set(GETMARGIN_RPM_ARCH_REASON "the compiler gives no predefined macros")
  elseif(m__x86_64__ AND NOT m__ILP32__)
    set(rpmArch x86_64)
  elseif(m__i386__)
    set(rpmArch i386)
    foreach(level 4 5 6)
      if(m__i${level}86__)
        set(rpmArch i${level}86)
      endif()
    endforeach()
  elseif(m__aarch64__ AND NOT m__AARCH64EB__ AND NOT m__ILP32__)
    set(rpmArch aarch64)
  elseif(m__arm__ AND NOT m__ARMEB__ AND m__ARM_ARCH)
    # ARM's float ABI is a letter of the name: armv7hl passes floats in VFP registers, armv7l
    # and armv5tel in integer ones.
    if(m__ARM_PCS_VFP)
      set(rpmArch armv${m__ARM_ARCH}hl)
    elseif(m__ARM_ARCH_5TEJ__)
      set(rpmArch armv5tejl)
    elseif(m__ARM_ARCH_5TE__)
      set(rpmArch armv5tel)
    elseif(m__ARM_ARCH_5T__)
      set(rpmArch armv5tl)
    else()
      set(rpmArch armv${m__ARM_ARCH}l)
    endif()
  elseif(m__s390x__)
    set(rpmArch s390x)
  elseif(m__s390__)
    set(rpmArch s390)
  elseif(m__powerpc64__ AND m__LITTLE_ENDIAN__)
    set(rpmArch ppc64le)
  elseif(m__powerpc64__)
    set(rpmArch ppc64)
  elseif(m__powerpc__ AND NOT m__LITTLE_ENDIAN__)
    set(rpmArch ppc)
  elseif(m__riscv AND m__riscv_xlen STREQUAL "64")
    set(rpmArch riscv64)
  elseif(m__loongarch64)
    set(rpmArch loongarch64)
  elseif(m__mips__ AND (m_MIPS_SIM STREQUAL "_ABI64" OR m_MIPS_SIM STREQUAL "_ABIO32"))
    # MIPS: n64 is mips64, o32 mips; release 6 has names of its own; n32 has none.
    set(rpmArch mips)
    if(m_MIPS_SIM STREQUAL "_ABI64")
      string(APPEND rpmArch 64)
    endif()
    if(m__mips_isa_rev GREATER_EQUAL 6)
      string(APPEND rpmArch r6)
    endif()
    if(m__MIPSEL__)
      string(APPEND rpmArch el)
    endif()
  endif()
  set(GETMARGIN_RPM_ARCH "")
  find_program(GETMARGIN_RPM rpm DOC "rpm, whose table of architectures names the .rpm's")
  mark_as_advanced(GETMARGIN_RPM)
  if(failed)
  elseif(NOT rpmArch)
    set(GETMARGIN_RPM_ARCH_REASON "rpm has no name for the processor and ABI the compiler builds for")
  elseif(NOT GETMARGIN_RPM)
    set(GETMARGIN_RPM_ARCH_REASON "no rpm here to name ${rpmArch} in its table of architectures")
  else()
    execute_process(COMMAND ${GETMARGIN_RPM} --eval "%{_rpmconfigdir}" OUTPUT_VARIABLE rpmDir
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(names "")
    if(EXISTS "${rpmDir}/rpmrc")
      file(STRINGS "${rpmDir}/rpmrc" names REGEX "^arch_canon:")
    endif()
    if(names MATCHES "(^|;)arch_canon:[ \t]*${rpmArch}:")
      set(GETMARGIN_RPM_ARCH ${rpmArch})
    else()
      set(GETMARGIN_RPM_ARCH_REASON "${rpmArch} is not in rpm's table, ${rpmDir}/rpmrc")
    endif()
  endif()
  if(GETMARGIN_RPM_ARCH)
    list(APPEND CPACK_GENERATOR RPM)
    set(CPACK_RPM_PACKAGE_ARCHITECTURE ${GETMARGIN_RPM_ARCH})
  else()
    message(STATUS "No .rpm for this target: ${GETMARGIN_RPM_ARCH_REASON}")
    set(CPACK_RPM_PACKAGE_ARCHITECTURE unnamed)
  endif()

  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "getMargin holds a table of daily margins for ten hotels, 365 single-precision\n"
    "margins each, built when it starts. It writes one of them, the margin of\n"
    "hotel0000002 on day 5 divided by 1000, as one line on standard error.")
  string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
  # CPack puts the synopsis before it: project()'s DESCRIPTION.
  set(CPACK_PACKAGE_CONTACT "${GETMARGIN_CONTACT}")
  # The .rpm: the program and its manual page, the .deb's summary and description, the license's
  # name, and the changelog's entries, as rpm writes them. It depends on nothing (no AutoReq),
  # owns none of the system's folders, and holds no build time or host: its times are the
  # release's, and the builder's host is not written. The build has stripped the program, with
  # the target's strip, so none of rpmbuild's steps after the install runs: they would strip it
  # again with this machine's, add /usr/lib/.build-id links, and fail under dash.
  set(CPACK_RPM_PACKAGE_NAME getmargin)
  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  set(CPACK_RPM_PACKAGE_LICENSE MIT)
  set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  # A static program needs no library; rpm would make it require the loader's hash style.
  if(NOT GETMARGIN_LINK STREQUAL "dynamic")
    set(CPACK_RPM_PACKAGE_AUTOREQ OFF)
  endif()
  # rpm's summary is a sentence's start, Debian's is not.
  string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first)
  string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}")
  # The changelog's entries, each "- " in place of Debian's "  * ", with rpm's heading.
  file(READ ${generated}/changelog entries)
  string(REGEX MATCHALL "\n  \\* [^\n]*(\n    [^\n]*)*" entries "${entries}")
  string(REGEX REPLACE "\n  \\* " "\n- " entries "${entries}")
  string(REGEX REPLACE "\n    " "\n  " entries "${entries}")
  file(WRITE ${generated}/changelog.rpm
    "* ${GETMARGIN_RPM_CHANGELOG_DATE} ${GETMARGIN_CONTACT} - ${PROJECT_VERSION}-1${entries}\n")
  set(CPACK_RPM_CHANGELOG_FILE ${generated}/changelog.rpm)
  set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${GETMARGIN_CONTACT}
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define debug_package %{nil}
%define __spec_install_post %{nil}")
  # Every folder above its files is the system's: rpm -qpl lists the files alone.
  # An install folder given as an absolute path is that path in the package too.
  set(systemFolders /usr)
  foreach(file IN LISTS uninstallFiles)
    if(NOT IS_ABSOLUTE ${file})
      set(file /usr/${file})
    endif()
    get_filename_component(folder ${file} DIRECTORY)
    while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
      list(APPEND systemFolders ${folder})
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES systemFolders)
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST ${systemFolders})
  set(CPACK_RPM_COMPONENT_INSTALL ON)
  # rpmlint's configuration, checks/rpm's: a program linked static where static-pie does not work
  # for the target is no PIE, by necessity.
  set(GETMARGIN_RPMLINT_LINK_FILTER "")
  if(GETMARGIN_LINK STREQUAL "static")
    set(GETMARGIN_RPMLINT_LINK_FILTER "
  # Linked static, as static-pie does not work for this target (configure says why).
  'getmargin\\.[a-z0-9_]+: W: position-independent-executable-suggested /usr/bin/getMargin$',")
  endif()
  configure_file(packaging/rpmlint.toml.in ${generated}/rpmlint.toml @ONLY)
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
