# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P embed.cmake
# Writes the bytes of INPUT as a C++ array with its length and SHA-256.
file(READ "${INPUT}" hex HEX)
file(SHA256 "${INPUT}" digest)
string(LENGTH "${hex}" n)
math(EXPR size "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" body "${body}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n"
"extern const unsigned char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}_size;\n"
"extern const char ${SYMBOL}_sha256[];\n"
"const unsigned char ${SYMBOL}[] = {\n${body}0};\nconst std::size_t ${SYMBOL}_size = ${size};\n"
"const char ${SYMBOL}_sha256[] = \"${digest}\";\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
