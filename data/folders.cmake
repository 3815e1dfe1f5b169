# The folders of the installation folder that the program reads even while they are
# empty: skins, sounds, pictures and category names.
add_custom_command(TARGET kelvara_app_folder POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVARA_APP_DIR}/skins ${KELVARA_APP_DIR}/sounds
          ${KELVARA_APP_DIR}/Images ${KELVARA_APP_DIR}/Categories
  VERBATIM)
