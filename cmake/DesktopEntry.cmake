# Writes the desktop entry from assets/desktop/entry.json: the name and comment in every
# language the game ships (assets/lang/languages.json), each under its locales. A language
# without its texts stops the build, naming it.
#   cmake -DENTRY=<entry.json> -DLANGUAGES=<languages.json> -DEXEC=<program> -DICON=<icon name>
#         -DWMCLASS=<window class> -DOUT=<file.desktop> -P DesktopEntry.cmake
file(READ ${ENTRY} entry)
file(READ ${LANGUAGES} languages)
string(JSON count LENGTH "${languages}" languages)
math(EXPR last "${count} - 1")

set(names "")
set(comments "")
foreach(i RANGE ${last})
  string(JSON language GET "${languages}" languages ${i})
  string(JSON texts ERROR_VARIABLE missing GET "${entry}" languages ${language})
  if(missing)
    message(FATAL_ERROR "${ENTRY} has no name and comment for ${language}, a language of ${LANGUAGES}")
  endif()
  string(JSON name GET "${texts}" name)
  string(JSON comment GET "${texts}" comment)
  foreach(text IN ITEMS "${name}" "${comment}")
    if(text MATCHES "[\r\n]" OR text STREQUAL "")
      message(FATAL_ERROR "${ENTRY}: the ${language} texts must be one line and not empty")
    endif()
  endforeach()
  if(i EQUAL 0)
    set(defaultName "${name}")
    set(defaultComment "${comment}")
  endif()
  string(JSON localeCount LENGTH "${texts}" locales)
  if(localeCount GREATER 0)
    math(EXPR lastLocale "${localeCount} - 1")
    foreach(j RANGE ${lastLocale})
      string(JSON locale GET "${texts}" locales ${j})
      string(APPEND names "Name[${locale}]=${name}\n")
      string(APPEND comments "Comment[${locale}]=${comment}\n")
    endforeach()
  elseif(NOT i EQUAL 0)
    message(FATAL_ERROR "${ENTRY}: ${language} names no locale")
  endif()
endforeach()

file(WRITE ${OUT} "[Desktop Entry]
Type=Application
Version=1.4
Name=${defaultName}
${names}Comment=${defaultComment}
${comments}Icon=${ICON}
Exec=${EXEC}
TryExec=${EXEC}
Terminal=false
Categories=Game;KidsGame;Education;
Keywords=balloons;children;kids;colors;shapes;letters;numbers;
StartupWMClass=${WMCLASS}
")
