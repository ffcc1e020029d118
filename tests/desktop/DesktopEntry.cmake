# The desktop entry passes desktop-file-validate, names the game in every language it ships,
# and cannot be made for a language whose texts are missing.
#   cmake -DENTRY=<the built .desktop> -DSOURCE=<source folder> -DDIR=<scratch folder> -P DesktopEntry.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message("desktop-file-validate is not installed (Debian package desktop-file-utils); skipped")
  return()
endif()
execute_process(COMMAND ${VALIDATE} ${ENTRY} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate refuses ${ENTRY}:\n${out}")
endif()
string(REGEX MATCHALL "error:[^\n]*" errors "${out}")
if(errors)
  message(FATAL_ERROR "desktop-file-validate reports errors:\n${out}")
endif()

file(READ ${ENTRY} entry)
expect_contains("${entry}" "\nCategories=Game;KidsGame;Education;\n" "the desktop entry")
expect_contains("${entry}" "\nExec=balloons\n" "the desktop entry")
file(READ ${SOURCE}/assets/lang/languages.json languages)
string(JSON count LENGTH "${languages}" languages)
file(READ ${SOURCE}/assets/desktop/entry.json texts)
math(EXPR last "${count} - 1")
foreach(i RANGE 1 ${last})
  string(JSON language GET "${languages}" languages ${i})
  string(JSON locale GET "${texts}" languages ${language} locales 0)
  string(JSON name GET "${texts}" languages ${language} name)
  expect_contains("${entry}" "\nName[${locale}]=${name}\n" "the desktop entry's ${language} name")
  expect_contains("${entry}" "\nComment[${locale}]=" "the desktop entry's ${language} comment")
endforeach()

# A language the game ships without a name in the entry's texts stops the build, naming it.
file(WRITE ${DIR}/languages.json "{\"languages\": [\"English\", \"Klingon\"]}")
execute_process(COMMAND ${CMAKE_COMMAND} -DENTRY=${SOURCE}/assets/desktop/entry.json -DLANGUAGES=${DIR}/languages.json -DEXEC=balloons
                        -DICON=x -DWMCLASS=balloons -DOUT=${DIR}/x.desktop -P ${SOURCE}/cmake/DesktopEntry.cmake
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "a desktop entry was made without Klingon texts")
endif()
expect_contains("${err}" "Klingon" "the refusal")
