# Replay scripts on the headless game: one that plays through and takes a screenshot, one that plays
# from the title screen into the opening story, and ones that
# fail on a malformed line (refused before the game starts), a missing node and a wait past its
# limit, each naming its line. Needs -DHOST=<host program> -DCHECK=<screenshot checker> -DDIR=<folder>.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

# run(name script expected-exit): runs the script, leaves its output in out_<name> and err_<name>.
function(run name script expected)
  file(WRITE "${DIR}/${name}.txt" "${script}")
  execute_process(COMMAND "${HOST}" --headless --writable "${DIR}/save_${name}" --input "${DIR}/${name}.txt"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 3 AND NOT "$ENV{CI}" STREQUAL "true")
    message("SKIP: no EGL display for a GL context")
    set(skipped TRUE PARENT_SCOPE)
    return()
  endif()
  if(NOT result EQUAL expected)
    message(FATAL_ERROR "script ${name} gave exit ${result}, not ${expected}:\n${out}\n${err}")
  endif()
  set(out_${name} "${out}" PARENT_SCOPE)
  set(err_${name} "${err}" PARENT_SCOPE)
endfunction()

run(plays "# the splash, then a look at the first screen\nwait 30\n\nscreenshot ${DIR}/shot.png\nwait 2\n" 0)
if(skipped)
  return()
endif()
if(NOT out_plays MATCHES "scene: Splash")
  message(FATAL_ERROR "the scene change was not printed: ${out_plays}")
endif()
execute_process(COMMAND "${CHECK}" --readable "${DIR}/shot.png" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script's screenshot is unreadable")
endif()

# The title screen's play button leads into the opening story.
run(road "wait scene 1 within 400\nwait 60\ntap play\nwait scene 12 within 2000\nwait 70\nscreenshot ${DIR}/story.png\n" 0)
if(NOT out_road MATCHES "scene: P001Welcome \\(1\\).*scene: P012TalkOp \\(12\\)")
  message(FATAL_ERROR "the road to the opening story was not printed: ${out_road}")
endif()
execute_process(COMMAND "${CHECK}" --readable "${DIR}/story.png" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the opening story's screenshot is unreadable")
endif()

run(malformed "wait 3\nhop 2\n" 2)
if(NOT err_malformed MATCHES "line 2" OR out_malformed MATCHES "scene:")
  message(FATAL_ERROR "the malformed script was not refused at line 2 before the start: ${err_malformed}")
endif()

run(missing "wait 2\ntap start\n" 4)
if(NOT err_missing MATCHES "line 2: no node \"start\"")
  message(FATAL_ERROR "the missing node was not reported at line 2: ${err_missing}")
endif()

run(late "wait scene 1 within 30\n" 4)
if(NOT err_late MATCHES "line 1: scene 1 \\(P001Welcome\\) did not come within 30 frames")
  message(FATAL_ERROR "the wait past its limit was not reported at line 1: ${err_late}")
endif()
