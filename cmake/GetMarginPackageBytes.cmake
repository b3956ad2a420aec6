# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS), so that the same tree
# gives the same bytes on every builder's machine, whatever its umask, account, file order or
# time zone.
# The members' contents stay as CPack wrote them.
#
# A .deb: each member of its ar archive gets the mode 0644, as dpkg-deb writes it. CPack copies
# the mode of the files it archives, which the umask made (0664 under umask 0002). An ar member's
# header is 60 bytes of text: name (16), time (12), owner (6), group (6), mode (8, octal), size
# (10, decimal), "`\n"; its data follows, padded to an even length.
#
# A .zip: made again from the folder CPack made it of, its members in sorted order, not the file
# system's, and its times in UTC: a zip's member times are local times. Then each member's owner
# and group, which the zip holds as numbers in its "ux" extra fields (0x7875), in its local header
# and in the central directory, are made 0, as the .deb's are: not those of the builder.
# The members' modes are what GetMarginPackageTree.cmake made them, before CPack archived them.
#
# A tarball: made again by GNU tar from what CPack's holds, unpacked, as CPack writes the
# builder's user and group names, and leaves out the top folder itself. Every member is owned by
# 0:0 with no user or group name, at the release time, in sorted order: a folder 0755, a file
# 0755 where it runs, any other 0644, whatever the umask made them on unpacking.

# zipNumber(VAR HEX AT SIZE): the little-endian number of SIZE bytes at byte AT of HEX.
function(zipNumber var hex at size)
  set(value "")
  math(EXPR last "${size} - 1")
  foreach(i RANGE ${last})
    math(EXPR from "(${at} + ${i}) * 2")
    string(SUBSTRING "${hex}" ${from} 2 byte)
    set(value "${byte}${value}")
  endforeach()
  math(EXPR value "0x${value}")
  set(${var} ${value} PARENT_SCOPE)
endfunction()

# zipOwnersToZero(ZIP HEX AT LENGTH): the owner and group of the ux field among the extra fields
# at byte AT, LENGTH bytes, written as zeros; ZIP_ZEROED counts the fields.
function(zipOwnersToZero package hex at length)
  math(EXPR end "${at} + ${length}")
  while(at LESS end)
    zipNumber(id "${hex}" ${at} 2)
    math(EXPR sizeAt "${at} + 2")
    zipNumber(size "${hex}" ${sizeAt} 2)
    math(EXPR data "${at} + 4")
    # ux: version 1, then the owner's size and number, the group's size and number.
    if(id EQUAL 0x7875 AND size GREATER 0)
      math(EXPR field "${data} + 1")
      foreach(number owner group)
        zipNumber(width "${hex}" ${field} 1)
        math(EXPR field "${field} + 1")
        execute_process(COMMAND dd if=/dev/zero "of=${package}" bs=1 seek=${field} count=${width}
          conv=notrunc status=none RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR "${package}: could not write the ${number} at byte ${field}")
        endif()
        math(EXPR field "${field} + ${width}")
      endforeach()
      math(EXPR ZIP_ZEROED "${ZIP_ZEROED} + 1")
      set(ZIP_ZEROED ${ZIP_ZEROED} PARENT_SCOPE)
    endif()
    math(EXPR at "${data} + ${size}")
  endwhile()
endfunction()

# zipOwnersAllZero(ZIP): every member's owner and group made 0, in its local header and its entry
# of the central directory, found from the end of central directory record (a zip of no comment).
function(zipOwnersAllZero package)
  file(READ "${package}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR total "${length} / 2")
  math(EXPR eocd "${total} - 22")
  math(EXPR from "${eocd} * 2")
  string(SUBSTRING "${hex}" ${from} 8 signature)
  if(eocd LESS 0 OR NOT signature STREQUAL "504b0506")
    message(FATAL_ERROR "${package}: no end of central directory record in its last 22 bytes")
  endif()
  math(EXPR countAt "${eocd} + 10")
  zipNumber(count "${hex}" ${countAt} 2)
  math(EXPR offsetAt "${eocd} + 16")
  zipNumber(entry "${hex}" ${offsetAt} 4)
  set(ZIP_ZEROED 0)
  foreach(i RANGE 1 ${count})
    math(EXPR from "${entry} * 2")
    string(SUBSTRING "${hex}" ${from} 8 signature)
    if(NOT signature STREQUAL "504b0102")
      message(FATAL_ERROR "${package}: no central directory entry at byte ${entry}")
    endif()
    math(EXPR at "${entry} + 28")
    zipNumber(nameLength "${hex}" ${at} 2)
    math(EXPR at "${entry} + 30")
    zipNumber(extraLength "${hex}" ${at} 2)
    math(EXPR at "${entry} + 32")
    zipNumber(commentLength "${hex}" ${at} 2)
    math(EXPR at "${entry} + 42")
    zipNumber(local "${hex}" ${at} 4)
    math(EXPR extra "${entry} + 46 + ${nameLength}")
    zipOwnersToZero("${package}" "${hex}" ${extra} ${extraLength})

    math(EXPR from "${local} * 2")
    string(SUBSTRING "${hex}" ${from} 8 signature)
    if(NOT signature STREQUAL "504b0304")
      message(FATAL_ERROR "${package}: no local header at byte ${local}")
    endif()
    math(EXPR at "${local} + 26")
    zipNumber(localNameLength "${hex}" ${at} 2)
    math(EXPR at "${local} + 28")
    zipNumber(localExtraLength "${hex}" ${at} 2)
    math(EXPR extra "${local} + 30 + ${localNameLength}")
    zipOwnersToZero("${package}" "${hex}" ${extra} ${localExtraLength})
    math(EXPR entry "${entry} + 46 + ${nameLength} + ${extraLength} + ${commentLength}")
  endforeach()
  # Every member has its owner twice: a zip with none would still name its builder elsewhere.
  math(EXPR expected "${count} * 2")
  if(NOT ZIP_ZEROED EQUAL expected)
    message(FATAL_ERROR "${package}: ${ZIP_ZEROED} owner fields for ${count} members, where each "
      "member has two")
  endif()
endfunction()

set(mode "100644  ")
# tarballAgain(TARBALL): the tarball made again, as above.
function(tarballAgain package)
  get_filename_component(folder "${package}" DIRECTORY)
  get_filename_component(named "${package}" NAME)
  string(REGEX REPLACE "\\.tar\\.gz$" "" top "${named}")
  set(unpacked "${folder}/${top}.again")
  file(REMOVE_RECURSE "${unpacked}")
  file(MAKE_DIRECTORY "${unpacked}")
  execute_process(COMMAND tar --version OUTPUT_VARIABLE version ERROR_QUIET)
  if(NOT version MATCHES "^tar \\(GNU tar\\)")
    message(FATAL_ERROR "${named}: GNU tar, which makes it again with its owners 0:0, is not "
      "the tar on PATH")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${package}"
    WORKING_DIRECTORY "${unpacked}" RESULT_VARIABLE failed)
  if(failed OR NOT IS_DIRECTORY "${unpacked}/${top}")
    message(FATAL_ERROR "${named}: could not unpack it, or it holds no folder ${top}")
  endif()
  file(REMOVE "${package}")
  execute_process(COMMAND tar -c --format=ustar --sort=name --owner=0 --group=0 --numeric-owner
      "--mtime=@$ENV{SOURCE_DATE_EPOCH}" --mode=u=rwX,go=rX -C "${unpacked}" -- "${top}"
    COMMAND gzip -9 -n OUTPUT_FILE "${package}" RESULTS_VARIABLE failed)
  if(NOT failed STREQUAL "0;0")
    message(FATAL_ERROR "${named}: tar and gzip could not make it again (${failed})")
  endif()
  file(REMOVE_RECURSE "${unpacked}")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    tarballAgain("${package}")
    continue()
  elseif(package MATCHES "\\.zip$")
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
    zipOwnersAllZero("${package}")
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
