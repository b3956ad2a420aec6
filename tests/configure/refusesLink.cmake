# Configure refuses a link mode the target lacks: run as `cmake -P`, it configures the project
# again in a folder of its own with GETMARGIN_LINK=MODE, and passes when that configure fails with
# CMake's error naming the mode and the system, and writes no build files. A note, or output of
# a configure that went on, carrying the same words is no refusal.
# -D: SOURCE, FOLDER, GENERATOR, COMPILER, MODE, SYSTEM, TOOLCHAIN (empty for none) and TRIPLE (the
# Linux cross toolchain file's target, empty for none).
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain --toolchain ${TOOLCHAIN})
endif()
if(TRIPLE)
  list(APPEND toolchain -DGETMARGIN_TRIPLE=${TRIPLE})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --fresh -S ${SOURCE} -B ${FOLDER} -G ${GENERATOR}
  ${toolchain} -DCMAKE_CXX_COMPILER=${COMPILER} -DGETMARGIN_BUILD_TESTS=OFF
  -DGETMARGIN_LINK=${MODE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
# CMake breaks an error's lines at its own width: its words are read with the breaks as spaces.
string(REGEX REPLACE "[ \n]+" " " said "${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "configure with GETMARGIN_LINK=${MODE} succeeded:\n${out}${err}")
elseif(NOT said MATCHES "CMake Error at [^ ]+ \\(message\\): GETMARGIN_LINK: ${MODE} is not a link mode for ${SYSTEM}")
  message(FATAL_ERROR "configure failed, but not with the refusal of ${MODE} for ${SYSTEM}:\n${err}")
elseif(out MATCHES "Build files have been written")
  message(FATAL_ERROR "configure wrote build files after refusing ${MODE}:\n${out}")
endif()
message("configure refuses GETMARGIN_LINK=${MODE} for ${SYSTEM} (exit ${result}), by CMake's error")
