# Writes the files named in FILES (name=path;...) to OUTPUT as C++ byte
# arrays, kName + "Bmp" for name.bmp and so on.
set(text "// Made by kit/web/embed.cmake from assets/; do not edit.\n")
foreach(entry IN LISTS FILES)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 path)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND text "inline constexpr unsigned char ${name}[] = {${bytes}};\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
