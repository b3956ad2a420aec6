# Run by cpack after each generator has made its packages (CPACK_POST_BUILD_SCRIPTS), last:
# writes SHA256SUMS beside them, in the packages' folder, in sha256sum's format. It lists every
# package of this run of cpack, whichever generators ran: each generator's script adds its own,
# and the first of a run starts the file afresh, so a package of an earlier run or version,
# still in the folder, is never listed. A run is known by cpack's own process: its number and
# start time, which /proc/self gives the process reading it, here cpack itself.
file(READ /proc/self/stat self)
file(READ /proc/sys/kernel/random/boot_id boot)
# The fields after the command's name, which is in parentheses and may hold anything.
string(REGEX REPLACE "^([0-9]+) \\(.*\\) " "\\1 " self "${self}")
string(REGEX REPLACE " +" ";" self "${self}")
# The process's number, then its start time, the 22nd field of the whole line.
list(GET self 0 pid)
list(GET self 20 started)
string(STRIP "${boot}" boot)
set(run "${boot} ${pid} ${started}")

set(sums "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
set(record "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/SHA256SUMS.run")
# The packages listed, by name, each with its sum.
set(names "")
if(EXISTS "${record}" AND EXISTS "${sums}")
  file(READ "${record}" recorded)
  if(recorded STREQUAL run)
    file(STRINGS "${sums}" lines)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
        message(FATAL_ERROR "${sums}: a line not of sha256sum's: ${line}")
      endif()
      list(APPEND names "${CMAKE_MATCH_2}")
      set("sum_${CMAKE_MATCH_2}" ${CMAKE_MATCH_1})
    endforeach()
  endif()
endif()
# A package made again in the same run (a second generator of one name) replaces its line.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(named "${package}" NAME)
  file(SHA256 "${package}" "sum_${named}")
  list(APPEND names "${named}")
endforeach()
# In the order of the names, whatever the order the generators ran in.
list(REMOVE_DUPLICATES names)
list(SORT names COMPARE STRING)
set(text "")
foreach(named IN LISTS names)
  string(APPEND text "${sum_${named}}  ${named}\n")
endforeach()
file(WRITE "${record}" "${run}")
file(WRITE "${sums}.new" "${text}")
file(RENAME "${sums}.new" "${sums}")
