# The database "Kelvara.db": made in the installation folder from the schema kept with the
# host's database code, only when the file is absent, so a used database survives rebuilds.
# Run as a script (-P), this file makes the database; included, it hangs that step on the
# assembly of the installation folder.
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT EXISTS "${DB}")
    file(REMOVE "${DB}.new")
    execute_process(COMMAND "${SQLITE3}" "${DB}.new" INPUT_FILE "${SCHEMA}"
                    RESULT_VARIABLE _rc ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
      file(REMOVE "${DB}.new")
      message(FATAL_ERROR "Could not make ${DB}: ${_err}")
    endif()
    file(RENAME "${DB}.new" "${DB}")
  endif()
  return()
endif()

find_program(KELVARA_SQLITE3 sqlite3 REQUIRED)
add_custom_command(TARGET kelvara_app_folder POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSCHEMA=${CMAKE_SOURCE_DIR}/host/core/db/schema.sql
          -DDB=${KELVARA_APP_DIR}/Kelvara.db -DSQLITE3=${KELVARA_SQLITE3}
          -P ${CMAKE_CURRENT_LIST_FILE}
  VERBATIM)
