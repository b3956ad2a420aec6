# Renders the manual page as plain text with Windows's line ends, for the .zip, where no man
# reads it: cmake -DGROFF=PROGRAM -DPAGE=FILE -DTEXT=FILE -P GetMarginManText.cmake
# ASCII only, with no overstrikes or escape sequences for bold and underline, which a text editor
# would show as they are, and no hyphenation. groff runs in the C locale, as its words are read.
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -rHY=0 "${PAGE}"
  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE} (${result}): ${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TEXT}" "${text}")
