# Run by cpack after it has installed the package's files into its staging folder, before it
# archives them (CPACK_PRE_BUILD_SCRIPTS). Each one's mode is made what it means, whatever the
# builder's umask made it (the .deb's folders were 0700 under umask 077): a folder 0755, a file
# 0755 where any of its modes let it run, any other file 0644. CPack archives the modes it finds.
execute_process(COMMAND chmod -R u=rwX,go=rX -- "${CPACK_TEMPORARY_DIRECTORY}"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not set the modes of the files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
# Each one's time is the release's (SOURCE_DATE_EPOCH, GetMarginCPack.cmake.in): rpm lowers a
# later time to it, but keeps an earlier one, as a builder's clock set back would write. A
# packaging that gives no release time (a check's own small one) keeps the files' times.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h
    -d "@$ENV{SOURCE_DATE_EPOCH}" -- {} + RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not set the times of the files in ${CPACK_TEMPORARY_DIRECTORY}")
  endif()
endif()
