# cmake -DSRC=<folder> -DDST=<folder> -P CopyData.cmake
# Copies SRC into DST, file by file, when the destination is missing or older.
# Build files and generator scripts are not part of the installation.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(_f IN LISTS _files)
  if(_f MATCHES "(^|/)CMakeLists\\.txt$" OR _f MATCHES "\\.cmake$" OR _f MATCHES "^scripts/"
     OR _f MATCHES "(^|/)README\\.md$")
    continue()
  endif()
  set(_s ${SRC}/${_f})
  set(_d ${DST}/${_f})
  if(NOT EXISTS ${_d} OR ${_s} IS_NEWER_THAN ${_d})
    get_filename_component(_dir ${_d} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(COPY_FILE ${_s} ${_d})
  endif()
endforeach()
