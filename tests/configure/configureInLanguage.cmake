# cmake -DCASE=NAME -DUSER_LANG=LOCALE [-DUSER_LANGUAGE=LIST] -DREADELF=PROGRAM -DELF=FILE
#   -DSOURCE=DIR -DFOLDER=DIR -DGENERATOR=G [-DMAKE_PROGRAM=P] [-DTOOLCHAIN=FILE]
#   [-DTRIPLE=TRIPLE] [-DCOMPILER=PROGRAM] -DLINK=MODE [-DHARDENING=FILE]
#   -P configureInLanguage.cmake
# Configures the project in SOURCE as a user whose language is LANG=LOCALE and, if given,
# LANGUAGE=LIST (LC_ALL and LC_MESSAGES unset), in a folder of its own under FOLDER, with the
# build's toolchain (and the Linux cross one's triple, TRIPLE). Configure
# must choose the link mode LINK, as it did in the build, and, given HARDENING (the build's
# hardening.txt), write the same choices. A case shows something only where readelf speaks that
# language: the locale is installed (Debian's locales-all) and binutils' translation is (Debian's
# binutils-common), so that readelf on ELF says no "Type:". Where either is missing, it prints
# "configure.inLanguage.NAME: skipped: WHY", which CTest takes as a skip, unless in CI's run
# (GETMARGIN_CI=1), where every package is installed: there it fails. Each check prints
# "configure.inLanguage.NAME: ok: WHAT" or "configure.inLanguage.NAME: FAILED: WHAT".
cmake_minimum_required(VERSION 3.25)
set(name configure.inLanguage.${CASE})
# This script's own tools run in the C locale, as their words are read; only the case's
# configure and readelf run in the user's.
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
set(user --unset=LC_ALL --unset=LC_MESSAGES --unset=LANGUAGE LANG=${USER_LANG})
set(settings "LANG=${USER_LANG}")
if(USER_LANGUAGE)
  list(APPEND user LANGUAGE=${USER_LANGUAGE})
  string(APPEND settings " LANGUAGE=${USER_LANGUAGE}")
endif()

function(skip why)
  if("$ENV{GETMARGIN_CI}" STREQUAL "1")
    message(FATAL_ERROR "${name}: FAILED: ${why}, which CI installs")
  endif()
  message("${name}: skipped: ${why}")
endfunction()
set(failures 0)
function(result ok what)
  if(ok)
    message("${name}: ok: ${what}")
  else()
    message("${name}: FAILED: ${what}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

# The locale LANG names, among those installed, as `locale -a` names them: es_ES.utf8 for
# es_ES.UTF-8.
set(locale ${USER_LANG})
execute_process(COMMAND locale -a OUTPUT_VARIABLE installed RESULT_VARIABLE failed ERROR_QUIET)
string(TOLOWER "${installed}" installed)
string(REPLACE "-" "" installed "${installed}")
string(TOLOWER "${locale}" wanted)
string(REPLACE "-" "" wanted "${wanted}")
if(failed OR NOT "\n${installed}" MATCHES "\n${wanted}\n")
  skip("no locale ${locale} here (locales-all)")
  return()
endif()

# readelf in C and in the user's language.
execute_process(COMMAND ${READELF} -h ${ELF} OUTPUT_VARIABLE inC RESULT_VARIABLE failed)
if(failed OR NOT inC MATCHES "\n +Type: ")
  message(FATAL_ERROR "${name}: ${READELF} -h ${ELF} says no \"Type:\" in the C locale")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${user} ${READELF} -h ${ELF}
  OUTPUT_VARIABLE translated)
if(translated MATCHES "\n +Type: ")
  # LLVM's readelf, a clang build's, speaks only English: there configure reads English whatever
  # the language, and the case cannot apply; no package would change that.
  execute_process(COMMAND ${READELF} --version OUTPUT_VARIABLE version ERROR_QUIET)
  if(NOT version MATCHES "GNU readelf")
    message("${name}: skipped: ${READELF} speaks no language but English")
    return()
  endif()
  skip("readelf says \"Type:\" under ${settings}, as in C: no translation of binutils into that \
language (binutils-common)")
  return()
endif()
string(REGEX MATCH "\n +([^\n]+)DYN|\n +([^\n]+)EXEC" line "${translated}")
string(STRIP "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" word)
result(ON "readelf says \"${word}\" for \"Type:\"")

string(RANDOM LENGTH 8 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 unique)
set(dir ${FOLDER}/inLanguage/${CASE}-${unique})
set(options "")
if(MAKE_PROGRAM)
  list(APPEND options -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(TOOLCHAIN)
  list(APPEND options --toolchain ${TOOLCHAIN})
endif()
if(TRIPLE)
  list(APPEND options -DGETMARGIN_TRIPLE=${TRIPLE})
endif()
if(COMPILER)
  list(APPEND options -DCMAKE_CXX_COMPILER=${COMPILER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${user}
    ${CMAKE_COMMAND} --fresh -S ${SOURCE} -B ${dir} -G ${GENERATOR} ${options}
    -DGETMARGIN_BUILD_TESTS=OFF
  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 100)
if(failed)
  result(OFF "configure failed (${failed})")
else()
  result(ON "configured")
endif()
if(output MATCHES "\n-- Link mode: ${LINK}\n")
  result(ON "configure chose the link mode ${LINK}")
else()
  result(OFF "configure did not choose the link mode ${LINK}")
endif()
if(HARDENING)
  file(READ ${HARDENING} expected)
  set(written "")
  if(EXISTS ${dir}/hardening.txt)
    file(READ ${dir}/hardening.txt written)
  endif()
  if(written STREQUAL expected)
    result(ON "hardening.txt is the build's")
  else()
    result(OFF "hardening.txt is not the build's, ${HARDENING}:\n${written}")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${name}: ${failures} checks failed; what configure said (in ${dir}):\n"
    "${output}")
endif()
file(REMOVE_RECURSE ${dir})
