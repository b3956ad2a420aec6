# What the target's toolchain can do, found at configure time by trying it, never from the
# processor's name: each choice below is made from what a test compile or link gave, and a target
# that can't give the exact line is refused here, by name, before anything is compiled.
#   GETMARGIN_FP_FLAGS         the flags that give double arithmetic without excess precision
#   GETMARGIN_LINK             the link mode: asked for, or the first of static-pie, static that works
#   GETMARGIN_LINK_FLAGS       the program's link flags for that mode
#   GETMARGIN_HARDEN_COMPILE   the hardening compile flags the target takes, and
#   GETMARGIN_HARDEN_LINK      link flags; what it lacks is left out, and ${PROJECT_BINARY_DIR}/
#                              hardening.txt says which, for checks/hardening/check
# Each trial's result is kept in the cache, keyed on the compiler and its flags.

set(probeDir ${PROJECT_BINARY_DIR}/CMakeFiles/getMarginProbes)
string(MD5 probeKey "${CMAKE_CXX_COMPILER};${CMAKE_CXX_FLAGS};${CMAKE_EXE_LINKER_FLAGS}")

# getMarginTry(VAR NAME [COMPILE flags...] [LINK flags...] [NO_LINK])
# Compiles (and, unless NO_LINK, links) the probe program probes/NAME.cpp under the flags, with
# every warning an error, as C++20 without extensions. VAR is TRUE or FALSE; VAR_OUTPUT holds the
# first line of what the compiler or linker said against it; VAR_FILE names what it made.
function(getMarginTry var name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_LINK" "" "COMPILE;LINK")
  string(MD5 key "${probeKey};${name};${arg_COMPILE};${arg_LINK};${arg_NO_LINK}")
  set(file ${probeDir}/${key})
  if(NOT DEFINED GETMARGIN_PROBE_${key})
    if(arg_NO_LINK)
      set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    else()
      set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
    endif()
    file(REMOVE ${file})
    try_compile(ok SOURCES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/probes/${name}.cpp
      COMPILE_DEFINITIONS -Werror ${arg_COMPILE}
      LINK_OPTIONS ${arg_LINK}
      CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF
      NO_CACHE OUTPUT_VARIABLE output COPY_FILE ${file})
    # What it said, in one line: the first error, warning or linker complaint.
    set(reason "")
    string(REGEX MATCH "[^\n]*((error|warning): |cannot find|undefined reference)[^\n]*" reason
      "${output}")
    string(REGEX REPLACE "^[^ ]*/" "" reason "${reason}")
    # A warning, as the compiler would give it without -Werror.
    string(REGEX REPLACE "(error|warning): | \\[-Werror[^]]*\\]" "" reason "${reason}")
    string(STRIP "${reason}" reason)
    set(GETMARGIN_PROBE_${key} ${ok} CACHE INTERNAL "")
    set(GETMARGIN_PROBE_${key}_OUTPUT "${reason}" CACHE INTERNAL "")
  endif()
  set(${var} ${GETMARGIN_PROBE_${key}} PARENT_SCOPE)
  set(${var}_OUTPUT "${GETMARGIN_PROBE_${key}_OUTPUT}" PARENT_SCOPE)
  set(${var}_FILE ${file} PARENT_SCOPE)
endfunction()

# getMarginFltEvalMethod(VAR flags...): FLT_EVAL_METHOD under the flags, read from the text the
# probe compiles in; empty where the flags don't compile cleanly, and then VAR_OUTPUT says why. A
# trial that compiles but whose text gives no value is the probe's own fault, and stops configure:
# read as none, it would refuse a target for the wrong reason, and drop the tests' probe of it.
function(getMarginFltEvalMethod var)
  getMarginTry(ok fltEvalMethod COMPILE ${ARGN} NO_LINK)
  set(value "")
  if(ok)
    file(STRINGS ${ok_FILE} text REGEX "getMargin FLT_EVAL_METHOD=")
    if(text MATCHES "FLT_EVAL_METHOD=\\(?(-?[0-9]+|undefined)")
      set(value ${CMAKE_MATCH_1})
    else()
      list(JOIN ARGN " " flags)
      message(FATAL_ERROR "The trial of FLT_EVAL_METHOD under ${flags} compiled, but gives no "
        "value: \"${text}\" (${ok_FILE})")
    endif()
  endif()
  set(${var} "${value}" PARENT_SCOPE)
  set(${var}_OUTPUT "${ok_OUTPUT}" PARENT_SCOPE)
endfunction()

# getMarginFltEvalMeaning(VAR value): what a value of FLT_EVAL_METHOD means, for a refusal.
function(getMarginFltEvalMeaning var value)
  set(meaning "its floating-point arithmetic is evaluated")
  if(value STREQUAL "undefined")
    set(meaning "the compiler does not say how floating point is evaluated")
  elseif(value STREQUAL "-1")
    set(meaning "${meaning} in ranges the compiler does not determine")
  elseif(value STREQUAL "1")
    set(meaning "${meaning} in double precision, floats too")
  else()
    set(meaning "${meaning} with excess precision, in long double or wider")
  endif()
  set(${var} "${meaning}" PARENT_SCOPE)
endfunction()

# The target's name, for the messages: the compiler's own.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE targetName
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT targetName)
  set(targetName "${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}")
endif()

# Double arithmetic without excess precision: FLT_EVAL_METHOD 0. Where the compiler evaluates with
# more (the x87 unit of 32-bit x86), SSE2 gives it, if the compiler takes it; the program then
# needs a processor with SSE2.
set(GETMARGIN_FP_FLAGS "")
getMarginFltEvalMethod(fltEvalMethod -ffp-contract=off)
if(NOT fltEvalMethod STREQUAL "0")
  set(sse2 -msse2 -mfpmath=sse)
  getMarginFltEvalMethod(withSse2 -ffp-contract=off ${sse2})
  if(withSse2 STREQUAL "0")
    set(GETMARGIN_FP_FLAGS ${sse2})
    message(STATUS "FLT_EVAL_METHOD is ${fltEvalMethod} for ${targetName}, 0 with -msse2 "
      "-mfpmath=sse: built with them, for a processor with SSE2")
  elseif(fltEvalMethod STREQUAL "")
    message(FATAL_ERROR "${targetName} is not a target of getMargin: the test compile that reads "
      "its FLT_EVAL_METHOD failed (${fltEvalMethod_OUTPUT})")
  else()
    # Named as the compiler gave it, and as it gave it with SSE2 asked for, where it took that.
    getMarginFltEvalMeaning(meaning ${fltEvalMethod})
    set(given "${fltEvalMethod} (${meaning})")
    if(NOT withSse2 STREQUAL "")
      getMarginFltEvalMeaning(meaning ${withSse2})
      string(APPEND given ", and ${withSse2} with -msse2 -mfpmath=sse (${meaning})")
    endif()
    message(FATAL_ERROR "${targetName} is not a target of getMargin: FLT_EVAL_METHOD is "
      "${given}; the program's number text is exact only with 0, double arithmetic without "
      "excess precision")
  endif()
endif()

# The link modes, each tried on a small program built as the program is (position-independent,
# no exceptions, the C++ runtime linked in) and the result read back: a compiler may take a flag
# and link something else (alpha's g++ links a dynamic program for -static-pie).
set(linkModeFlags_static-pie -static-pie)
set(linkModeFlags_static -static)
set(linkModeFlags_dynamic -pie)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(linkModes static-pie static dynamic)
  if(NOT CMAKE_READELF)
    message(FATAL_ERROR "No readelf (CMAKE_READELF) for ${targetName}: it reads which link "
      "modes the target's linker really gives")
  endif()
else()
  # Windows programs are linked statically, with the runtime (GetMarginOptions.cmake).
  set(linkModes static)
  set(linkModeFlags_static "")
endif()
set(workingModes "")
foreach(mode IN LISTS linkModes)
  getMarginTry(linked linkMode COMPILE -fPIE -fno-exceptions
    LINK -Wl,--gc-sections ${linkModeFlags_${mode}})
  set(linkModeReason_${mode} "${linked_OUTPUT}")
  if(linked AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # And run, where it can be: here, or under the emulator the tests run under.
    set(runner "")
    if(CMAKE_CROSSCOMPILING)
      set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    set(ran 0)
    if(NOT CMAKE_CROSSCOMPILING OR runner)
      execute_process(COMMAND ${runner} ${linked_FILE} RESULT_VARIABLE ran TIMEOUT 30
        OUTPUT_QUIET ERROR_QUIET)
    endif()
    execute_process(COMMAND ${CMAKE_READELF} -hlW ${linked_FILE} OUTPUT_VARIABLE elf
      RESULT_VARIABLE readFailed ERROR_QUIET)
    string(REGEX MATCH "Type: +([A-Z]+)" type "${elf}")
    set(type ${CMAKE_MATCH_1})
    set(interpreter OFF)
    if(elf MATCHES "\n +INTERP ")
      set(interpreter ON)
    endif()
    if(readFailed OR NOT type)
      set(linked FALSE)
      set(linkModeReason_${mode} "${CMAKE_READELF} could not read what it linked")
    elseif((mode STREQUAL "static-pie" AND NOT (type STREQUAL "DYN" AND NOT interpreter)) OR
        (mode STREQUAL "static" AND interpreter) OR
        (mode STREQUAL "dynamic" AND NOT (type STREQUAL "DYN" AND interpreter)))
      set(linked FALSE)
      if(interpreter)
        set(linkModeReason_${mode} "it links a dynamic program (ELF type ${type}) instead")
      else()
        set(linkModeReason_${mode} "it links a static program (ELF type ${type}) instead")
      endif()
    elseif(NOT ran STREQUAL "0")
      set(linked FALSE)
      list(JOIN runner " " runnerText)
      if(runner)
        set(runnerText "under ${runnerText}")
      endif()
      string(STRIP "what it links does not run ${runnerText}" what)
      set(linkModeReason_${mode} "${what}: ${ran}")
    endif()
  endif()
  if(linked)
    list(APPEND workingModes ${mode})
  else()
    message(STATUS "Link mode ${mode} does not work for ${targetName}: ${linkModeReason_${mode}}")
  endif()
endforeach()

set(linkDefault "")
foreach(mode static-pie static)
  if(mode IN_LIST workingModes AND NOT linkDefault)
    set(linkDefault ${mode})
  endif()
endforeach()
if(NOT linkDefault)
  set(linkDefault static)
endif()
string(REPLACE ";" ", " linkModeList "${linkModes}")
# What the link-mode check holds a build that asked for no mode to.
set(GETMARGIN_LINK_DEFAULT ${linkDefault} CACHE INTERNAL "The link mode when none is asked for")
set(GETMARGIN_LINK ${linkDefault} CACHE STRING "How the program is linked: ${linkModeList}")
set_property(CACHE GETMARGIN_LINK PROPERTY STRINGS ${linkModes})
# Refused, not ignored, on every system: a Windows program has one mode, static.
if(NOT GETMARGIN_LINK IN_LIST linkModes)
  message(FATAL_ERROR "GETMARGIN_LINK: ${GETMARGIN_LINK} is not a link mode for "
    "${CMAKE_SYSTEM_NAME} programs; use one of ${linkModeList}")
endif()
if(GETMARGIN_SANITIZE AND NOT GETMARGIN_LINK STREQUAL "dynamic")
  message(STATUS "Sanitizers need the dynamic runtime: linking the program dynamically")
  set(GETMARGIN_LINK dynamic)
endif()
if(NOT GETMARGIN_LINK IN_LIST workingModes)
  string(CONCAT why "GETMARGIN_LINK: ${GETMARGIN_LINK} does not work for ${targetName} "
    "(${linkModeReason_${GETMARGIN_LINK}})")
  if(NOT static-pie IN_LIST workingModes AND NOT GETMARGIN_LINK STREQUAL "static-pie")
    string(APPEND why ", nor does static-pie (${linkModeReason_static-pie})")
  endif()
  if(workingModes)
    string(REPLACE ";" ", " working "${workingModes}")
    string(APPEND why "; modes that work for it: ${working}")
  else()
    string(APPEND why "; no mode works for it")
  endif()
  message(FATAL_ERROR "${why}")
endif()
set(GETMARGIN_LINK_FLAGS ${linkModeFlags_${GETMARGIN_LINK}})
message(STATUS "Link mode: ${GETMARGIN_LINK}")

# The hardening, each flag where the target's compiler or linker takes it without a word (linker
# warnings too are errors here), tried with the link mode's flags. _FORTIFY_SOURCE needs an
# optimizing build, so it is tried in one.
set(GETMARGIN_HARDEN_COMPILE "")
set(GETMARGIN_HARDEN_LINK "")
set(hardeningReport "link ${GETMARGIN_LINK}\n")
if(GETMARGIN_HARDEN)
  set(compileFlags -fstack-protector-strong -D_FORTIFY_SOURCE=2)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND compileFlags -fstack-clash-protection)
    set(linkFlags -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  else()
    # Windows probes large stack frames itself, and mingw-w64's g++ fails on
    # -fstack-clash-protection. Address-space randomization, at high entropy, and a
    # non-executable data segment are marked in the PE header.
    set(linkFlags -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
  endif()
  # The stack protector's and fortified calls' checks come from libssp on Windows, which only the
  # link driver's flag brings in.
  set(sspLink "")
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(sspLink -fstack-protector-strong)
  endif()
  foreach(flag IN LISTS compileFlags linkFlags)
    if(flag IN_LIST compileFlags)
      set(tried ${flag})
      if(flag MATCHES "^-D_FORTIFY_SOURCE")
        set(tried -O2 -U_FORTIFY_SOURCE ${flag})
      endif()
      getMarginTry(taken hardening COMPILE -fPIE ${tried} LINK ${GETMARGIN_LINK_FLAGS} ${sspLink})
    else()
      getMarginTry(taken hardening COMPILE -fPIE
        LINK ${GETMARGIN_LINK_FLAGS} -Wl,--fatal-warnings ${flag})
    endif()
    if(taken)
      string(APPEND hardeningReport "used ${flag}\n")
      if(flag IN_LIST compileFlags)
        list(APPEND GETMARGIN_HARDEN_COMPILE ${flag})
      else()
        list(APPEND GETMARGIN_HARDEN_LINK ${flag})
      endif()
    else()
      string(APPEND hardeningReport "left-out ${flag}\n")
      message(STATUS "Hardening: ${flag} left out, as ${targetName} lacks it: ${taken_OUTPUT}")
    endif()
  endforeach()
endif()
file(CONFIGURE OUTPUT hardening.txt CONTENT "# What configure found the target to take, for \
checks/hardening/check: the link mode, and each hardening flag, used or left out.\n${hardeningReport}" @ONLY)
