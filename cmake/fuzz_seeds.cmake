# cmake -D FROM=<folder> -D TO=<folder> -D EXTENSIONS=<ext>[,<ext>...] -P fuzz_seeds.cmake
# Copies every file under FROM whose extension (any case) is one of EXTENSIONS into
# TO/<extension>/, named by its path under FROM with '_' for each '/': the seed inputs of the
# fuzz targets of those formats. TO/<extension>/ is emptied first, so a file no longer made
# is no longer a seed.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" EXTENSIONS "${EXTENSIONS}")
foreach(extension ${EXTENSIONS})
  file(REMOVE_RECURSE ${TO}/${extension})
  file(MAKE_DIRECTORY ${TO}/${extension})
endforeach()
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(file ${files})
  cmake_path(GET file EXTENSION LAST_ONLY extension)
  string(TOLOWER "${extension}" extension)
  string(SUBSTRING "${extension}" 1 -1 extension)
  if(extension IN_LIST EXTENSIONS)
    string(REPLACE "/" "_" name "${file}")
    file(COPY_FILE ${FROM}/${file} ${TO}/${extension}/${name})
  endif()
endforeach()
