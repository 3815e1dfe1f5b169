# kelvara_add_host_e2e_test(NAME n SOURCES a.cpp ...): a test that drives the real host in
# a copy of the installation folder with the test plug-in Testa, whose library and the
# registration tool it is told of (KELVARA_TEST_PLUGIN, KELVARA_REGSVR).
function(kelvara_add_host_e2e_test)
  cmake_parse_arguments(E "" "NAME" "SOURCES" ${ARGN})
  kelvara_add_test(NAME ${E_NAME} SOURCES ${E_SOURCES} LIBS kelvara_host_testing APP_FOLDER)
  if(TARGET ${E_NAME})
    add_dependencies(${E_NAME} Testa kelvara_regsvr)
    target_compile_definitions(${E_NAME} PRIVATE KELVARA_TEST_PLUGIN="$<TARGET_FILE:Testa>"
      KELVARA_REGSVR="$<TARGET_FILE:kelvara_regsvr>")
  endif()
endfunction()
