# Whose build a configure makes: CI's, where the environment holds GETMARGIN_CI=1, as .ci/run
# sets it, or a user's, where GETMARGIN_CI is unset. The variable CI is not read: many CI systems
# set it, each to a value of its own, for every build they run, a user's build of this project
# too. Any other value of GETMARGIN_CI is refused by name, as it means neither.
# getMarginCiBuild(VAR WHY): VAR is ON for CI's build, OFF for a user's; WHY says what chose it.
function(getMarginCiBuild var why)
  if(NOT DEFINED ENV{GETMARGIN_CI})
    set(${var} OFF PARENT_SCOPE)
    set(${why} "GETMARGIN_CI is unset" PARENT_SCOPE)
  elseif("$ENV{GETMARGIN_CI}" STREQUAL "1")
    set(${var} ON PARENT_SCOPE)
    set(${why} "GETMARGIN_CI=1" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "GETMARGIN_CI is \"$ENV{GETMARGIN_CI}\" in the environment: it is 1 for "
      "CI's build, or unset for a user's build, and takes no other value")
  endif()
endfunction()

# getMarginElsewhere(VAR): where GETMARGIN_ELSEWHERE is set, VAR is what it says, else empty. It
# says that the work another run of CI's does for this same system and compiler runs there: the
# tests labelled checks (the checks' own cases and the commands' tests), sources (the tree's lists
# and documents) and once (what no compiler has a part in), which this build then disables
# (labels(), checks/CMakeLists.txt). CI sets it on the fresh machines that repeat its tests
# stage's build. CTest lists each disabled test as not run.
function(getMarginElsewhere var)
  set(${var} "$ENV{GETMARGIN_ELSEWHERE}" PARENT_SCOPE)
  if(DEFINED ENV{GETMARGIN_ELSEWHERE} AND "$ENV{GETMARGIN_ELSEWHERE}" STREQUAL "")
    message(FATAL_ERROR "GETMARGIN_ELSEWHERE is empty in the environment: it says where the "
      "checks' own cases run instead, or is unset")
  endif()
endfunction()
