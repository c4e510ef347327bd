# Makes the package of this build with CPack and unpacks it into a fresh throwaway root, as
# dpkg would install it but without running anything of it.
# Variables: CPACK (the cpack program), CPACK_CONFIG, DEB (the package file expected, named as
# Debian names packages), ROOT.
cmake_minimum_required(VERSION 3.25)
get_filename_component(folder "${DEB}" DIRECTORY)
file(REMOVE_RECURSE "${folder}" "${ROOT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CPACK_CONFIG}" -B "${folder}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
if(NOT EXISTS "${DEB}")
  file(GLOB made "${folder}/*.deb")
  message(FATAL_ERROR "cpack made ${made}, not ${DEB}")
endif()
execute_process(COMMAND dpkg-deb --extract "${DEB}" "${ROOT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not unpack ${DEB} (${status})")
endif()
