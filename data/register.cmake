# Registers every component library in the installation folder's registry file
# (Registry.ini) once the libraries are built, as their self-registration would.
get_property(_components GLOBAL PROPERTY KELVARA_COMPONENTS)
if(_components)
  set(_component_files)
  foreach(_c IN LISTS _components)
    list(APPEND _component_files $<TARGET_FILE:${_c}>)
  endforeach()
  add_custom_command(TARGET kelvara_app_folder POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:kelvara_regsvr> ${_component_files}
    COMMENT "Registering the component libraries" VERBATIM)
  add_dependencies(kelvara_app_folder kelvara_regsvr ${_components})
endif()
