# A headless run with the remote configuration in the console's template form behaves exactly
# as with the flat form: the same log, apart from the one line that names the format. Once with
# the game's packaged defaults and the template shipped beside them, once with values the game
# reads (the menu's buttons), turned into a template by the tool that makes the shipped one.
#   cmake -DAPP=<balloons> -DEXPORT=<remote-config-template> -DRESOURCES=<resource folder>
#         -DDIR=<scratch folder> -P RemoteTemplateRun.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

# Runs the app with `source` as the remote configuration and sets `out` to its log. Every run
# starts from the same data folder, with the messaging token of the first run.
function(run_with source out)
  if(EXISTS ${DIR}/messaging_token)
    file(REMOVE_RECURSE ${DIR}/data)
    file(MAKE_DIRECTORY ${DIR}/data)
    file(COPY ${DIR}/messaging_token DESTINATION ${DIR}/data)
  endif()
  execute_process(COMMAND ${APP} --headless --autoplay --seconds 90 --seed 5 --remote-config ${source}
                          --data-dir ${DIR}/data --log ${DIR}/run.log
                  TIMEOUT 120 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run with ${source} ended with ${rc}:\n${err}")
  endif()
  if(NOT EXISTS ${DIR}/messaging_token)
    file(COPY ${DIR}/data/messaging_token DESTINATION ${DIR})
  endif()
  file(READ ${DIR}/run.log log)
  # The longest frame is measured on the wall clock, which no two runs share.
  string(REGEX REPLACE "; longest frame [^\n]*" "" log "${log}")
  set(${out} "${log}" PARENT_SCOPE)
endfunction()

function(expect_same_runs flat template what)
  run_with(${flat} flatLog)
  run_with(${template} templateLog)
  string(REGEX REPLACE "[^\n]* is a remote-configuration template: [^\n]*\n" "" withoutFormat "${templateLog}")
  if(withoutFormat STREQUAL templateLog)
    message(FATAL_ERROR "the run with ${template} does not say that it read a template:\n${templateLog}")
  endif()
  if(NOT withoutFormat STREQUAL flatLog)
    file(WRITE ${DIR}/flat.log "${flatLog}")
    file(WRITE ${DIR}/template.log "${withoutFormat}")
    execute_process(COMMAND diff ${DIR}/flat.log ${DIR}/template.log OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${what}: the template run differs from the flat run:\n${difference}")
  endif()
  set(runLog "${flatLog}" PARENT_SCOPE)
endfunction()

expect_same_runs(${RESOURCES}/RemoteConfigDefaults.json ${RESOURCES}/RemoteConfigDefaults.template.json "the packaged defaults")

# Values the menu reads: three buttons hidden and the order reversed; a text, a number and a flag.
file(WRITE ${DIR}/values.json [=[{
  "games_settings": [{"id": "faces", "hidden": true}, {"id": "shapes", "hidden": true}, {"id": "classic", "hidden": true},
                     {"id": "frutas"}, {"id": "letters"}],
  "welcome": "¡hola!", "count": 3.25, "enabled": false
}]=])
execute_process(COMMAND ${EXPORT} ${DIR}/values.json ${DIR}/values.template.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the template tool ended with ${rc}")
endif()
expect_same_runs(${DIR}/values.json ${DIR}/values.template.json "the menu's values")
# The menu took its buttons from these values, in both runs alike.
string(FIND "${runLog}" "Failed retrieving RemoteConfig info" missing)
if(NOT missing EQUAL -1)
  message(FATAL_ERROR "the menu did not read games_settings:\n${runLog}")
endif()
