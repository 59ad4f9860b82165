# The small libraries the station links (zlib, libpng, giflib, libtelnet, libsodium) come from
# their archives: each shared one is a file the loader maps and relocates at every start. Found
# here, before any folder looks for them, so every later find_package reuses these results.
# Modules (MODULE libraries) look for their own shared libraries under other names.
set(GM_SAVED_LIBRARY_SUFFIXES ${CMAKE_FIND_LIBRARY_SUFFIXES})
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TELNET REQUIRED IMPORTED_TARGET GLOBAL libtelnet)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
set(CMAKE_FIND_LIBRARY_SUFFIXES ${GM_SAVED_LIBRARY_SUFFIXES})
