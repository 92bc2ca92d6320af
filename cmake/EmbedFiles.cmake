# Writes a C++ header that holds files as byte arrays, so that files of the
# project ship inside a program, byte for byte, whatever the build's target.
#
#   cmake -DOUTPUT=header.h -DFILES="a.css|b.js" -P EmbedFiles.cmake
#
# Each file becomes kEmbedded_<name> (every character of the file name that
# cannot stand in a C++ name replaced by _) and kEmbedded_<name>_size.
set(text "// Made by cmake/EmbedFiles.cmake from the files it names; not to be edited.\n#pragma once\n\n#include <cstddef>\n")
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  string(MAKE_C_IDENTIFIER ${name} identifier)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND text "\n// ${name}\ninline constexpr unsigned char kEmbedded_${identifier}[] = {\n${bytes}0};\n")
  string(APPEND text "inline constexpr std::size_t kEmbedded_${identifier}_size = ${size};\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
# An unchanged header keeps its time, so what includes it is not built again.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
