# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS), so that the same tree
# gives the same bytes on every builder's machine, whatever its umask, file order or time zone.
# The members' contents stay as CPack wrote them.
#
# A .deb: each member of its ar archive gets the mode 0644, as dpkg-deb writes it. CPack copies
# the mode of the files it archives, which the umask made (0664 under umask 0002). An ar member's
# header is 60 bytes of text: name (16), time (12), owner (6), group (6), mode (8, octal), size
# (10, decimal), "`\n"; its data follows, padded to an even length.
#
# A .zip: made again from the folder CPack made it of, its members in sorted order, not the file
# system's, and its times in UTC: a zip's member times are local times.

set(mode "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    get_filename_component(folder "${package}" DIRECTORY)
    get_filename_component(top "${package}" NAME_WLE)
    file(GLOB_RECURSE members RELATIVE "${folder}" "${folder}/${top}/*")
    list(SORT members)
    file(REMOVE "${package}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${CMAKE_COMMAND}" -E tar cf
      "${package}" --format=zip -- ${members} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed)
    if(failed OR NOT members)
      message(FATAL_ERROR "${package}: could not make it again in sorted order")
    endif()
    continue()
  elseif(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  file(SIZE "${package}" total)
  set(modeFile "${package}.mode")
  file(WRITE "${modeFile}" "${mode}")
  set(offset 8)
  while(offset LESS total)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(LENGTH "${header}" length)
    string(SUBSTRING "${header}" 58 2 end)
    if(NOT length EQUAL 60 OR NOT end STREQUAL "`\n")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    string(SUBSTRING "${header}" 40 8 memberMode)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT memberMode STREQUAL mode)
      math(EXPR at "${offset} + 40")
      execute_process(COMMAND dd "of=${package}" bs=1 seek=${at} conv=notrunc status=none
        INPUT_FILE "${modeFile}" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${package}: could not set the mode of the member at byte ${offset}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE "${modeFile}")
endforeach()
