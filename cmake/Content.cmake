# The game's content (pictures, voices, sounds, music, texts, records), generated from assets/
# by the tools/ scripts into ${CMAKE_BINARY_DIR}/resources. tools/plan.py turns the catalogue
# into one custom command per job, so the build is incremental and runs jobs side by side.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(tool espeak-ng sox)
  find_program(CONTENT_TOOL_${tool} ${tool})
  if(NOT CONTENT_TOOL_${tool})
    message(WARNING "${tool} is missing (Debian package ${tool}); the content target will fail")
  endif()
endforeach()
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/node_modules/@twemoji/svg/package.json")
  message(WARNING "The picture artwork is missing: run 'npm ci --no-audit --no-fund' in ${CMAKE_SOURCE_DIR}")
endif()

set(CONTENT_RESOURCE_DIR "${CMAKE_BINARY_DIR}/resources")
set(CONTENT_PLAN "${CMAKE_BINARY_DIR}/content/plan.cmake")

# The plan follows the catalogue, the language files, the hand-drawn art and the tools.
file(GLOB CONTENT_PLAN_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/content/*.json
  ${CMAKE_SOURCE_DIR}/assets/lang/*.json
  ${CMAKE_SOURCE_DIR}/assets/art/*.svg
  ${CMAKE_SOURCE_DIR}/tools/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CONTENT_PLAN_INPUTS})

execute_process(
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/plan.py
          --out ${CONTENT_PLAN} --resources ${CONTENT_RESOURCE_DIR}
  RESULT_VARIABLE CONTENT_PLAN_RESULT)
if(NOT CONTENT_PLAN_RESULT EQUAL 0)
  message(FATAL_ERROR "tools/plan.py could not plan the content build (see above)")
endif()
include(${CONTENT_PLAN})

add_custom_target(content ALL DEPENDS ${CONTENT_OUTPUTS})
