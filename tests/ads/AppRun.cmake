# End to end: the app run headless with a settings file and an --sdk file.
#  1. consent required: the consent lines in order, the form answered, the ads system started;
#     the next run finds the decision kept;
#  2. a consent service that never answers: the manager stays pending and the game is played;
#  3. unknown choices in the settings file keep the scene's values, one warning each;
#  4. a scripted freeze of the main thread: one ANR report, the count in the store, the ANR
#     event in the analytics file; the next run moves the ads to LevelPlay. (The watchdog's
#     limit is 1 s here so that the freeze can be 2 s; the app's limit is 5 s.)
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P AppRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

# One fixed seed: every run of the test plays the same rounds.
function(run name)
  execute_process(COMMAND ${APP} --headless --seed 1 ${ARGN} --data-dir ${DIR}/data --log ${DIR}/${name}.log RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name}: the app ended with ${rc}")
  endif()
  file(READ ${DIR}/${name}.log text)
  set(LOG "${text}" PARENT_SCOPE)
endfunction()


file(WRITE ${DIR}/settings.json "{\"device\": {\"country\": \"RU\", \"systemMemorySizeMB\": 3072}}")
file(WRITE ${DIR}/consent.json "{\"consent\": {\"required\": true, \"answerSeconds\": 1.5}}")
run(consent --seconds 8 --settings ${DIR}/settings.json --sdk ${DIR}/consent.json)
expect_in_order("[AdsManager.StartInitialization]" "Initialization mode: NONE" "Settings AdNetworks: ADMOB_LEVELPLAY"
                "Consent info updated" "PrivacyOptionsRequirementStatus: NotRequired" "[AdsManager] ConsentStatus = Required"
                "[Consent] consent form shown" "[Consent] the user accepted all" "Can request Ads"
                "Locale country code: RU" "Country: RU, Region: RUSSIA" "Device memory: 3 GB")
expect_absent("[ANR tracker]" "[AdsManager.Initialize]: FAIL")

run(consent-again --seconds 5 --settings ${DIR}/settings.json --sdk ${DIR}/consent.json)
expect_in_order("Consent info updated" "[AdsManager] ConsentStatus = Obtained" "Can request Ads")
expect_absent("[Consent] consent form shown")

file(REMOVE_RECURSE ${DIR}/data)
file(WRITE ${DIR}/silent.json "{\"consent\": {\"updateNever\": true}}")
run(silent --seconds 30 --autoplay --sdk ${DIR}/silent.json)
expect_in_order("[AdsManager.StartInitialization]" "SCENE NAME: 03_Main" "START ANIMATION!" "[MainGameBot] touch the target")
expect_absent("Consent info updated" "Device memory:" "[AdsManager.Initialize]")


file(WRITE ${DIR}/unknown.json "{\"managers\": {\"AdsManager\": {\"m_adNetworksChoosen\": \"FASTEST\", \"m_debugRegion\": \"MARS\", \"m_initMode\": \"SOON\"}}}")
run(unknown --seconds 4 --settings ${DIR}/unknown.json)
expect_once("m_adNetworksChoosen' has an unknown value 'FASTEST'" "m_debugRegion' has an unknown value 'MARS'"
            "m_initMode' has an unknown value 'SOON'")
expect_in_order("Initialization mode: NONE" "Settings AdNetworks: ADMOB_LEVELPLAY" "Country: UNKNOWN, Region: NON_RUSSIA")

file(REMOVE_RECURSE ${DIR}/data)
# A limit of 3 s: a loaded machine may take more than a second for a frame that loads a scene.
file(WRITE ${DIR}/watchdog.json "{\"android\": {\"watchdogSeconds\": 3}}")
run(stall --seconds 25 --event 20:stall:5 --sdk ${DIR}/watchdog.json)
expect_in_order("[FROM JAVA]: watchdog started: a frame must finish every 3.0 s" "[Device] event 20:stall:5"
                # how late the watchdog notices depends on the machine's load: the limit is what counts
                "[ANR tracker]: the main thread has not finished a frame for" "(limit 3.0 s); stopped between frames"
                "[FROM JAVA]: the main thread finished a frame again after 5.")
expect_once("[ANR tracker]")
execute_process(COMMAND ${APP} --print-prefs --data-dir ${DIR}/data OUTPUT_VARIABLE prefs RESULT_VARIABLE rc)
string(FIND "${prefs}" "bKqdyq7u5zITYibD\tint\t1" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the store does not hold one ANR:\n${prefs}")
endif()
file(READ ${DIR}/data/analytics.jsonl records)
string(FIND "${records}" "\"name\":\"ANR\",\"params\":{\"count\":\"1\"}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "analytics.jsonl lacks the ANR event:\n${records}")
endif()

# The ANR action comes with the remote ad settings, which replace the manager's record.
file(WRITE ${DIR}/levelplay.json "{\"AdSettings\": {\"ActionWithANR\": 1}}")
run(after-anr --seconds 4 --remote-config ${DIR}/levelplay.json)
expect_in_order("Can request Ads" "User experienced ANRs before, Ads will be served by LevelPlay" "Device memory:")
expect_absent("Locale country code" "[ANR tracker]")
