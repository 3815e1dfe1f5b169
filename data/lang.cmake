# The English language library "0.dll": a Windows resource library built from
# lang/0.rc with llvm-rc and lld-link; its two pictures are drawn by lang/DrawPictures.cpp.
find_program(KELVARA_LLVM_RC NAMES llvm-rc llvm-rc-16 llvm-rc-15 llvm-rc-14 REQUIRED)
find_program(KELVARA_LLD_LINK NAMES lld-link lld-link-16 lld-link-15 lld-link-14 REQUIRED)

set(_lang_src ${CMAKE_CURRENT_SOURCE_DIR}/lang)
set(_lang_out ${CMAKE_BINARY_DIR}/lang)
file(MAKE_DIRECTORY ${_lang_out})

add_executable(kelvara_drawpictures ${_lang_src}/DrawPictures.cpp)
target_link_libraries(kelvara_drawpictures PRIVATE Qt6::Gui)
set_target_properties(kelvara_drawpictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(OUTPUT ${_lang_out}/splash.jpg ${_lang_out}/logo.jpg
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:kelvara_drawpictures> ${_lang_out}
  DEPENDS kelvara_drawpictures
  COMMENT "Drawing the splash and logo pictures" VERBATIM)
add_custom_command(OUTPUT ${_lang_out}/0.res
  COMMAND ${KELVARA_LLVM_RC} /I ${_lang_out} /FO ${_lang_out}/0.res 0.rc
  WORKING_DIRECTORY ${_lang_src}
  DEPENDS ${_lang_src}/0.rc ${_lang_out}/splash.jpg ${_lang_out}/logo.jpg
  COMMENT "Compiling the English texts" VERBATIM)
add_custom_command(OUTPUT ${_lang_out}/0.dll
  COMMAND ${KELVARA_LLD_LINK} /nologo /dll /noentry /machine:x64 /Brepro
          /out:${_lang_out}/0.dll 0.res
  WORKING_DIRECTORY ${_lang_out}
  DEPENDS ${_lang_out}/0.res
  COMMENT "Linking the language library 0.dll" VERBATIM)
add_custom_command(OUTPUT ${KELVARA_APP_DIR}/0.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${_lang_out}/0.dll ${KELVARA_APP_DIR}/0.dll
  DEPENDS ${_lang_out}/0.dll VERBATIM)
add_custom_target(kelvara_language DEPENDS ${KELVARA_APP_DIR}/0.dll)
add_dependencies(kelvara_app_folder kelvara_language)
