# Runs the card-art generator into a scratch folder and compares each file with assets/.
# Variables: CARDART (the generator), ASSETS (the committed files), WORK (scratch folder).
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CARDART}" "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cardart failed with ${status}")
endif()
foreach(name cards-six.bmp cards-five.bmp cards-six.names cards-five.names corvalina.ico corvalina.png corvalina-64.png
             corvalina-128.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}" "${ASSETS}/${name}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "assets/${name} is not the generator's output; rebuild the target cardart_update_assets")
  endif()
endforeach()
